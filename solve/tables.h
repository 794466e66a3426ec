#pragma once
// The move and pruning tables of the two-phase search.
//
// Phase 1 brings a position into the group that Top and Bottom turns and
// half turns of the other faces make: every corner and edge unturned and
// the middle layer's edges in the middle layer. Phase 2 solves it with those
// turns alone. A move table gives, for a number of a part of the position
// (solve/coordinates.h) and a face turn, the number after the turn; a
// pruning table gives, for a pair of such numbers, the fewest turns that
// bring both parts home together, which no solution can undercut.
//
// The pruning tables are kept small by the cube's symmetries that keep the
// Top-Bottom axis: two positions that one such symmetry carries into each
// other are as far from solved, so a table holds one entry for each class
// of such numbers and the number it is paired with is carried along.
// Phase 1's table knows its three numbers together and is computed when
// vestrel is built (solve/phase1_tables.h); phase 2's are built here.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "solve/coordinates.h"
#include "solve/face_turns.h"
#include "solve/phase1_tables.h"
#include "solve/piece_map.h"

namespace vestrel::solve {

// Phase 2's turns: Top and Bottom by any quarters, the others by halves.
inline constexpr int kPhase2Turns = 10;
inline constexpr std::array<int, kPhase2Turns> kPhase2TurnIndex = {
    0, 1, 2, 3, 4, 5, 7, 10, 13, 16};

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

struct SearchTables {
  SearchTables();

  // The fewest turns that bring the position into phase 2's group, from
  // phase 1's table: the distance modulo 3 of each position on the way down.
  int phase1Distance(int twist, int flip, int slice) const;
  // An entry of phase 1's table, modulo 3.
  int phase1Mod3(std::size_t entry) const {
    return solve::phase1Mod3(phase1Depth, entry);
  }

  // Phase 2: with phase 2's turns alone.
  int cornerMiddleDistance(int corner, int middle) const {
    return reducedDistance(cornerClasses, cornerMiddleDepth, corner, middle);
  }
  int edgeMiddleDistance(int edge, int middle) const {
    return reducedDistance(edgeClasses, edgeMiddleDepth, edge, middle);
  }
  // The corners' order and which Top and Bottom slots hold Top's edges (a
  // set of 4 of the 8, kTopSets; 0 when they are Top's own).
  int cornerTopDistance(int corner, int topSet) const {
    const int packed = cornerClasses.classAndSymmetry[at(corner)];
    return cornerTopDepth[at(
        packed / kSymmetries * kTopSets +
        topSetConjugate[at(topSet * kSymmetries + packed % kSymmetries)])];
  }
  static constexpr int kTopSets = 70;

  std::array<PieceMap, kFaceTurns> turnMaps;
  std::array<PieceMap, kSymmetries> symmetries;

  // Phase 1's move tables, conjugates and classes of flip and slice.
  Phase1Tables phase1;
  // Phase 1's distance table, kPhase1TableBytes bytes in the library.
  const std::uint8_t* phase1Depth;

  // The places of a group of four edges, which serves all three groups,
  // [number * kFaceTurns + turn].
  std::vector<std::uint16_t> groupMove;
  // The corners' order, [number * kFaceTurns + turn].
  std::vector<std::uint16_t> cornerMove;
  // Phase 2, [number * kPhase2Turns + phase 2 turn]: the order of the eight
  // edges of Top and Bottom and that of the middle layer's edges.
  std::vector<std::uint16_t> edgeMove;
  std::vector<std::uint16_t> middleMove;

  // Phase 2: the corners' and the eight edges' orders under all sixteen
  // symmetries, and what they make of the middle layer's order.
  SymmetryClasses cornerClasses;
  SymmetryClasses edgeClasses;
  std::vector<std::uint16_t> middleConjugate;
  // [class * kGroupOrders + middle layer's order]
  std::vector<std::uint8_t> cornerMiddleDepth;
  std::vector<std::uint8_t> edgeMiddleDepth;
  // Which of the 8 Top and Bottom slots hold Top's edges: the set's number
  // by its bits (slot j bit j), the bits by the number, the set after phase
  // 2's turns [set * kPhase2Turns + k] and what symmetries make of it
  // [set * kSymmetries + s].
  std::array<std::uint8_t, 256> topSetOfBits{};
  std::array<std::uint8_t, kTopSets> topSetBits{};
  std::vector<std::uint8_t> topSetMove;
  std::vector<std::uint8_t> topSetConjugate;
  // [class * kTopSets + set]
  std::vector<std::uint8_t> cornerTopDepth;

  // The search also solves the position turned by a third of a turn about
  // the corner of Top, Right and Front, once and twice: turned[r] is that
  // symmetry r times, and turnBack[r][t] the turn that turn t, made in the
  // turned position, is in the position's own frame.
  std::array<PieceMap, 3> turned;
  std::array<std::array<std::uint8_t, kFaceTurns>, 3> turnBack{};

  // turnConjugate[s][t]: the turn that symmetry s makes of turn t.
  std::array<std::array<std::uint8_t, kFaceTurns>, kSymmetries> turnConjugate{};

 private:
  static constexpr std::size_t at(int i) { return static_cast<std::size_t>(i); }
  int reducedDistance(const SymmetryClasses& classes,
                      const std::vector<std::uint8_t>& depth, int n,
                      int middle) const {
    const int packed = classes.classAndSymmetry[at(n)];
    return depth[at(
        packed / kSymmetries * kGroupOrders +
        middleConjugate[at(middle * kSymmetries + packed % kSymmetries)])];
  }
};

// One set of tables for the whole process, built on first use.
const SearchTables& sharedTables();

}  // namespace vestrel::solve
