#pragma once
// Phase 2's numbers, move tables and classes under the symmetries that keep
// the Top-Bottom axis, shared by the solver and by the program that
// computes phase 2's largest distance table when vestrel is built
// (solve/generator).
//
// Phase 2 solves a position of phase 1's group with Top and Bottom turns
// and half turns of the other faces. Its numbers are the corners' order,
// the order of the eight edges of Top and Bottom, the middle layer's order
// and which 4 of the 8 Top and Bottom slots hold Top's edges.
//
// The table computed when vestrel is built holds, for each class of the
// corners' order and each set of Top's slots and middle layer's order
// (carried along by the symmetry that takes the corners' order to its
// class's representative), the fewest phase 2 turns that bring all three
// home together: 2,768 x 70 x 24 entries, two a byte.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "cube/index.h"
#include "solve/coordinates.h"
#include "solve/face_turns.h"
#include "solve/phase1_tables.h"
#include "solve/piece_map.h"

namespace vestrel::solve {

// Phase 2's turns: Top and Bottom by any quarters, the others by halves.
inline constexpr int kPhase2Turns = 10;
inline constexpr std::array<int, kPhase2Turns> kPhase2TurnIndex = {
    0, 1, 2, 3, 4, 5, 7, 10, 13, 16};

// The sets of 4 of the 8 Top and Bottom slots.
inline constexpr int kTopSets = 70;
// The classes of the corners' order under the sixteen symmetries.
inline constexpr int kCornerClasses = 2768;
// Corners, Top's slots and middle: [(class * kTopSets + set) * kGroupOrders
// + middle], two entries a byte, the first in the low four bits; a
// distance above 15 is kept as 15, which no solution undercuts either.
inline constexpr std::size_t kCornerTopMiddleEntries =
    static_cast<std::size_t>(kCornerClasses) * kTopSets * kGroupOrders;
inline constexpr std::size_t kCornerTopMiddleBytes =
    (kCornerTopMiddleEntries + 1) / 2;
inline constexpr int kCornerTopMiddleMost = 15;

// The classes of a number under a group of symmetries: class and symmetry
// packed as 16 * class + s for every number, where s carries the number to
// its class's representative, the least number of the class.
struct SymmetryClasses {
  std::vector<std::uint16_t> classAndSymmetry;
  std::vector<std::uint16_t> representative;
  // Bit s set when symmetry s keeps the representative as it is.
  std::vector<std::uint16_t> keptBy;
  int count() const { return static_cast<int>(representative.size()); }
};

struct Phase2Tables {
  Phase2Tables(const std::array<PieceMap, kFaceTurns>& turnMaps,
               const std::array<PieceMap, kSymmetries>& symmetries);

  // The corners' order, [number * kFaceTurns + turn].
  std::vector<std::uint16_t> cornerMove;
  // [number * kPhase2Turns + phase 2 turn]: the order of the eight edges of
  // Top and Bottom and that of the middle layer's edges.
  std::vector<std::uint16_t> edgeMove;
  std::vector<std::uint16_t> middleMove;

  // The corners' and the eight edges' orders under all sixteen symmetries,
  // and what they make of the middle layer's order.
  SymmetryClasses cornerClasses;
  SymmetryClasses edgeClasses;
  std::vector<std::uint16_t> middleConjugate;
  // Which of the 8 Top and Bottom slots hold Top's edges: the set's number
  // by its bits (slot j bit j; 0 when they are Top's own), the bits by the
  // number, the set after phase 2's turns [set * kPhase2Turns + k] and what
  // symmetries make of it [set * kSymmetries + s].
  std::array<std::uint8_t, 256> topSetOfBits{};
  std::array<std::uint8_t, kTopSets> topSetBits{};
  std::vector<std::uint8_t> topSetMove;
  std::vector<std::uint8_t> topSetConjugate;

  // The entry of the corners, Top's slots and middle table that holds them.
  std::size_t cornerTopMiddleEntry(int corner, int topSet, int middle) const {
    const int packed = cornerClasses.classAndSymmetry[at(corner)];
    const int s = packed % kSymmetries;
    return (static_cast<std::size_t>(packed / kSymmetries) * kTopSets +
            topSetConjugate[at(topSet * kSymmetries + s)]) *
               kGroupOrders +
           middleConjugate[at(middle * kSymmetries + s)];
  }
};

// The corners, Top's slots and middle table's distances, one a byte, by
// breadth-first search from solved.
std::vector<std::uint8_t> cornerTopMiddleDepth(const Phase2Tables& p);

// An entry of that table as it is kept, two a byte.
inline int cornerTopMiddleOf(const std::uint8_t* table, std::size_t entry) {
  return table[entry / 2] >> (4 * (entry % 2)) & 15;
}

}  // namespace vestrel::solve
