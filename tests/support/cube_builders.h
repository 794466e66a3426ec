#pragma once
// Positions and stickers that tests and benchmarks build again and again,
// each built once here.

#include <array>
#include <random>
#include <vector>

#include "cube/colours.h"
#include "cube/cube_state.h"
#include "support/cube_model.h"

namespace vestrel::cubes {

// Colour code of each face, in face order.
using Scheme = std::array<ColourCode, kFaceCount>;

// Front 1, Back 2, Top 3, Bottom 4, Left 5, Right 6.
inline constexpr Scheme kFaceOrderScheme = {1, 2, 3, 4, 5, 6};

// One of the 720 ways to give the six faces the six colours, each as likely.
Scheme randomScheme(std::mt19937& rng);

// The record of 54 sticker codes (0..15), packed by setSticker.
CubeState positionFromStickers(const model::Stickers& stickers);
// The 54 codes of a record.
model::Stickers stickersOf(const CubeState& record);

// Every face in its scheme colour.
model::Stickers solvedStickers(const Scheme& scheme = kFaceOrderScheme);
CubeState solvedPosition(const Scheme& scheme = kFaceOrderScheme);
// Every sticker one code.
CubeState uniformPosition(ColourCode code);
// Every sticker a random code 1..6.
CubeState randomPosition(std::mt19937& rng);
// The six-colour solved record after the moves, turned by the cube model.
CubeState solvedAfter(const std::vector<int>& moves);

// Colour c replaced by relabel[c - 1] everywhere: the same cube in other
// colours.
model::Stickers relabelled(const model::Stickers& stickers,
                           const Scheme& relabel);

// count random moves (codes 0..8).
std::vector<int> randomMoves(std::mt19937& rng, int count);

// A real cube: solved in a random scheme, then turned by 20 to 60 random
// moves of the cube model (so its centres are turned too).
model::Stickers randomRealCube(std::mt19937& rng);

}  // namespace vestrel::cubes
