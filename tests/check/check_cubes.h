#pragma once
// Cubes for the checker's tests, beyond those of tests/support: a cube in
// other colours, and a random pick from a list.

#include <random>
#include <vector>

#include "support/cube_builders.h"
#include "support/cube_model.h"

namespace vestrel::check::testing {

using model::Stickers;

// Colour c replaced by relabel[c - 1] everywhere.
Stickers relabelled(const Stickers& stickers, const cubes::Scheme& relabel);

// A random element of a list.
template <typename T>
const T& pick(std::mt19937& rng, const std::vector<T>& list) {
  return list[std::uniform_int_distribution<std::size_t>(0,
                                                         list.size() - 1)(rng)];
}

}  // namespace vestrel::check::testing
