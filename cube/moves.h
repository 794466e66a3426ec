#pragma once
// Applying a move to a packed record, in place.

#include "cube/cube_state.h"
#include "cube/move_code.h"

namespace vestrel {

// Moves the stickers of position as the move's cycles say. Byte 27 stays 0 and
// the count of every code is unchanged. code must be 0..8.
void applyMove(CubeState& position, MoveCode code);

}  // namespace vestrel
