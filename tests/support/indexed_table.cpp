#include "support/indexed_table.h"

#include "support/visited_scan.h"

namespace vestrel {

IndexedTable::IndexedTable(const CubeState& start, std::size_t capacity)
    : table_(capacity) {
  allocated_ = index_.allocate();
  table_[0] = start;
  if (allocated_) index_.addRecord(table_.data(), lookUp(start), 0);
}

bool IndexedTable::visitedByIndex(const CubeState& state) const {
  const VisitedIndex::Probe probe = lookUp(state);
  return probe.record >= 0 && probe.record < stateCount_;
}

bool IndexedTable::visitedByScan(const CubeState& state) const {
  return heldBefore(table_.data(), stateCount_, state);
}

std::int32_t IndexedTable::storeUnlessVisited(const CubeState& state) {
  const VisitedIndex::Probe probe = lookUp(state);
  if (probe.record >= 0 && probe.record < stateCount_) return 0;
  table_[++stateCount_] = state;
  index_.addRecord(table_.data(), probe, stateCount_);
  return stateCount_;
}

}  // namespace vestrel
