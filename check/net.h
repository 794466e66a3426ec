#pragma once
// The cube drawn as an unfolded net: Top above Front; Left, Front, Right and
// Back in a row; Bottom below Front. Each face is drawn as it is read from
// the file, rows top to bottom and columns left to right, so that a sticker
// is found at the row and column it has in the file: Front, Back, Left and
// Right seen with Top up, Top seen from above with Back at the top, Bottom
// seen from below with Front at the top. In the cross, Top's last row meets
// Front's first and Bottom's first row meets Front's last.

#include <ostream>

#include "cube/cube_state.h"

namespace vestrel::check {

enum class Colouring {
  kPlain,  // two-letter codes only
  kAnsi,   // each code on a block of its colour (ANSI SGR escape codes)
};

// Draws the stickers 0..filled-1 of cube; later ones, which the file did not
// give, as "..".
void drawNet(std::ostream& out, const CubeState& cube, int filled,
             Colouring colouring);

}  // namespace vestrel::check
