/*
 * Fills a table the way the search does, with the start as record 0 indexed before anything else.
 * It answers visited both through VisitedIndex and through the plain scan heldBefore, so tests and
 * benchmarks can compare the two.
 */
#include "support/indexed_table.h"

#include "support/visited_scan.h"

namespace vestrel {

IndexedTable::IndexedTable(const CubeState& start, std::size_t capacity)
    : table_(capacity) {
  allocated_ = index_.allocate();
  table_[0] = start;
  if (allocated_) index_.addRecord(table_.data(), lookUp(start), 0);
}

bool IndexedTable::visitedByIndex(const CubeState& position) const {
  const VisitedIndex::Probe probe = lookUp(position);
  return probe.recordNumber >= 0 && probe.recordNumber < storedCount_;
}

bool IndexedTable::visitedByScan(const CubeState& position) const {
  return heldBefore(table_.data(), storedCount_, position);
}

std::int32_t IndexedTable::storeUnlessVisited(const CubeState& position) {
  const VisitedIndex::Probe probe = lookUp(position);
  if (probe.recordNumber >= 0 && probe.recordNumber < storedCount_) return 0;
  // With the pre-increment, the first stored position goes to record 1, after the start. The probe
  // taken before storing tells addRecord where the record goes in the index.
  table_[++storedCount_] = position;
  index_.addRecord(table_.data(), probe, storedCount_);
  return storedCount_;
}

}  // namespace vestrel
