#pragma once
// Faults put into a cube by hand with the three-dimensional model's own
// geometry (tests/support/cube_model.h), not with the program's slot tables:
// a corner turned in place, an edge flipped, two pieces swapped. Each breaks
// exactly one of the three sums that every move keeps.

#include <random>
#include <utility>
#include <vector>

#include "support/cube_model.h"

namespace vestrel::faults {

// A random element of a list.
template <typename T>
const T& pick(std::mt19937& rng, const std::vector<T>& list) {
  return list[std::uniform_int_distribution<std::size_t>(0,
                                                         list.size() - 1)(rng)];
}

// Two different pieces from a list.
std::pair<model::Piece, model::Piece> twoOf(
    std::mt19937& rng, const std::vector<model::Piece>& list);

// The sticker by which the theory of the cube measures a piece's turn: the
// one facing up or down, else the one facing front or back (its index in
// piece.stickers).
std::size_t referenceOf(const model::Piece& piece);

// Turns a corner in place by thirds of a turn clockwise seen from outside:
// the model lists its stickers clockwise, so each colour moves on one place.
void turnCorner(model::Stickers& cube, const model::Piece& corner, int thirds);

void flipEdge(model::Stickers& cube, const model::Piece& edge);

// Exchanges two pieces of one kind, each put into the other's place with its
// reference colour on the place's reference sticker and its other colours
// following round in the same direction: a swap that turns no piece.
void swapPieces(model::Stickers& cube, const model::Piece& a,
                const model::Piece& b);

}  // namespace vestrel::faults
