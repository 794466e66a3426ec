#pragma once
// Positions, face turns and the cube's symmetries as maps of the pieces'
// stickers.
//
// A sticker place is a slot of kCornerSlots or kEdgeSlots (cube/pieces.h)
// and the index of the sticker in that slot's list: 0 is the reference
// sticker, a corner's others follow clockwise. A piece map sends every
// sticker place to another: the sticker at (i, k) goes to (j, k') where
// source[j] == i and k' = turn[j] + k, or turn[j] - k when the map is
// mirrored (a reflection reverses the corners' clockwise order; an edge has
// two stickers, so the sign means nothing there).
//
// A position is the map from where each piece's stickers belong to where
// they are: source[j] is the home slot of the piece in slot j, turn[j] its
// turn there, exactly what a PieceArrangement says. Applying a face turn to
// a position is composing the turn's map after it, and the turn's own map is
// the position that the turn makes of a solved cube.

#include <array>
#include <cstdint>
#include <optional>

#include "cube/pieces.h"
#include "cube/solvability.h"

namespace vestrel::solve {

struct PieceMap {
  std::array<std::uint8_t, kCornerCount> cornerSource{};
  std::array<std::uint8_t, kCornerCount> cornerTurn{};  // 0..2
  std::array<std::uint8_t, kEdgeCount> edgeSource{};
  std::array<std::uint8_t, kEdgeCount> edgeFlip{};  // 0..1
  bool mirrored = false;

  friend bool operator==(const PieceMap&, const PieceMap&) = default;
};

// Every sticker stays where it is: the solved position.
PieceMap identityMap();

// The position an arrangement describes, when face turns reach it from
// solved: every slot holds a piece once, turns and flips are in range, and
// none of the three sums of cube/solvability.h is broken.
std::optional<PieceMap> positionOf(const PieceArrangement& arrangement);

// First a, then b.
PieceMap then(const PieceMap& a, const PieceMap& b);

PieceMap inverse(const PieceMap& map);

// The map as seen after the symmetry s: it sends s(x) to s(y) wherever map
// sends x to y. That is s undone, then map, then s.
PieceMap conjugate(const PieceMap& map, const PieceMap& s);

// A whole-cube symmetry from where it sends each face (by FaceIndex):
// faceImage[f] is the face f goes to. It must be a rotation or a
// reflection of the cube; mirrored says which.
PieceMap symmetryOf(const std::array<FaceIndex, kFaceCount>& faceImage,
                    bool mirrored);

}  // namespace vestrel::solve
