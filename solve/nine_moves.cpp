#include "solve/nine_moves.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <limits>
#include <stdexcept>

#include "cube/cube_state.h"
#include "cube/index.h"
#include "cube/moves.h"
#include "cube/pieces.h"
#include "solve/face_turns.h"

namespace vestrel::solve {
namespace {

constexpr int kStandings = 24;
constexpr int kAxes = 3;
constexpr int kUnreached = std::numeric_limits<int>::max() / 2;

// The place in the file's face order (cube/colours.h) of each face of the
// solver's notation, and back.
constexpr std::array<int, 6> kPlaceOfFace = {2, 3, 0, 1, 4, 5};
constexpr std::array<Face, 6> kFaceAtPlace = {Face::kF, Face::kB, Face::kU,
                                              Face::kD, Face::kL, Face::kR};

// How the whole cube stands: where each of its faces (by the place it had
// in the cube as read) now is.
using Standing = std::array<int, 6>;

struct Tables {
  std::array<Standing, kStandings> standing{};
  // The standing after a whole-cube quarter turn about an axis, in the
  // direction of that axis's moves.
  std::array<std::array<int, kAxes>, kStandings> turned{};
  // The standing after 0 to 3 such quarter turns.
  std::array<std::array<std::array<int, 4>, kAxes>, kStandings> turnedBy{};
  // The fewest whole-cube quarter turns from one standing to another, and
  // the axis of the first of them.
  std::array<std::array<int, kStandings>, kStandings> quarters{};
  std::array<std::array<int, kStandings>, kStandings> firstAxis{};
  // A face turn made where its face stands: the outer layer's move and how
  // many quarters of that move's own direction it takes.
  std::array<std::array<MoveCode, kFaceTurns>, kStandings> move{};
  std::array<std::array<int, kFaceTurns>, kStandings> amount{};
};

// Where the centre at each place goes when the whole cube turns a quarter
// about the axis, read from what vestrel's middle-layer move does to the
// centres (the outer layers hold none).
std::array<int, 6> centreTurn(int axis) {
  CubeState cube;
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    setSticker(cube, s, static_cast<ColourCode>(faceOfSticker(s) + 1));
  }
  applyMove(cube, static_cast<MoveCode>(3 * axis + 1));
  std::array<int, 6> to{};
  for (int place = 0; place < 6; ++place) {
    to[at(stickerAt(cube, centreOf(place)) - 1)] = place;
  }
  return to;
}

int indexOf(const std::array<Standing, kStandings>& all, int count,
            const Standing& s) {
  for (int i = 0; i < count; ++i) {
    if (all[at(i)] == s) return i;
  }
  return -1;
}

void findStandings(Tables& t) {
  std::array<std::array<int, 6>, kAxes> turn{};
  for (int axis = 0; axis < kAxes; ++axis) turn[at(axis)] = centreTurn(axis);
  t.standing[0] = {0, 1, 2, 3, 4, 5};
  int count = 1;
  for (int i = 0; i < count; ++i) {
    for (int axis = 0; axis < kAxes; ++axis) {
      Standing next{};
      for (int face = 0; face < 6; ++face) {
        next[at(face)] = turn[at(axis)][at(t.standing[at(i)][at(face)])];
      }
      int index = indexOf(t.standing, count, next);
      if (index < 0) {
        if (count == kStandings) {
          throw std::logic_error("the whole cube stands more than 24 ways");
        }
        index = count;
        t.standing[at(count++)] = next;
      }
      t.turned[at(i)][at(axis)] = index;
    }
  }
  if (count != kStandings) {
    throw std::logic_error("the whole cube stands fewer than 24 ways");
  }
}

// Breadth-first from each standing over the quarter turns.
void findDistances(Tables& t) {
  for (int from = 0; from < kStandings; ++from) {
    auto& quarters = t.quarters[at(from)];
    quarters.fill(kUnreached);
    quarters[at(from)] = 0;
    std::array<int, kStandings> queue{};
    int head = 0, tail = 0;
    queue[at(tail++)] = from;
    while (head < tail) {
      const int s = queue[at(head++)];
      for (int axis = 0; axis < kAxes; ++axis) {
        const int n = t.turned[at(s)][at(axis)];
        if (quarters[at(n)] != kUnreached) continue;
        quarters[at(n)] = quarters[at(s)] + 1;
        t.firstAxis[at(from)][at(n)] =
            s == from ? axis : t.firstAxis[at(from)][at(s)];
        queue[at(tail++)] = n;
      }
    }
  }
}

void findFaceMoves(Tables& t) {
  for (int s = 0; s < kStandings; ++s) {
    for (int turn = 0; turn < kFaceTurns; ++turn) {
      const FaceTurn f = faceTurnOf(turn);
      const int place =
          t.standing[at(s)][at(kPlaceOfFace[static_cast<std::size_t>(f.face)])];
      const LayerQuarter layer = layerQuarterOf(kFaceAtPlace[at(place)]);
      t.move[at(s)][at(turn)] = layer.move;
      t.amount[at(s)][at(turn)] = layer.counter ? 4 - f.quarters : f.quarters;
    }
  }
}

// A run of turns on one axis, made in one standing with a whole-cube turn
// of some quarters about that axis.
struct Block {
  int axis = 0;
  std::array<int, 2> outer{};  // quarters of layer 0 and of layer 2, 0 to 3
};

Block blockIn(const Tables& t, int standing,
              std::span<const std::uint8_t> turns) {
  Block b;
  for (const std::uint8_t turn : turns) {
    const MoveCode m = t.move[at(standing)][turn];
    b.axis = m / 3;
    auto& outer = b.outer[m % 3 == 0 ? 0 : 1];
    outer = (outer + t.amount[at(standing)][turn]) & 3;
  }
  return b;
}

int blockCost(const Block& b, int whole) {
  return ((b.outer[0] + whole) & 3) + whole + ((b.outer[1] + whole) & 3);
}

void findTurnedBy(Tables& t) {
  for (int s = 0; s < kStandings; ++s) {
    for (int axis = 0; axis < kAxes; ++axis) {
      int standing = s;
      for (int whole = 0; whole < 4; ++whole) {
        t.turnedBy[at(s)][at(axis)][at(whole)] = standing;
        standing = t.turned[at(standing)][at(axis)];
      }
    }
  }
}

const Tables& tables() {
  static const Tables made = [] {
    Tables t;
    findStandings(t);
    findDistances(t);
    findFaceMoves(t);
    findTurnedBy(t);
    return t;
  }();
  return made;
}

// The end of the run of turns on one axis that starts at first.
std::size_t runEnd(std::span<const std::uint8_t> turns, std::size_t first) {
  std::size_t end = first + 1;
  while (end < turns.size() &&
         faceOfTurn(turns[end]) / 2 == faceOfTurn(turns[first]) / 2) {
    ++end;
  }
  return end;
}

// How one block was reached in the cheapest way: from which standing,
// through which standing turned whole before it, with which quarters.
struct Step {
  int from = 0;
  int through = 0;
  int whole = 0;
};

using Costs = std::array<int, kStandings>;

// The cheapest cost of each standing after the block, from costs before
// it; steps, when given, says how each was reached.
Costs afterBlock(const Tables& t, const Costs& before,
                 std::span<const std::uint8_t> block,
                 std::array<Step, kStandings>* steps) {
  // Whole-cube turns on their own, three moves a quarter, a quarter at a
  // time until none lowers a cost; source keeps where each cost came from.
  Costs turnedFirst = before;
  std::array<int, kStandings> source{};
  for (int s = 0; s < kStandings; ++s) source[at(s)] = s;
  for (bool lowered = true; lowered;) {
    lowered = false;
    for (int s = 0; s < kStandings; ++s) {
      const int c = turnedFirst[at(s)] + 3;
      if (c >= kUnreached) continue;
      for (const int to : t.turned[at(s)]) {
        if (c < turnedFirst[at(to)]) {
          turnedFirst[at(to)] = c;
          source[at(to)] = source[at(s)];
          lowered = true;
        }
      }
    }
  }
  Costs after;
  after.fill(kUnreached);
  for (int s = 0; s < kStandings; ++s) {
    if (turnedFirst[at(s)] >= kUnreached) continue;
    const Block b = blockIn(t, s, block);
    for (int whole = 0; whole < 4; ++whole) {
      const int c = turnedFirst[at(s)] + blockCost(b, whole);
      const int to = t.turnedBy[at(s)][at(b.axis)][at(whole)];
      if (c < after[at(to)]) {
        after[at(to)] = c;
        if (steps) (*steps)[at(to)] = {source[at(s)], s, whole};
      }
    }
  }
  return after;
}

Costs startCosts() {
  Costs costs;
  costs.fill(kUnreached);
  costs[0] = 0;
  return costs;
}

int cheapest(const Costs& costs) {
  return static_cast<int>(std::min_element(costs.begin(), costs.end()) -
                          costs.begin());
}

void appendMoves(std::vector<MoveCode>& moves, int count, int code) {
  moves.insert(moves.end(), static_cast<std::size_t>(count),
               static_cast<MoveCode>(code));
}

}  // namespace

int fewestNineMoveCount(std::span<const std::uint8_t> turns) {
  const Tables& t = tables();
  Costs costs = startCosts();
  for (std::size_t first = 0; first < turns.size();) {
    const std::size_t end = runEnd(turns, first);
    costs = afterBlock(t, costs, turns.subspan(first, end - first), nullptr);
    first = end;
  }
  return costs[at(cheapest(costs))];
}

std::vector<MoveCode> fewestNineMoves(const std::vector<FaceTurn>& turns) {
  const Tables& t = tables();
  std::vector<std::uint8_t> numbers;
  for (const FaceTurn& turn : turns) {
    numbers.push_back(static_cast<std::uint8_t>(turnIndex(turn)));
  }
  const std::span<const std::uint8_t> all(numbers);
  std::vector<std::array<Step, kStandings>> steps;
  std::vector<std::span<const std::uint8_t>> blocks;
  Costs costs = startCosts();
  for (std::size_t first = 0; first < all.size();) {
    const std::size_t end = runEnd(all, first);
    blocks.push_back(all.subspan(first, end - first));
    costs = afterBlock(t, costs, blocks.back(), &steps.emplace_back());
    first = end;
  }
  // Back from the cheapest last standing to the standing each block was
  // made in.
  std::vector<Step> path(blocks.size());
  int standing = cheapest(costs);
  for (std::size_t i = blocks.size(); i-- > 0;) {
    path[i] = steps[i][at(standing)];
    standing = path[i].from;
  }
  std::vector<MoveCode> moves;
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    for (int s = path[i].from; s != path[i].through;) {
      const int axis = t.firstAxis[at(s)][at(path[i].through)];
      for (int layer = 0; layer < 3; ++layer) {
        appendMoves(moves, 1, 3 * axis + layer);
      }
      s = t.turned[at(s)][at(axis)];
    }
    const Block b = blockIn(t, path[i].through, blocks[i]);
    const int whole = path[i].whole;
    appendMoves(moves, (b.outer[0] + whole) & 3, 3 * b.axis);
    appendMoves(moves, whole, 3 * b.axis + 1);
    appendMoves(moves, (b.outer[1] + whole) & 3, 3 * b.axis + 2);
  }
  return moves;
}

}  // namespace vestrel::solve
