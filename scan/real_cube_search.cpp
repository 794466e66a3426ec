#include "scan/real_cube_search.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "cube/index.h"
#include "cube/pieces.h"

namespace vestrel::scan {
namespace {

constexpr float kNever = std::numeric_limits<float>::infinity();

// The number of pieces in each mask of up to 12 pieces: a table, as a
// plain popcount is a library call on machines without the instruction.
constexpr std::array<std::uint8_t, 1u << 12> kPiecesIn = [] {
  std::array<std::uint8_t, 1u << 12> table{};
  for (std::size_t mask = 1; mask < table.size(); ++mask)
    table[mask] = static_cast<std::uint8_t>(table[mask >> 1] + (mask & 1u));
  return table;
}();

// Where one piece of a kind can go: N slots, N pieces, each turned one of
// Turns ways, the turns adding up to a multiple of Turns.
template <std::size_t N, std::size_t Turns>
class SlotSearch {
  static constexpr int kPieces = static_cast<int>(N);
  static constexpr int kTurns = static_cast<int>(Turns);

 public:
  // price[slot][piece][turn]
  using Prices = std::array<std::array<std::array<float, Turns>, N>, N>;

  explicit SlotSearch(const Prices& prices)
      : prices_(prices), rest_(stateCount(), kNever) {
    fillRest();
  }

  // The cheapest assignment whose permutation has this parity.
  float best(int parity) const { return rest_[state(0, 0, parity)]; }

  // The piece and turn of each slot in the cheapest assignment of the
  // parity.
  struct Choice {
    std::array<int, N> piece{};
    std::array<int, N> turn{};
  };
  Choice cheapest(int parity) const;

  // margins[slot][piece][turn][parity]: the cheapest assignment of that
  // parity with that piece so turned in that slot.
  using Margins =
      std::array<std::array<std::array<std::array<float, 2>, Turns>, N>, N>;
  Margins margins() const;

 private:
  static constexpr unsigned kFull = (1u << N) - 1;
  static std::size_t stateCount() { return (kFull + 1) * Turns * 2; }
  static std::size_t state(unsigned mask, int turns, int parity) {
    return (mask * Turns + at(turns)) * 2 + at(parity);
  }
  static constexpr std::size_t kStates = Turns * 2;
  static int slotOf(unsigned mask) { return kPiecesIn[mask]; }
  // The parity the piece adds when placed after the pieces of mask: one
  // for each larger piece already placed.
  static int inversions(unsigned mask, int piece) {
    return kPiecesIn[mask >> at(piece + 1)] & 1;
  }
  static int minus(int turns, int t) {
    return ((turns - t) % kTurns + kTurns) % kTurns;
  }

  // rest_[mask, x, y]: the cheapest way to fill the slots after those of
  // mask's pieces so that their turns add up to x and their placements
  // add y to the parity.
  void fillRest();
  // ahead[mask, s, a]: the cheapest way to fill the first slots with
  // mask's pieces, their turns adding up to s, of parity a.
  std::vector<float> ahead() const;

  const Prices& prices_;
  std::vector<float> rest_;
};

template <std::size_t N, std::size_t Turns>
void SlotSearch<N, Turns>::fillRest() {
  rest_[state(kFull, 0, 0)] = 0;
  for (unsigned mask = kFull; mask-- > 0;) {
    const auto& slotPrices = prices_[at(slotOf(mask))];
    std::array<float, kStates> best;
    best.fill(kNever);
    for (int piece = 0; piece < kPieces; ++piece) {
      if ((mask >> piece) & 1u) continue;
      const float* after = &rest_[(mask | (1u << piece)) * kStates];
      const auto parity = at(inversions(mask, piece));
      for (std::size_t t = 0; t < Turns; ++t) {
        const float price = slotPrices[at(piece)][t];
        for (std::size_t x = 0; x < Turns; ++x) {
          const float* from = after + (x + Turns - t) % Turns * 2;
          best[2 * x] = std::min(best[2 * x], price + from[parity]);
          best[2 * x + 1] = std::min(best[2 * x + 1], price + from[1 - parity]);
        }
      }
    }
    std::copy(best.begin(), best.end(), rest_.data() + mask * kStates);
  }
}

template <std::size_t N, std::size_t Turns>
std::vector<float> SlotSearch<N, Turns>::ahead() const {
  std::vector<float> ahead(stateCount(), kNever);
  ahead[state(0, 0, 0)] = 0;
  for (unsigned mask = 0; mask < kFull; ++mask) {
    const auto& slotPrices = prices_[at(slotOf(mask))];
    for (int piece = 0; piece < kPieces; ++piece) {
      if ((mask >> piece) & 1u) continue;
      const unsigned next = mask | (1u << piece);
      const int parity = inversions(mask, piece);
      for (int s = 0; s < kTurns; ++s) {
        for (int a = 0; a < 2; ++a) {
          const float sofar = ahead[state(mask, s, a)];
          if (sofar == kNever) continue;
          for (int t = 0; t < kTurns; ++t) {
            float& best = ahead[state(next, (s + t) % kTurns, a ^ parity)];
            best = std::min(best, sofar + slotPrices[at(piece)][at(t)]);
          }
        }
      }
    }
  }
  return ahead;
}

template <std::size_t N, std::size_t Turns>
typename SlotSearch<N, Turns>::Choice SlotSearch<N, Turns>::cheapest(
    int parity) const {
  Choice choice;
  unsigned mask = 0;
  int x = 0, y = parity;
  for (int slot = 0; slot < kPieces; ++slot) {
    float best = kNever;
    int bestPiece = -1, bestTurn = 0;
    for (int piece = 0; piece < kPieces; ++piece) {
      if ((mask >> piece) & 1u) continue;
      const unsigned next = mask | (1u << piece);
      const int added = inversions(mask, piece);
      for (int t = 0; t < kTurns; ++t) {
        const float total = prices_[at(slot)][at(piece)][at(t)] +
                            rest_[state(next, minus(x, t), y ^ added)];
        if (total < best) {
          best = total;
          bestPiece = piece;
          bestTurn = t;
        }
      }
    }
    choice.piece[at(slot)] = bestPiece;
    choice.turn[at(slot)] = bestTurn;
    y ^= inversions(mask, bestPiece);
    x = minus(x, bestTurn);
    mask |= 1u << bestPiece;
  }
  return choice;
}

template <std::size_t N, std::size_t Turns>
typename SlotSearch<N, Turns>::Margins SlotSearch<N, Turns>::margins() const {
  Margins margins;
  for (auto& slot : margins)
    for (auto& piece : slot)
      for (auto& turn : piece) turn.fill(kNever);
  const std::vector<float> before = ahead();
  for (unsigned mask = 0; mask < kFull; ++mask) {
    const int slot = slotOf(mask);
    for (int piece = 0; piece < kPieces; ++piece) {
      if ((mask >> piece) & 1u) continue;
      const unsigned next = mask | (1u << piece);
      const int added = inversions(mask, piece);
      for (int s = 0; s < kTurns; ++s) {
        for (int a = 0; a < 2; ++a) {
          const float sofar = before[state(mask, s, a)];
          if (sofar == kNever) continue;
          for (int t = 0; t < kTurns; ++t) {
            const float price = sofar + prices_[at(slot)][at(piece)][at(t)];
            for (int parity = 0; parity < 2; ++parity) {
              const float total =
                  price +
                  rest_[state(next, minus(0, s + t), a ^ added ^ parity)];
              float& best = margins[at(slot)][at(piece)][at(t)][at(parity)];
              best = std::min(best, total);
            }
          }
        }
      }
    }
  }
  return margins;
}

using CornerSearch = SlotSearch<kCornerCount, 3>;
using EdgeSearch = SlotSearch<kEdgeCount, 2>;

// The class that slot sticker k shows when the piece (a slot's stickers in
// its home) is placed turned by t: piece sticker j lies on slot sticker
// (t + j) mod size, as cube/solvability.h reads a slot.
template <std::size_t Size>
FaceIndex classShown(const std::array<StickerIndex, Size>& piece, int t,
                     int k) {
  const int size = static_cast<int>(Size);
  return faceOfSticker(piece[at(((k - t) % size + size) % size)]);
}

template <std::size_t Size, std::size_t Count, typename Prices>
void priceSlots(const std::array<std::array<StickerIndex, Size>, Count>& slots,
                const ClassCosts& costs, Prices& prices) {
  for (std::size_t slot = 0; slot < Count; ++slot) {
    for (std::size_t piece = 0; piece < Count; ++piece) {
      for (std::size_t t = 0; t < Size; ++t) {
        float price = 0;
        for (std::size_t k = 0; k < Size; ++k) {
          const FaceIndex shown = classShown(slots[piece], static_cast<int>(t),
                                             static_cast<int>(k));
          price += costs[at(slots[slot][k])][at(shown)];
        }
        prices[slot][piece][t] = price;
      }
    }
  }
}

float centresCost(const ClassCosts& costs) {
  float total = 0;
  for (FaceIndex f = 0; f < kFaceCount; ++f)
    total += costs[at(centreOf(f))][at(f)];
  return total;
}

struct Prices {
  CornerSearch::Prices corners;
  EdgeSearch::Prices edges;
};

Prices pricesOf(const ClassCosts& costs) {
  Prices prices;
  priceSlots(kCornerSlots, costs, prices.corners);
  priceSlots(kEdgeSlots, costs, prices.edges);
  return prices;
}

template <std::size_t Size, std::size_t Count, typename Choice>
void readChoice(const std::array<std::array<StickerIndex, Size>, Count>& slots,
                const Choice& choice, ClassReading& reading) {
  for (std::size_t slot = 0; slot < Count; ++slot) {
    for (std::size_t k = 0; k < Size; ++k) {
      reading[at(slots[slot][k])] =
          classShown(slots[at(choice.piece[slot])], choice.turn[slot],
                     static_cast<int>(k));
    }
  }
}

// Every sticker's cheapest real cube with another class: the margins of
// its slot's pieces and turns that show another class there, each with the
// cheapest other kind of piece of the same parity.
template <std::size_t Size, std::size_t Count, typename Margins>
void otherReadings(
    const std::array<std::array<StickerIndex, Size>, Count>& slots,
    const Margins& margins, const std::array<float, 2>& otherKind,
    const ClassReading& cheapest, OtherReadings& other) {
  for (std::size_t slot = 0; slot < Count; ++slot) {
    for (std::size_t piece = 0; piece < Count; ++piece) {
      for (std::size_t t = 0; t < Size; ++t) {
        for (std::size_t k = 0; k < Size; ++k) {
          const StickerIndex s = slots[slot][k];
          const FaceIndex shown = classShown(slots[piece], static_cast<int>(t),
                                             static_cast<int>(k));
          if (shown == cheapest[at(s)]) continue;
          for (std::size_t parity = 0; parity < 2; ++parity) {
            const float total =
                margins[slot][piece][t][parity] + otherKind[parity];
            if (total < other.cost[at(s)]) {
              other.cost[at(s)] = total;
              other.classOf[at(s)] = shown;
            }
          }
        }
      }
    }
  }
}

// The cheapest way to give each slot its own piece, each turned its
// cheapest way, the sums and parities free: the Hungarian method with
// potentials, O(N^3).
template <std::size_t N, std::size_t Turns>
float leastAssignment(
    const std::array<std::array<std::array<float, Turns>, N>, N>& prices) {
  std::array<std::array<float, N>, N> price{};
  for (std::size_t slot = 0; slot < N; ++slot)
    for (std::size_t piece = 0; piece < N; ++piece)
      price[slot][piece] = *std::min_element(prices[slot][piece].begin(),
                                             prices[slot][piece].end());
  // Rows are slots 1..N and columns pieces 1..N; index 0 is the start.
  std::array<float, N + 1> rowPotential{}, columnPotential{};
  std::array<std::size_t, N + 1> rowOfColumn{}, way{};
  for (std::size_t row = 1; row <= N; ++row) {
    rowOfColumn[0] = row;
    std::size_t column = 0;
    std::array<float, N + 1> least;
    least.fill(kNever);
    std::array<bool, N + 1> used{};
    do {
      used[column] = true;
      const std::size_t r = rowOfColumn[column];
      float delta = kNever;
      std::size_t next = 0;
      for (std::size_t c = 1; c <= N; ++c) {
        if (used[c]) continue;
        const float reduced =
            price[r - 1][c - 1] - rowPotential[r] - columnPotential[c];
        if (reduced < least[c]) {
          least[c] = reduced;
          way[c] = column;
        }
        if (least[c] < delta) {
          delta = least[c];
          next = c;
        }
      }
      for (std::size_t c = 0; c <= N; ++c) {
        if (used[c]) {
          rowPotential[rowOfColumn[c]] += delta;
          columnPotential[c] -= delta;
        } else {
          least[c] -= delta;
        }
      }
      column = next;
    } while (rowOfColumn[column] != 0);
    do {
      const std::size_t previous = way[column];
      rowOfColumn[column] = rowOfColumn[previous];
      column = previous;
    } while (column != 0);
  }
  float total = 0;
  for (std::size_t c = 1; c <= N; ++c)
    total += price[rowOfColumn[c] - 1][c - 1];
  return total;
}

// The two searches and the cheapest of each for either parity.
struct Searches {
  Prices prices;
  CornerSearch corners;
  EdgeSearch edges;
  float centres;
  // The centres go with the corners.
  std::array<float, 2> cornerBest;
  std::array<float, 2> edgeBest;

  explicit Searches(const ClassCosts& costs)
      : prices(pricesOf(costs)),
        corners(prices.corners),
        edges(prices.edges),
        centres(centresCost(costs)),
        cornerBest{corners.best(0) + centres, corners.best(1) + centres},
        edgeBest{edges.best(0), edges.best(1)} {}

  int parity() const {
    return cornerBest[0] + edgeBest[0] <= cornerBest[1] + edgeBest[1] ? 0 : 1;
  }
  float best() const {
    return std::min(cornerBest[0] + edgeBest[0], cornerBest[1] + edgeBest[1]);
  }
};

}  // namespace

RealCube cheapestRealCube(const ClassCosts& costs) {
  const Searches searches(costs);
  const int parity = searches.parity();
  RealCube cube;
  cube.cost = searches.best();
  for (FaceIndex f = 0; f < kFaceCount; ++f) cube.classOf[at(centreOf(f))] = f;
  readChoice(kCornerSlots, searches.corners.cheapest(parity), cube.classOf);
  readChoice(kEdgeSlots, searches.edges.cheapest(parity), cube.classOf);
  return cube;
}

OtherReadings otherReadings(const ClassCosts& costs, const RealCube& cheapest) {
  const Searches searches(costs);
  OtherReadings other;
  other.cost.fill(kNever);
  other.classOf.fill(-1);
  // A slot search's margins count its own kind of piece alone; the
  // centres go with the corners.
  const std::array<float, 2> edgesAndCentres = {
      searches.edgeBest[0] + searches.centres,
      searches.edgeBest[1] + searches.centres};
  otherReadings(kCornerSlots, searches.corners.margins(), edgesAndCentres,
                cheapest.classOf, other);
  otherReadings(kEdgeSlots, searches.edges.margins(), searches.cornerBest,
                cheapest.classOf, other);
  return other;
}

float cheapestRealCubeCost(const ClassCosts& costs) {
  return Searches(costs).best();
}
float realCubeCostBound(const ClassCosts& costs) {
  const Prices prices = pricesOf(costs);
  return centresCost(costs) + leastAssignment(prices.corners) +
         leastAssignment(prices.edges);
}

CubeState recordOf(const ClassReading& reading) {
  CubeState record;
  for (StickerIndex s = 0; s < kStickerCount; ++s)
    setSticker(record, s, static_cast<ColourCode>(reading[at(s)] + 1));
  return record;
}

}  // namespace vestrel::scan
