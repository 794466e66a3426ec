#pragma once
// A solution's face turns written with the fewest of vestrel's nine moves.
//
// vestrel's solved test asks only that every face be one colour, so the
// whole cube may be turned on the way: X0 X1 X2 together turn it a quarter
// about its Left-Right axis and change nothing that test sees (likewise
// Y0 Y1 Y2 and Z0 Z1 Z2). A face turn may then be made by the move of the
// layer where that face now stands, or by the other two layers of its axis
// turned the other way, which turns the whole cube with it; turns of the two
// faces of one axis in a row are made together (L' R is X1 alone). The
// later turns are made where their faces then stand.
//
// The writing is found by a small dynamic programme along the solution
// over the 24 ways the whole cube can stand: for each run of turns on one
// axis, each of the four quarter turns of the whole cube about that axis
// that may go with it, and before it any whole-cube turns on their own (the
// three moves of an axis together). It is the shortest of all writings that
// make the face turns in their order with those means.

#include <cstdint>
#include <span>
#include <vector>

#include "cube/move_code.h"
#include "solve/solver.h"

namespace vestrel::solve {

// The fewest nine moves that make the turns, given as face turn numbers
// (solve/face_turns.h: 3 * face + quarters - 1).
int fewestNineMoveCount(std::span<const std::uint8_t> turns);

// Those moves. Every turn must be a face turn of 1 to 3 quarters.
std::vector<MoveCode> fewestNineMoves(const std::vector<FaceTurn>& turns);

}  // namespace vestrel::solve
