#include "search/visited_index.h"

#include <cstring>

#include "search/search_context.h"

namespace vestrel {

namespace {

constexpr std::size_t kSlotBytes = VisitedIndex::kSlotCount * sizeof(std::uint32_t);

}  // namespace

void VisitedIndex::FreeSlots::operator()(std::uint32_t* slots) const {
  releaseZeroedPages(slots, kSlotBytes);
}

bool VisitedIndex::allocate() {
  slots_.reset(static_cast<std::uint32_t*>(allocateZeroedPages(kSlotBytes)));
  slotBits_ = kFirstSlotBits;
  positions_ = 0;
  nextRecord_ = 0;
  return allocated();
}

// Out of order, records 0 .. nextRecord_ - 1 are all the index can rebuild
// from the table, so it takes its full size now, and the new record's probe
// is made again at that size.
void VisitedIndex::addOutOfOrder(const CubeState* table, std::int32_t record) {
  growToFullSize(table);
  insert(table, record);
}

// Each size occupies the front of the block, and the slots beyond the first
// size have never been written, so clearing the first ones empties the full
// size; the records offered so far then go in again in order.
void VisitedIndex::growToFullSize(const CubeState* table) {
  std::memset(slots_.get(), 0, sizeof(std::uint32_t) * slotCount());
  slotBits_ = kSlotBits;
  positions_ = 0;
  for (std::int32_t record = 0; record < nextRecord_; ++record) {
    const Probe found = probe(table, table[record]);
    if (found.record < 0) fill(found, record);
  }
}

}  // namespace vestrel
