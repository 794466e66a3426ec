#include "search/search_memory.h"

namespace vestrel {

bool SearchMemory::allocate(bool framesAfterPath) {
  table = allocateZeroedBlock<CubeState>(kStateRecords);
  if (!table) return false;
  constexpr std::size_t kOpenRecordBytes = sizeof(std::int32_t) * kStateRecords;
  static_assert(kPathBytes % alignof(std::int32_t) == 0);
  if (framesAfterPath) {
    path = allocateZeroedBlock<MoveCode>(kPathBytes + kOpenRecordBytes);
    if (!path) return false;
    openRecords = reinterpret_cast<std::int32_t*>(path.get() + kPathBytes);
  } else {
    path = allocateZeroedBlock<MoveCode>(kPathBytes);
    separateOpenRecords = allocateZeroedBlock<std::int32_t>(kStateRecords);
    if (!path || !separateOpenRecords) return false;
    openRecords = separateOpenRecords.get();
  }
  return index.allocate();
}

}  // namespace vestrel
