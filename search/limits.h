#pragma once
// Sizes of the search's two blocks and its limit.

#include <cstddef>
#include <cstdint>

#include "cube/cube_state.h"

namespace vestrel {

inline constexpr std::int32_t kStateRecords = 0x100000;  // 1,048,576
inline constexpr std::size_t kStateTableBytes =
    static_cast<std::size_t>(kStateRecords) * kRecordBytes;  // 28 MiB
// The search stores a position only while stateCount is below this, the
// index of the table's last record, so no store goes past the block.
inline constexpr std::int32_t kStateLimit = kStateRecords - 1;
inline constexpr std::size_t kPathBytes = 0x100000;  // one MoveCode a slot

static_assert(kStateTableBytes == 0x1C00000);

}  // namespace vestrel
