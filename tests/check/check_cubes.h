#pragma once
// Cubes for the checker's tests, built with the three-dimensional model of
// tests/support rather than with the program's own moves.

#include <array>
#include <random>
#include <vector>

#include "cube/colours.h"
#include "cube/cube_state.h"
#include "support/cube_model.h"

namespace vestrel::check::testing {

using model::Stickers;

// Colour code of each face, in face order.
using Scheme = std::array<ColourCode, kFaceCount>;

CubeState recordOf(const Stickers& stickers);

// Every face in its scheme colour.
Stickers solvedWith(const Scheme& scheme);

// One of the 720 ways to give the six faces the six colours.
Scheme randomScheme(std::mt19937& rng);

std::vector<int> randomMoves(std::mt19937& rng, int count);

// A solved cube in a random scheme, turned by 20 to 60 random moves.
Stickers randomRealCube(std::mt19937& rng);

// Colour c replaced by relabel[c - 1] everywhere.
Stickers relabelled(const Stickers& stickers, const Scheme& relabel);

// A random element of a list.
template <typename T>
const T& pick(std::mt19937& rng, const std::vector<T>& list) {
  return list[std::uniform_int_distribution<std::size_t>(0,
                                                         list.size() - 1)(rng)];
}

}  // namespace vestrel::check::testing
