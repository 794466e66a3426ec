#pragma once
// Cube records that tests and benchmarks build again and again.

#include <array>
#include <random>
#include <vector>

#include "cube/colours.h"
#include "cube/cube_state.h"
#include "support/cube_model.h"

namespace vestrel::cubes {

// The record of 54 sticker codes (0..15), packed by setSticker.
CubeState recordOf(const model::Stickers& stickers);
// The 54 codes of a record.
model::Stickers stickersOf(const CubeState& record);

// Face f shows faceCodes[f] on all nine stickers.
CubeState solvedRecord(const std::array<ColourCode, kFaceCount>& faceCodes);
// Front 1, Back 2, Top 3, Bottom 4, Left 5, Right 6.
CubeState solvedRecord();
model::Stickers solvedStickers();
// Every sticker one code.
CubeState uniformRecord(ColourCode code);
// Every sticker a random code 1..6.
CubeState randomRecord(std::mt19937& rng);
// The six-colour solved record after the moves, turned by the cube model.
CubeState solvedAfter(const std::vector<int>& moves);

}  // namespace vestrel::cubes
