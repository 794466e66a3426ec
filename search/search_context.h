#pragma once
// The one set of search variables that the driver owns and every part of the
// search works on.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "cube/cube_state.h"
#include "cube/move_code.h"
#include "search/limits.h"
#include "search/visited_index.h"

namespace vestrel {

// The search's large blocks come zero-filled straight from the system where
// it can hand out large pages, and from calloc elsewhere. bytes must be the
// same in both calls. nullptr when the memory cannot be had.
void* allocateZeroedPages(std::size_t bytes);
void releaseZeroedPages(void* block, std::size_t bytes);

struct FreeBlock {
  std::size_t bytes = 0;
  void operator()(void* block) const { releaseZeroedPages(block, bytes); }
};
template <typename T>
using Block = std::unique_ptr<T[], FreeBlock>;

// One open node of the depth-first search: the record where its position is
// stored. Its path slot is record - 1, since every node stores one record
// and, unless it is solved and ends the search, then takes one slot.
struct SearchFrame {
  std::int32_t record;
};

constexpr std::uint32_t pathSlotOf(const SearchFrame& frame) {
  return static_cast<std::uint32_t>(frame.record - 1);
}

// How the search answers the visited test: from the index, or by the plain
// scan over the table (kept as the reference the index must agree with).
enum class VisitedMethod { kIndex, kScan };

struct SearchContext {
  // kStateRecords records: record 0 is the input cube, 1..stateCount the
  // positions the search stored, the rest zero.
  Block<CubeState> table;
  std::int32_t stateCount = 0;
  // kPathBytes slots, one MoveCode per expanded node; 0..pathCount-1 written.
  // The block goes on with the frames.
  Block<MoveCode> path;
  std::uint32_t pathCount = 0;
  std::int32_t overflowFlag = 0;
  CubeState currentState{};
  std::uint8_t solvedFlag = 0;

  // Room for every node that can be open at once: each has stored a record.
  // They follow the path in its block: both fill from the front as the
  // search goes on, so a search that ends after some thousands of positions
  // touches one large page for the two.
  SearchFrame* frames = nullptr;
  VisitedIndex index;  // left unallocated for VisitedMethod::kScan
};

// Allocates the zero-filled table, the path, the frames and, for kIndex, the
// index of a fresh context. False when any of them cannot be had. Nothing
// else is allocated, so a lack of memory shows here and nowhere else.
bool allocateSearchMemory(SearchContext& context,
                          VisitedMethod method = VisitedMethod::kIndex);

// A fresh context on the heap with its memory allocated, or nullptr.
std::unique_ptr<SearchContext> createSearchContext(
    VisitedMethod method = VisitedMethod::kIndex);

}  // namespace vestrel
