#include "search/visited_index.h"

#include <cstring>

namespace vestrel {

bool VisitedIndex::allocate() {
  slots_ = allocateZeroedBlock<std::uint32_t>(kSlotCount);
  slotBits_ = kFirstSlotBits;
  positions_ = 0;
  return slots_ != nullptr;
}

// Each size occupies the front of the block, and the slots beyond the first
// size have never been written, so clearing the first ones empties the full
// size; records 0 .. lastRecord then go in again in order.
void VisitedIndex::growToFullSize(const CubeState* table,
                                  std::int32_t lastRecord) {
  std::memset(slots_.get(), 0, sizeof(std::uint32_t) * slotCount());
  slotBits_ = kSlotBits;
  positions_ = 0;
  for (std::int32_t record = 0; record <= lastRecord; ++record) {
    const Probe found = lookUp(table, table[record], hashOf(table[record]));
    if (found.recordNumber < 0) takeSlot(found, record);
  }
}

}  // namespace vestrel
