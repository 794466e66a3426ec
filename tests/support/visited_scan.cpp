#include "support/visited_scan.h"

#include <cstring>

namespace vestrel {

bool heldBefore(const CubeState* table, std::int32_t stateCount,
                const CubeState& state) {
  for (std::int32_t i = 0; i < stateCount; ++i) {
    if (std::memcmp(table[i].bytes.data(), state.bytes.data(), kRecordBytes) ==
        0) {
      return true;
    }
  }
  return false;
}

}  // namespace vestrel
