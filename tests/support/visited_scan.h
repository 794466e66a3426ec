#pragma once
// The visited test in its plainest form: a scan over the table.

#include <cstdint>

#include "cube/cube_state.h"

namespace vestrel {

// True when one of table[0 .. storedCount - 1] equals position in all 28 bytes.
bool heldBefore(const CubeState* table, std::int32_t storedCount,
                const CubeState& position);

}  // namespace vestrel
