/*
 * Answers the visited test, either from the index or by scanning the table, and stores positions,
 * keeping the index in step whenever it is allocated.
 */
#include "search/state_table.h"

namespace vestrel {

bool isVisited(const SearchContext& context, const CubeState& state) {
  // With nothing stored, record 0 is not yet indexed and the visited range is empty.
  if (context.stateCount == 0) return false;
  const std::int32_t first = context.index.find(context.table.get(), state);
  return first >= 0 && first < context.stateCount;
}

bool isVisitedByScan(const SearchContext& context, const CubeState& state) {
  std::uint32_t wanted[kRecordWords];
  for (int w = 0; w < kRecordWords; ++w) wanted[w] = recordWord(state, w);
  // Stopping before stateCount means the record stored last is never matched.
  for (std::int32_t i = 0; i < context.stateCount; ++i) {
    const CubeState& record = context.table[i];
    int w = 0;
    while (w < kRecordWords && recordWord(record, w) == wanted[w]) ++w;
    if (w == kRecordWords) return true;
  }
  return false;
}

std::int32_t storeState(SearchContext& context, const CubeState& state) {
  const std::int32_t index = ++context.stateCount;
  copyRecord(context.table[index], state);
  if (context.index.allocated()) {
    // Record 0, the input cube, enters the index with the first store, when
    // it enters the visited range.
    if (index == 1) context.index.insert(context.table.get(), 0);
    context.index.insert(context.table.get(), index);
  }
  return index;
}

}  // namespace vestrel
