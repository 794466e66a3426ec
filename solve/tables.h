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
// builds a second table set when the solver starts: phase 1's table as far
// as 8 turns from the group, every further entry saying "9 or more"
// (nearPhase1Table, solve/phase1_tables.h), and phase 2's two small tables
// with one of the corners and Top's slots in place of its largest
// (SearchTuning::cornerTopMiddlePruning is off), which would take longer to
// build than the page may wait. The search is the same; a
// distance of 9 met on the way becomes a lower bound instead of an exact
// one. The search counts its effort, orders and splits its work by what
// both sets know alike (solve/search_tuning.h), so that both give every
// position the same solution.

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
  // phase 1's table (phase1DistanceIn, solve/phase1_tables.h): exact with
  // either table set, so that the search orders and splits its work by the
  // same numbers in both.
  int phase1Distance(int twist, int flip, int slice) const;
  // An entry of phase 1's table, modulo 3 (kPhase1Beyond beyond the near
  // table's reach).
  int phase1Mod3(std::size_t entry) const {
    return solve::phase1Mod3(phase1Depth, entry);
  }
  // The distance of a position one turn from one at `distance` (as
  // phase1Distance gives it), whose entry is `entry`: a turn changes the
  // distance by one at most, which the entry modulo 3 tells. With the
  // tables built at start, beyond the near table's reach it is kPhase1Far,
  // a lower bound; a position within reach, next to one beyond it, is at
  // kPhase1NearMost.
  int childPhase1Distance(int distance, std::size_t entry) const {
    const int mod3 = phase1Mod3(entry);
    if constexpr (!kExactPhase1) {
      if (mod3 == kPhase1Beyond) return kPhase1Far;
      if (distance >= kPhase1Far) return kPhase1NearMost;
    }
    return distance + (mod3 - distance % 3 + 4) % 3 - 1;
  }

  // Phase 2: with phase 2's turns alone.
  int cornerMiddleDistance(int corner, int middle) const {
    return reducedDistance(cornerClasses, cornerMiddleDepth, corner, middle);
  }
  int edgeMiddleDistance(int edge, int middle) const {
    return reducedDistance(edgeClasses, edgeMiddleDepth, edge, middle);
  }
  // The corners' order and which Top and Bottom slots hold Top's edges,
  // from the table built at start (the table set built at start alone).
  int cornerTopDistance(int corner, int topSet) const {
    const int packed = cornerClasses.classAndSymmetry[at(corner)];
    return cornerTopDepth[at(
        packed / kSymmetries * kTopSets +
        topSetConjugate[at(topSet * kSymmetries + packed % kSymmetries)])];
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
  // Phase 1's distance table, kPhase1TableBytes bytes: in the library, or
  // with the tables built at start the near table, held in nearPhase1.
  const std::uint8_t* phase1Depth = nullptr;
  std::vector<std::uint8_t> nearPhase1;

  // The places of a group of four edges, which serves all three groups,
  // [number * kFaceTurns + turn].
  std::vector<std::uint16_t> groupMove;

  // Phase 2's distance tables: [class * kGroupOrders + middle layer's order]
  std::vector<std::uint8_t> cornerMiddleDepth;
  std::vector<std::uint8_t> edgeMiddleDepth;
  // [class * kTopSets + set]; built at start with the table set built at
  // start, empty otherwise.
  std::vector<std::uint8_t> cornerTopDepth;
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
