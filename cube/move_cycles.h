#pragma once
// The sticker permutation of every move, as disjoint 4-cycles: in (a b c d)
// the code at a goes to b, the one at b to c, at c to d and at d to a.
//
// Faces are read from outside: Front, Back, Left and Right with Top up; Top
// from above with Back up; Bottom from below with Front up. Back's column 0
// borders Right, Left's column 0 borders Back, Right's column 0 borders Front.
// Each ring is listed one sticker per face in the order the layer carries
// them: X from Front to Bottom to Back to Top, Y from Front to Left to Back
// to Right, Z from Left to Top to Right to Bottom (clockwise seen from Front).
// Outer layers add the quarter turn of their face: corners, then edges.

#include <array>
#include <cstddef>

#include "cube/cube_state.h"
#include "cube/move_code.h"

namespace vestrel {

using Cycle = std::array<StickerIndex, 4>;

struct MoveCycles {
  std::array<Cycle, 5> cycles;
  int count;  // 3 for a middle layer, 5 for an outer one
};

// Laid out by hand: one move to a comment and two lines.
// clang-format off
inline constexpr std::array<MoveCycles, kMoveCount> kMoveCycles = {{
    // X0: the Left layer; Left turns with it.
    {{{{0, 27, 17, 18}, {3, 30, 14, 21}, {6, 33, 11, 24},
       {36, 38, 44, 42}, {37, 41, 43, 39}}}, 5},
    // X1: the middle layer between Left and Right.
    {{{{1, 28, 16, 19}, {4, 31, 13, 22}, {7, 34, 10, 25}}}, 3},
    // X2: the Right layer; Right turns the other way round as seen from
    // outside, since it faces along the axis.
    {{{{2, 29, 15, 20}, {5, 32, 12, 23}, {8, 35, 9, 26},
       {45, 51, 53, 47}, {46, 48, 52, 50}}}, 5},
    // Y0: the Top layer.
    {{{{0, 36, 9, 45}, {1, 37, 10, 46}, {2, 38, 11, 47},
       {18, 20, 26, 24}, {19, 23, 25, 21}}}, 5},
    // Y1: the middle layer between Top and Bottom.
    {{{{3, 39, 12, 48}, {4, 40, 13, 49}, {5, 41, 14, 50}}}, 3},
    // Y2: the Bottom layer.
    {{{{6, 42, 15, 51}, {7, 43, 16, 52}, {8, 44, 17, 53},
       {27, 33, 35, 29}, {28, 30, 34, 32}}}, 5},
    // Z0: the Back layer, row 0 of Top: column 0 of Left (bottom to top)
    // goes to row 0 of Top (left to right), that to column 2 of Right (top
    // to bottom), that to row 2 of Bottom (right to left) and back to Left.
    {{{{36, 20, 53, 33}, {39, 19, 50, 34}, {42, 18, 47, 35},
       {9, 15, 17, 11}, {10, 12, 16, 14}}}, 5},
    // Z1: the middle layer between Back and Front, row 1 of Top.
    {{{{37, 23, 52, 30}, {40, 22, 49, 31}, {43, 21, 46, 32}}}, 3},
    // Z2: the Front layer, row 2 of Top.
    {{{{38, 26, 51, 27}, {41, 25, 48, 28}, {44, 24, 45, 29},
       {0, 2, 8, 6}, {1, 5, 7, 3}}}, 5},
}};
// clang-format on

// Where the move sends the code found at sticker s.
constexpr StickerIndex moveDestination(MoveCode code, StickerIndex s) {
  const MoveCycles& move = kMoveCycles[code];
  for (std::size_t c = 0; c < static_cast<std::size_t>(move.count); ++c) {
    for (std::size_t i = 0; i < 4; ++i) {
      if (move.cycles[c][i] == s) return move.cycles[c][(i + 1) % 4];
    }
  }
  return s;
}

}  // namespace vestrel
