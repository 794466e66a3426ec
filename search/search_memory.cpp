/*
 * Allocates one search's zero-filled blocks in turn, stopping at the first that cannot be had.
 */
#include "search/search_memory.h"

namespace vestrel {

bool SearchMemory::allocate() {
  table = allocateZeroedBlock<CubeState>(kTableRecords);
  if (!table) return false;
  constexpr std::size_t kOpenRecordBytes = sizeof(std::int32_t) * kTableRecords;
  // The open-record numbers start kPathBytes into the block, so that offset must suit int32_t
  // alignment.
  static_assert(kPathBytes % alignof(std::int32_t) == 0);
  path = allocateZeroedBlock<MoveCode>(kPathBytes + kOpenRecordBytes);
  if (!path) return false;
  openRecords = reinterpret_cast<std::int32_t*>(path.get() + kPathBytes);
  return index.allocate();
}

}  // namespace vestrel
