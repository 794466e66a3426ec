#include "solve/tables.h"

#include <cstddef>

namespace vestrel::solve {
namespace {

constexpr std::size_t at(int i) { return static_cast<std::size_t>(i); }

constexpr std::uint8_t kUnknown = 0xFF;

// Where the third of a turn about the corner of Top, Right and Front sends
// each face, in FaceIndex order Front, Back, Top, Bottom, Left, Right: Top
// to Right, Right to Front, Front to Top.
constexpr std::array<FaceIndex, kFaceCount> kCornerThird = {2, 3, 5, 4, 1, 0};

// A move table over the eighteen face turns: the quarter turns from the
// pieces, the half and counter turns as two and three quarter turns.
template <typename Turn>
std::vector<std::uint16_t> moveTable(int size, Turn quarterTurn) {
  std::vector<std::uint16_t> table(at(size) * kFaceTurns);
  for (int n = 0; n < size; ++n) {
    for (int face = 0; face < 6; ++face) {
      table[at(n * kFaceTurns + 3 * face)] =
          static_cast<std::uint16_t>(quarterTurn(n, 3 * face));
    }
  }
  for (int n = 0; n < size; ++n) {
    for (int face = 0; face < 6; ++face) {
      const int q = 3 * face;
      const int once = table[at(n * kFaceTurns + q)];
      const int twice = table[at(once * kFaceTurns + q)];
      table[at(n * kFaceTurns + q + 1)] = static_cast<std::uint16_t>(twice);
      table[at(n * kFaceTurns + q + 2)] = table[at(twice * kFaceTurns + q)];
    }
  }
  return table;
}

// Distances from solved (number 0) by breadth-first search over size
// numbers, next(n, k) being the number after turn k of turns.
template <typename Next>
std::vector<std::uint8_t> depthTable(int size, int turns, Next next) {
  std::vector<std::uint8_t> depth(at(size), kUnknown);
  depth[0] = 0;
  int reached = 1;
  for (std::uint8_t d = 0; reached < size; ++d) {
    for (int n = 0; n < size; ++n) {
      if (depth[at(n)] != d) continue;
      for (int k = 0; k < turns; ++k) {
        const int m = next(n, k);
        if (depth[at(m)] == kUnknown) {
          depth[at(m)] = static_cast<std::uint8_t>(d + 1);
          ++reached;
        }
      }
    }
  }
  return depth;
}

template <std::size_t N>
void permute(const std::array<std::uint8_t, N>& source,
             const std::uint8_t* values, std::uint8_t* out, std::size_t n) {
  for (std::size_t l = 0; l < n; ++l) out[l] = values[source[l]];
}

}  // namespace

SearchTables::SearchTables() : turnMaps(faceTurnMaps()) {
  const PieceMap third = symmetryOf(kCornerThird, false);
  turned = {identityMap(), third, then(third, third)};
  for (int r = 0; r < 3; ++r) {
    // Turned r thirds back, turn t's map is the original turn's.
    const PieceMap back = inverse(turned[at(r)]);
    for (int t = 0; t < kFaceTurns; ++t) {
      const PieceMap map = conjugate(turnMaps[at(t)], back);
      int original = 0;
      while (!(turnMaps[at(original)] == map)) ++original;
      turnBack[at(r)][at(t)] = static_cast<std::uint8_t>(original);
    }
  }

  twistMove = moveTable(kTwists, [&](int n, int turn) {
    PieceMap map = identityMap();
    setTwist(map, n);
    return twistOf(then(map, turnMaps[at(turn)]));
  });
  flipMove = moveTable(kFlips, [&](int n, int turn) {
    PieceMap map = identityMap();
    setFlip(map, n);
    return flipOf(then(map, turnMaps[at(turn)]));
  });
  groupMove = moveTable(kGroupPlaces, [&](int n, int turn) {
    PieceMap map = identityMap();
    setGroupPlaces(map, kMiddleGroup, n);
    return groupPlacesOf(then(map, turnMaps[at(turn)]), kMiddleGroup);
  });
  cornerMove = moveTable(kCornerOrders, [&](int n, int turn) {
    std::array<std::uint8_t, kCornerCount> order{}, moved{};
    orderFromRank(n, kCornerCount, order.data());
    permute(turnMaps[at(turn)].cornerSource, order.data(), moved.data(),
            kCornerCount);
    return orderRank(moved.data(), kCornerCount);
  });
  edgeMove.resize(at(kEdgeOrders) * kPhase2Turns);
  for (int n = 0; n < kEdgeOrders; ++n) {
    std::array<std::uint8_t, 8> order{}, moved{};
    orderFromRank(n, 8, order.data());
    for (int k = 0; k < kPhase2Turns; ++k) {
      permute(turnMaps[at(kPhase2TurnIndex[at(k)])].edgeSource, order.data(),
              moved.data(), 8);
      edgeMove[at(n * kPhase2Turns + k)] =
          static_cast<std::uint16_t>(orderRank(moved.data(), 8));
    }
  }

  twistSliceDepth =
      depthTable(kTwists * kSlotSets, kFaceTurns, [&](int n, int k) {
        const int twist = n / kSlotSets;
        const int places = (n % kSlotSets) * kGroupOrders;
        return twistMove[at(twist * kFaceTurns + k)] * kSlotSets +
               groupMove[at(places * kFaceTurns + k)] / kGroupOrders;
      });
  flipSliceDepth =
      depthTable(kFlips * kSlotSets, kFaceTurns, [&](int n, int k) {
        const int flip = n / kSlotSets;
        const int places = (n % kSlotSets) * kGroupOrders;
        return flipMove[at(flip * kFaceTurns + k)] * kSlotSets +
               groupMove[at(places * kFaceTurns + k)] / kGroupOrders;
      });
  cornerMiddleDepth =
      depthTable(kCornerOrders * kGroupOrders, kPhase2Turns, [&](int n, int k) {
        const int turn = kPhase2TurnIndex[at(k)];
        return cornerMove[at(n / kGroupOrders * kFaceTurns + turn)] *
                   kGroupOrders +
               groupMove[at(n % kGroupOrders * kFaceTurns + turn)];
      });
  edgeMiddleDepth =
      depthTable(kEdgeOrders * kGroupOrders, kPhase2Turns, [&](int n, int k) {
        const int turn = kPhase2TurnIndex[at(k)];
        return edgeMove[at(n / kGroupOrders * kPhase2Turns + k)] *
                   kGroupOrders +
               groupMove[at(n % kGroupOrders * kFaceTurns + turn)];
      });
}

}  // namespace vestrel::solve
