#pragma once
// The memory of one search: the table, the path and the visited index.

#include <cstdint>

#include "cube/cube_state.h"
#include "cube/move_code.h"
#include "search/limits.h"
#include "search/visited_index.h"
#include "search/zeroed_pages.h"

namespace vestrel {

// Allocated once, before the search, so that a lack of memory shows before
// anything is read; runSearch fills it. One search per allocation: the
// search relies on the blocks coming zero-filled.
struct SearchMemory {
  // Allocates every block; false when any of them cannot be had. Nothing
  // else of the search allocates memory.
  bool allocate();

  // kTableRecords records: record 0 the start, then the positions stored.
  ZeroedBlock<CubeState> table;
  // kPathBytes path slots, one per expanded node, followed in the same
  // block by the open nodes' record numbers (one per record the table can
  // hold): both fill from the front, so a short search touches one large
  // page for the two.
  ZeroedBlock<MoveCode> path;
  std::int32_t* openRecords = nullptr;
  VisitedIndex index;
};

}  // namespace vestrel
