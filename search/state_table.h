#pragma once
// The operations of the state table: the visited test, storing and loading.

#include <cstdint>

#include "cube/cube_state.h"
#include "search/search_context.h"

namespace vestrel {

// True when state equals one of records 0 .. stateCount - 1: the input cube
// is compared, the record stored last is not. Answered from the index.
bool isVisited(const SearchContext& context, const CubeState& state);

// The same answer by a linear scan, seven 32-bit words a record, leaving a
// record at its first differing word.
bool isVisitedByScan(const SearchContext& context, const CubeState& state);

// Adds one to stateCount, copies state into record stateCount and returns
// that index. The caller makes sure that stateCount < kStateLimit.
std::int32_t storeState(SearchContext& context, const CubeState& state);

// The visited test and, when state is not visited, the store, in one step:
// 0 when state is visited (nothing changes), else the new record's index,
// exactly as isVisited followed by storeState would do it. The index is
// walked once: a new position goes into the empty slot that ended the walk.
// Needs the index; the caller makes sure that stateCount < kStateLimit.
// Inline: the search makes this step for every position it meets.
// hash is VisitedIndex::hashOf(state).
inline std::int32_t storeUnlessVisited(SearchContext& context,
                                       const CubeState& state,
                                       std::uint64_t hash) {
  // Nothing is visited before the first store, which also indexes record 0.
  if (context.stateCount == 0) return storeState(context, state);
  const VisitedIndex::Probe probe =
      context.index.probe(context.table.get(), state, hash);
  if (probe.record >= 0 && probe.record < context.stateCount) return 0;
  const std::int32_t index = ++context.stateCount;
  copyRecord(context.table[index], state);
  // A position indexed already is held by the record stored last, which is
  // not in the visited range; the index keeps that earlier record.
  context.index.add(context.table.get(), probe, index);
  return index;
}

inline std::int32_t storeUnlessVisited(SearchContext& context,
                                       const CubeState& state) {
  return storeUnlessVisited(context, state, VisitedIndex::hashOf(state));
}

// Copies record index (0 .. stateCount) into currentState.
inline void loadState(SearchContext& context, std::int32_t index) {
  copyRecord(context.currentState, context.table[index]);
}

}  // namespace vestrel
