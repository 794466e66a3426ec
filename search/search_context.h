#pragma once
// The one set of search variables that the driver owns and every part of the
// search works on.

#include <cstdint>
#include <cstdlib>
#include <memory>

#include "cube/cube_state.h"
#include "cube/move_code.h"
#include "search/limits.h"
#include "search/visited_index.h"

namespace vestrel {

struct FreeBlock {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Block = std::unique_ptr<T[], FreeBlock>;

// One open node of the depth-first search: where its position is stored and
// which path slot holds the move it is trying.
struct SearchFrame {
  std::int32_t record;
  std::uint32_t slot;
};

// How the search answers the visited test: from the index, or by the plain
// scan over the table (kept as the reference the index must agree with).
enum class VisitedMethod { kIndex, kScan };

struct SearchContext {
  // kStateRecords records: record 0 is the input cube, 1..stateCount the
  // positions the search stored, the rest zero.
  Block<CubeState> table;
  std::int32_t stateCount = 0;
  // kPathBytes slots, one MoveCode per expanded node; 0..pathCount-1 written.
  Block<MoveCode> path;
  std::uint32_t pathCount = 0;
  std::int32_t overflowFlag = 0;
  CubeState currentState{};
  std::uint8_t solvedFlag = 0;

  // Room for every node that can be open at once: each has stored a record.
  Block<SearchFrame> frames;
  VisitedIndex index;  // left unallocated for VisitedMethod::kScan
};

// Allocates the zero-filled table, the path, the frames and, for kIndex, the
// index. Returns nullptr when any of them cannot be had.
std::unique_ptr<SearchContext> createSearchContext(
    VisitedMethod method = VisitedMethod::kIndex);

}  // namespace vestrel
