#pragma once
// The size of the table, the search's limit and the size of its path.

#include <cstddef>
#include <cstdint>

namespace vestrel {

// Records in the table (28 MiB of them): record 0, the start, and
// room for 1,048,575 stored positions.
inline constexpr std::int32_t kTableRecords = 0x100000;
// The search stores a position only while storedCount is below this, the
// number of the table's last record, so no store goes past the table.
inline constexpr std::int32_t kTableLimit = kTableRecords - 1;
// Path slots, one MoveCode each: one per expanded node, and every expanded
// node has stored a record first, so there are never more than kTableLimit.
inline constexpr std::size_t kPathBytes =
    static_cast<std::size_t>(kTableRecords);
static_assert(kPathBytes >= static_cast<std::size_t>(kTableLimit),
              "one path slot for every record the search can store");

}  // namespace vestrel
