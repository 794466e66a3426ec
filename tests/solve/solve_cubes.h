#pragma once
// Cubes for vestrel-solve's tests, built with the three-dimensional model of
// tests/support (face turns from the faces' geometry, mirror images) rather
// than with the program's own moves, and the replay that every solution a
// test sees must pass.

#include <optional>
#include <random>
#include <string_view>
#include <vector>

#include "cube/cube_state.h"
#include "cube/move_code.h"
#include "solve/solver.h"
#include "support/cube_model.h"

namespace vestrel::solve::testing {

using model::Stickers;

// The model's face for a face of the notation.
FaceIndex modelFace(Face face);

// The stickers after the face turns, turned by the model.
Stickers afterFaceTurns(Stickers stickers, const std::vector<FaceTurn>& turns);

// count random face turns, no two in a row on one face.
std::vector<FaceTurn> randomFaceTurns(std::mt19937& rng, int count);

// The turns that undo these: each one reversed, last first.
std::vector<FaceTurn> inverse(const std::vector<FaceTurn>& turns);

// The cube seen in a mirror held against its Left face: every sticker goes
// to its place reflected through the plane between Left and Right.
Stickers mirrored(const Stickers& stickers);

// The solved cube with every edge flipped in place.
Stickers superflip(const Stickers& solved);

// A random real cube: a solved cube in a random colour scheme, turned by
// random layer moves (so its centres are turned too), mirrored when asked.
Stickers randomRealCube(std::mt19937& rng, bool mirror);

// "X0 Y2 Z2" as move codes; nothing when a word is not a move name.
std::optional<std::vector<MoveCode>> parseNineMoves(std::string_view line);

// True when applyMove, making the moves in order on the record, leaves
// every face one colour.
bool replaySolves(CubeState record, const std::vector<MoveCode>& moves);

}  // namespace vestrel::solve::testing
