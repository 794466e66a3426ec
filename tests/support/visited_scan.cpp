/*
 * Tests linearly whether position's raw bytes match any of the first storedCount records; a
 * storedCount of zero or less finds nothing.
 */
#include "support/visited_scan.h"

#include <cstring>

namespace vestrel {

bool heldBefore(const CubeState* table, std::int32_t storedCount,
                const CubeState& position) {
  for (std::int32_t i = 0; i < storedCount; ++i) {
    if (std::memcmp(table[i].bytes.data(), position.bytes.data(),
                    kRecordBytes) == 0) {
      return true;
    }
  }
  return false;
}

}  // namespace vestrel
