#pragma once
// How the solver's tables are built: move tables over the eighteen face
// turns, and distance tables by breadth-first search from solved. Shared by
// the solver, which builds its small tables when it starts, and by the
// program that computes phase 1's large distance table when vestrel is
// built (solve/generator).

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "cube/index.h"
#include "solve/face_turns.h"

namespace vestrel::solve::building {

// An entry not reached yet.
inline constexpr std::uint8_t kUnknown = 0xFF;

// The symmetries a class of numbers can be carried by (solve/phase1_tables.h).
inline constexpr int kPackedSymmetries = 16;

// Fills the half and counter turns of a move table over the eighteen face
// turns as two and three quarter turns.
inline void completeTurns(std::vector<std::uint16_t>& table) {
  const int size = static_cast<int>(table.size() / kFaceTurns);
  for (int n = 0; n < size; ++n) {
    for (int face = 0; face < 6; ++face) {
      const int q = 3 * face;
      const int once = table[at(n * kFaceTurns + q)];
      const int twice = table[at(once * kFaceTurns + q)];
      table[at(n * kFaceTurns + q + 1)] = static_cast<std::uint16_t>(twice);
      table[at(n * kFaceTurns + q + 2)] = table[at(twice * kFaceTurns + q)];
    }
  }
}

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
  completeTurns(table);
  return table;
}

// Distances from solved by breadth-first search over pairs (x, o) of two
// numbers, at index x * others + o. The first may stand for a class of
// numbers reduced by symmetry: moveX(x, k) gives, packed as
// kPackedSymmetries * x' + s, the row x' after turn k of turns and the symmetry
// s that the number o carried along must undergo with it; moveO(o, k)
// gives o after the turn and conjugate(o, s) what symmetry s makes of it. A
// row whose representative some symmetry keeps (keptBy(x), a bit per
// symmetry) holds the pairs (x, o) and (x, what that symmetry makes of o)
// at one distance: both are set together.
//
// Each level is found row by row: a row's entries at the last distance are
// listed once and carried by each turn together, as the row's turn is the
// same for them all. Once fewer entries are left unknown than were just
// found, the search goes backward instead: an unknown entry is one further
// when some turn takes it to an entry just found.
template <typename MoveX, typename MoveO, typename Conjugate, typename KeptBy>
std::vector<std::uint8_t> depthTable(int rows, int others, int turns,
                                     MoveX moveX, MoveO moveO,
                                     Conjugate conjugateOf, KeptBy keptBy) {
  const int size = rows * others;
  std::vector<std::uint8_t> depth(at(size), kUnknown);
  const auto setWithKept = [&](int x, int o, std::uint8_t d) {
    int found = 0;
    const int kept = keptBy(x);
    for (int s = 0; kept >> s != 0; ++s) {
      if ((kept >> s & 1) == 0) continue;
      std::uint8_t& entry = depth[at(x * others + conjugateOf(o, s))];
      if (entry == kUnknown) {
        entry = d;
        ++found;
      }
    }
    return found;
  };
  int known = setWithKept(0, 0, 0);
  int last = known;
  for (std::uint8_t d = 0; known < size && last > 0; ++d) {
    const auto next = static_cast<std::uint8_t>(d + 1);
    const bool backward = size - known < last;
    last = 0;
    for (int x = 0; x < rows; ++x) {
      std::uint8_t* row = &depth[at(x * others)];
      const std::uint8_t wanted = backward ? kUnknown : d;
      bool any = false;
      for (int o = 0; o < others && !any; ++o) any = row[o] == wanted;
      if (!any) continue;
      // Where each turn takes the row, and the symmetry it brings.
      std::array<int, kFaceTurns> target{}, symmetry{};
      for (int k = 0; k < turns; ++k) {
        const int packed = moveX(x, k);
        target[at(k)] = packed / kPackedSymmetries * others;
        symmetry[at(k)] = packed % kPackedSymmetries;
      }
      for (int o = 0; o < others; ++o) {
        if (row[o] != wanted) continue;
        for (int k = 0; k < turns; ++k) {
          std::uint8_t& entry = depth[at(
              target[at(k)] + conjugateOf(moveO(o, k), symmetry[at(k)]))];
          if (backward) {
            if (entry != d) continue;
            last += setWithKept(x, o, next);
            break;
          }
          if (entry == kUnknown) {
            last +=
                setWithKept(target[at(k)] / others,
                            conjugateOf(moveO(o, k), symmetry[at(k)]), next);
          }
        }
      }
    }
    known += last;
  }
  return depth;
}

}  // namespace vestrel::solve::building
