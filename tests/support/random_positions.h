#pragma once
// Positions for the solver's tests and benchmark: uniformly random ones
// that face turns reach, and the stickers of any arrangement in any colour
// scheme.

#include <array>
#include <random>

#include "cube/colours.h"
#include "cube/cube_analysis.h"
#include "support/cube_builders.h"
#include "support/cube_model.h"

namespace vestrel::positions {

// One of the 43,252,003,274,489,856,000 positions, each as likely: the
// pieces in random order and random turns, with the last corner's turn,
// the last edge's flip and the parity of the edges' order set so that the
// position can be solved.
PieceArrangement randomArrangement(std::mt19937& rng);

// The stickers that show the arrangement, each face's centre in its scheme
// colour: a piece's sticker k of its home slot is on the slot's sticker
// k + turn (cube/cube_analysis.h).
model::Stickers stickersOf(const PieceArrangement& arrangement,
                           const cubes::Scheme& scheme);

}  // namespace vestrel::positions
