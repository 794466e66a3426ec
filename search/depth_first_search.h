#pragma once
// The depth-first search over the positions the nine moves reach.
//
// Every node of the search, starting with the start cube itself, follows the
// same rules:
//   1. With the table full (storedCount at kTableLimit), the search ends with
//      SearchOutcome::kTableFull.
//   2. A position equal to one of records 0 .. storedCount - 1 is visited and
//      refused (record 0, the start, is compared; the record stored last is
//      not).
//   3. Otherwise it is stored as record ++storedCount.
//   4. A solved position ends the search with SearchOutcome::kSolved.
//   5. Otherwise the node takes the next path slot and tries the moves 0..8
//      in order, each from its own stored record, the slot holding the move
//      it is trying.
// When the start node has tried all nine moves the search ends with
// SearchOutcome::kExhausted.
//
// Three of these rules look like faults and are fixed, since every report
// with a path follows from them (docs/report.md): the record stored last is
// not compared (rule 2), the start is stored twice, as record 0 and as record
// 1 (rule 3 for the start node), and a closed node's path slot keeps 8, its
// last move, printed as Z2.

#include <span>

#include "cube/cube_state.h"
#include "cube/move_code.h"
#include "cube/search_outcome.h"
#include "search/search_memory.h"

namespace vestrel {

struct SearchResult {
  SearchOutcome outcome;
  // One entry per expanded node, in the order they were expanded. With
  // kSolved the entries lead from the start to the solved position; after
  // the other outcomes every entry is 8.
  std::span<const MoveCode> path;
  // Record 0, the start, then every position stored, in order.
  std::span<const CubeState> records;
};

// Searches from start in memory, which must be freshly allocated. The
// result's spans point into memory.
SearchResult runSearch(const CubeState& start, SearchMemory& memory);

}  // namespace vestrel
