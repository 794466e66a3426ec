#pragma once
// The search's efforts and tricks as switches, and what a search did: for
// the benchmark, which runs the search with each trick switched off beside
// the default. The solver always searches with the defaults
// (solve/search.h).

#include <cstdint>
#include <optional>
#include <vector>

#include "solve/piece_map.h"
#include "solve/solver.h"
#include "solve/tables.h"
#include "solve/workers.h"

namespace vestrel::solve {

// Every effort below is counted in nodes, and a node is what both of the
// solver's table sets meet alike, so that a position gets the same solution
// from either (solve/tables.h): a phase 1 position that the bound lets
// through and that lies at most kPhase1NearMost turns from phase 2's group,
// phase 1's ends included. A bound that never overstates lets such a node
// and every node on the way to it through, whichever table gives it, so
// both sets count the same nodes in the same order, meet the same phase 1
// ends between them and find the same solutions there. Phase 1's nodes
// further out and phase 2's nodes differ from one set to the other and are
// not counted; a phase 2 search, once started, runs to its end.
struct SearchTuning {
  // Orientations of the position searched side by side: 1 the position
  // alone, 3 also turned about a corner so that phase 1 works on each axis,
  // 6 each of those undone too.
  int orientations = 6;
  // Nodes spent on searching every total length in turn from the largest
  // phase 1 distance, which finds the shortest solution of a position near
  // solved: shortestEffort when that distance is at most shortestReach,
  // shortestEffortFar beyond it, where a solution that short is rare and
  // the start mostly costs time.
  std::int64_t shortestEffort = 1'000;
  std::int64_t shortestEffortFar = 200;
  int shortestReach = 9;
  // Nodes spent, once a solution is found, on looking for one as short
  // with fewer of vestrel's nine moves, or shorter: fewerMovesEffort more
  // in the piece of the search that found it (a phase 1 length in one
  // orientation and one first turn), then the pieces after it, each alone
  // up to tailPieceEffort nodes, until they have spent tailEffort.
  std::int64_t fewerMovesEffort = 50;
  std::int64_t tailPieceEffort = 50;
  std::int64_t tailEffort = 50;
  // A unit of the main search (a phase 1 length in one orientation) whose
  // length exceeds the orientation's phase 1 distance by splitOneFrom or
  // more is searched in a piece for each first turn, by splitTwoFrom or
  // more in a piece for each first two turns; the pieces are what threads
  // share, and what the effort after the first solution counts in.
  int splitOneFrom = 1;
  int splitTwoFrom = 3;
  // The units of one phase 1 length taken in order of their orientations'
  // phase 1 distances, the longest first: those have the fewest turns to
  // spare, so their phase 1 ends are fewer and less often one end reached
  // again, where a unit with many turns to spare can hold millions of
  // nodes and no solution (docs/solve.md).
  bool fewestSpareFirst = true;
  // The pieces of one phase 1 length searched by turns from each unit,
  // rather than unit after unit: it helps some slow positions and hurts
  // as many (docs/solve.md), so it is off.
  bool spreadUnits = false;
  // Nodes spent before giving up when maxTurns is below kMaxFaceTurns.
  std::int64_t tightBoundEffort = 2'000'000;
  // Phase 1 asks for its children's classes and table entries, and for
  // their rows of the corners' and middle layer's move tables, before it
  // looks at any, and phase 2 for its children's corner classes and
  // entries of the corners' table, so that the processor fetches them side
  // by side.
  bool fetchAhead = true;
  // Phase 2 pruned by the table of corners, Top's slots and middle computed
  // when vestrel is built, rather than by the corners and middle table
  // (and, in the table set built at start, which has no such table, the
  // corners and Top's slots table).
  bool cornerTopMiddlePruning = kExactPhase1;
  // Phase 2 also pruned by the table of corners and Top's slots where the
  // corners and middle table prunes it and the table set has one (the set
  // built at start).
  bool cornerTopPruning = true;
  // Phase 2 started only after a quarter turn of Front, Back, Left or
  // Right.
  bool quarterTurnEnds = true;
  // Phase 2's turns, and phase 1's last, tried in order of the nine moves
  // they take, fewest first.
  bool cheapTurnsFirst = true;
  // A position that symmetries leave as it is searched only from the first
  // of each class of leading turns that they make of each other.
  bool symmetryReduction = true;
};

// What one search did.
struct SearchCounts {
  // The nodes that efforts count (SearchTuning).
  std::int64_t nodes = 0;
  // Every turn tried, in both phases; of those, phase 2's, and the phase 2
  // searches started.
  std::int64_t tried = 0;
  std::int64_t phase2Nodes = 0;
  std::int64_t phase2Searches = 0;
  // The first solution found: its length, its phase 1's and the nodes
  // searched until then.
  int firstLength = 0;
  int firstPhase1 = 0;
  std::int64_t firstNodes = 0;
};

// findSolution (solve/search.h) with the given efforts and tricks; counts,
// when given, gets what it did.
std::optional<std::vector<FaceTurn>> findSolutionTuned(
    const SearchTables& tables, const PieceMap& position, int maxTurns,
    const SearchTuning& tuning, Workers* workers = nullptr,
    SearchCounts* counts = nullptr);

}  // namespace vestrel::solve
