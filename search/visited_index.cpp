#include "search/visited_index.h"

#include <cstdlib>
#include <cstring>

namespace vestrel {

void VisitedIndex::FreeDeleter::operator()(std::uint32_t* p) const {
  std::free(p);
}

bool VisitedIndex::allocate() {
  slots_.reset(static_cast<std::uint32_t*>(
      std::calloc(kSlotCount, sizeof(std::uint32_t))));
  return allocated();
}

std::uint64_t VisitedIndex::hashOf(const CubeState& state) {
  std::uint64_t w[4] = {0, 0, 0, 0};
  std::memcpy(w, state.bytes.data(), kRecordBytes);
  std::uint64_t h = w[0] * 0x9E3779B97F4A7C15ull;
  h = (h ^ (h >> 32) ^ w[1]) * 0xC2B2AE3D27D4EB4Full;
  h = (h ^ (h >> 29) ^ w[2]) * 0x165667B19E3779F9ull;
  h = (h ^ (h >> 32) ^ w[3]) * 0xD6E8FEB86659FD93ull;
  return h ^ (h >> 32);
}

std::uint32_t VisitedIndex::tagOf(std::uint64_t hash) {
  const auto tag = static_cast<std::uint32_t>(hash & 0xFFF);
  return tag == 0 ? 1 : tag;
}

std::uint32_t VisitedIndex::firstSlotOf(std::uint64_t hash) {
  return static_cast<std::uint32_t>(hash >> (64 - kSlotBits));
}

std::int32_t VisitedIndex::find(const CubeState* table,
                                const CubeState& state) const {
  const std::uint64_t hash = hashOf(state);
  const std::uint32_t tag = tagOf(hash) << kRecordBits;
  for (std::uint32_t slot = firstSlotOf(hash);; slot = (slot + 1) & (kSlotCount - 1)) {
    const std::uint32_t entry = slots_[slot];
    if (entry == 0) return -1;
    if ((entry & ~kRecordMask) == tag) {
      const auto record = static_cast<std::int32_t>(entry & kRecordMask);
      if (sameRecord(table[record], state)) return record;
    }
  }
}

void VisitedIndex::insert(const CubeState* table, std::int32_t record) {
  const CubeState& state = table[record];
  const std::uint64_t hash = hashOf(state);
  const std::uint32_t tag = tagOf(hash) << kRecordBits;
  for (std::uint32_t slot = firstSlotOf(hash);; slot = (slot + 1) & (kSlotCount - 1)) {
    const std::uint32_t entry = slots_[slot];
    if (entry == 0) {
      slots_[slot] = tag | static_cast<std::uint32_t>(record);
      return;
    }
    if ((entry & ~kRecordMask) == tag &&
        sameRecord(table[entry & kRecordMask], state)) {
      return;
    }
  }
}

}  // namespace vestrel
