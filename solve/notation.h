#pragma once
// The two ways vestrel-solve writes a solution: face turns in the usual
// notation, and vestrel's nine moves, one per quarter turn.
//
// Face turns: U D F B L R for Top, Bottom, Front, Back, Left, Right, each a
// quarter turn clockwise as seen looking at that face; ' after the letter
// for a counter turn, 2 for a half turn.
//
// vestrel's moves, each face turn as its face's outer-layer move repeated,
// one per quarter turn in that move's own direction (solve/face_turns.h):
// R' is X2 once, R is X2 three times. The unit tests hold each of the
// eighteen face turns, so translated, against the three-dimensional model.

#include <string>
#include <vector>

#include "cube/move_code.h"
#include "solve/solver.h"

namespace vestrel::solve {

// "U", "R'", "F2"; a turn whose quarters are not 1, 2 or 3 reads "?".
std::string faceTurnText(const FaceTurn& turn);

// The turns separated by single spaces; "" for none.
std::string faceTurnsText(const std::vector<FaceTurn>& turns);

// The solution in vestrel's moves: each face turn as its face's move, once
// per quarter turn in that move's own direction. Every turn must be a face
// turn of 1 to 3 quarters.
std::vector<MoveCode> nineMovesOf(const std::vector<FaceTurn>& turns);

// The move names separated by single spaces: "X2 X2 Y0"; "" for none.
std::string nineMovesText(const std::vector<MoveCode>& moves);

}  // namespace vestrel::solve
