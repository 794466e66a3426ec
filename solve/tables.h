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
// vestrel is built (solve/phase1_tables.h), as is phase 2's largest, of the
// corners, Top's slots and the middle layer (solve/phase2_tables.h); phase
// 2's two small ones are built here.
//
// A build for the web page (VESTREL_SOLVE_TABLE_SET=at-start, which
// defines VESTREL_SOLVE_TABLES_AT_START) cannot carry phase 1's 35 MB, so it
// holds a second table set, all built here when the solver starts: phase 1
// is pruned by three tables of two of its numbers each (twist and slice,
// flip and slice by their classes, twist and flip), whose largest entry no
// solution undercuts, and phase 2 by its two small tables alone
// (SearchOptions::cornerTopMiddlePruning is off): its largest would take
// longer to build than the page may wait. The search is the same; only
// phase 1's distance becomes a lower bound instead of an exact one.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "cube/index.h"
#include "solve/coordinates.h"
#include "solve/face_turns.h"
#include "solve/phase1_tables.h"
#include "solve/phase2_tables.h"
#include "solve/piece_map.h"

namespace vestrel::solve {

#if defined(VESTREL_SOLVE_TABLES_AT_START)
inline constexpr bool kExactPhase1 = false;
#else
// Phase 1's table gives exact distances (the embedded table set).
inline constexpr bool kExactPhase1 = true;
#endif

struct SearchTables : Phase2Tables {
  SearchTables();

  // The fewest turns that bring the position into phase 2's group, from
  // phase 1's table: the distance modulo 3 of each position on the way down.
  // With the tables built at start, a lower bound of it: the largest of the
  // three pair tables' distances, 0 only in the group.
  int phase1Distance(int twist, int flip, int slice) const;
  // With the tables built at start: phase1Distance, or `at least` as soon
  // as one pair table says the distance is that far or further. The small
  // tables are asked first, so that the large table of twist and flip,
  // which the processor's caches hold least of, is read only for positions
  // that the other two leave.
  int phase1DistanceUpTo(int twist, int flip, int slice, int atLeast) const;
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
  // The corners' order, which Top and Bottom slots hold Top's edges (a set
  // of 4 of the 8, kTopSets; 0 when they are Top's own) and the middle
  // layer's order, from the table computed when vestrel is built.
  int cornerTopMiddleDistance(int corner, int topSet, int middle) const {
    return cornerTopMiddleOf(cornerTopMiddleDepth,
                             cornerTopMiddleEntry(corner, topSet, middle));
  }

  std::array<PieceMap, kFaceTurns> turnMaps;
  std::array<PieceMap, kSymmetries> symmetries;

  // Phase 1's move tables, conjugates and classes of flip and slice.
  Phase1Tables phase1;
  // Phase 1's distance table, kPhase1TableBytes bytes in the library;
  // null with the tables built at start.
  const std::uint8_t* phase1Depth = nullptr;
  // With the tables built at start: phase 1's pair tables, [slice *
  // kTwists + twist], [flip and slice class], [flip * kTwists + twist].
  std::vector<std::uint8_t> twistSliceDepth;
  std::vector<std::uint8_t> flipSliceDepth;
  std::vector<std::uint8_t> twistFlipDepth;

  // The places of a group of four edges, which serves all three groups,
  // [number * kFaceTurns + turn].
  std::vector<std::uint16_t> groupMove;

  // Phase 2's distance tables: [class * kGroupOrders + middle layer's order]
  std::vector<std::uint8_t> cornerMiddleDepth;
  std::vector<std::uint8_t> edgeMiddleDepth;
  // kCornerTopMiddleBytes bytes in the library (solve/phase2_tables.h);
  // null with the tables built at start.
  const std::uint8_t* cornerTopMiddleDepth = nullptr;

  // The search also solves the position turned by a third of a turn about
  // the corner of Top, Right and Front, once and twice: turned[r] is that
  // symmetry r times, and turnBack[r][t] the turn that turn t, made in the
  // turned position, is in the position's own frame.
  std::array<PieceMap, 3> turned;
  std::array<std::array<std::uint8_t, kFaceTurns>, 3> turnBack{};

  // turnConjugate[s][t]: the turn that symmetry s makes of turn t.
  std::array<std::array<std::uint8_t, kFaceTurns>, kSymmetries> turnConjugate{};

 private:
  // The table set built at start (VESTREL_SOLVE_TABLES_AT_START).
  void buildAtStart();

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
