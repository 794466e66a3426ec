#include "search/visited_index.h"

#include <cstring>

#include "search/search_context.h"

namespace vestrel {

namespace {

constexpr std::size_t kSlotBytes = VisitedIndex::kSlotCount * sizeof(std::uint32_t);

// The three whole 8-byte words and the last four bytes of a record, each
// read from its own bytes (see applyMove for why not through a buffer).
std::uint64_t wordAt(const CubeState& state, int word) {
  std::uint64_t value;
  std::memcpy(&value, state.bytes.data() + 8 * word, sizeof value);
  return value;
}

std::uint64_t lastWordOf(const CubeState& state) {
  std::uint32_t value;
  std::memcpy(&value, state.bytes.data() + 24, sizeof value);
  return value;
}

}  // namespace

void VisitedIndex::FreeSlots::operator()(std::uint32_t* slots) const {
  releaseZeroedPages(slots, kSlotBytes);
}

bool VisitedIndex::allocate() {
  slots_.reset(static_cast<std::uint32_t*>(allocateZeroedPages(kSlotBytes)));
  return allocated();
}

std::uint64_t VisitedIndex::hashOf(const CubeState& state) {
  std::uint64_t h = wordAt(state, 0) * 0x9E3779B97F4A7C15ull;
  h = (h ^ (h >> 32) ^ wordAt(state, 1)) * 0xC2B2AE3D27D4EB4Full;
  h = (h ^ (h >> 29) ^ wordAt(state, 2)) * 0x165667B19E3779F9ull;
  h = (h ^ (h >> 32) ^ lastWordOf(state)) * 0xD6E8FEB86659FD93ull;
  return h ^ (h >> 32);
}

std::uint32_t VisitedIndex::tagOf(std::uint64_t hash) {
  const auto tag = static_cast<std::uint32_t>(hash & 0xFFF);
  return tag == 0 ? 1 : tag;
}

std::uint32_t VisitedIndex::firstSlotOf(std::uint64_t hash) {
  return static_cast<std::uint32_t>(hash >> (64 - kSlotBits));
}

VisitedIndex::Probe VisitedIndex::probe(const CubeState* table,
                                        const CubeState& state) const {
  const std::uint64_t hash = hashOf(state);
  const std::uint32_t tag = tagOf(hash) << kRecordBits;
  for (std::uint32_t slot = firstSlotOf(hash);;
       slot = (slot + 1) & (kSlotCount - 1)) {
    const std::uint32_t entry = slots_[slot];
    if (entry == 0) return Probe{-1, slot, tag};
    if ((entry & ~kRecordMask) == tag) {
      const auto record = static_cast<std::int32_t>(entry & kRecordMask);
      if (sameRecord(table[record], state)) return Probe{record, slot, tag};
    }
  }
}

void VisitedIndex::insert(const CubeState* table, std::int32_t record) {
  const Probe found = probe(table, table[record]);
  if (found.record < 0) fill(found, record);
}

}  // namespace vestrel
