#pragma once
// A table with a visited index over it, filled the way the search
// fills its own: record 0 is the start and is indexed before anything else,
// and a position is stored only when it is not visited. Unit tests hold the
// index to the scan with it; benchmarks time the two.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "cube/cube_state.h"
#include "search/visited_index.h"

namespace vestrel {

class IndexedTable {
 public:
  // Room for records 0 .. capacity - 1; allocated() tells whether the
  // index had its memory.
  IndexedTable(const CubeState& start, std::size_t capacity);

  bool allocated() const { return allocated_; }
  std::int32_t storedCount() const { return storedCount_; }
  const CubeState& record(std::int32_t i) const { return table_[i]; }
  const CubeState* records() const { return table_.data(); }

  // Whether one of records 0 .. storedCount - 1 holds position, by the index
  // and by the plain scan.
  bool visitedByIndex(const CubeState& position) const;
  bool visitedByScan(const CubeState& position) const;

  // 0 when the index says visited, else the record the position went to.
  std::int32_t storeUnlessVisited(const CubeState& position);

 private:
  VisitedIndex::Probe lookUp(const CubeState& position) const {
    return index_.lookUp(table_.data(), position,
                         VisitedIndex::hashOf(position));
  }

  std::vector<CubeState> table_;
  VisitedIndex index_;
  std::int32_t storedCount_ = 0;
  bool allocated_ = false;
};

}  // namespace vestrel
