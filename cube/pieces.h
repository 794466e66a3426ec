#pragma once
// The 8 corners and 12 edges of the cube, each as the stickers it carries.
//
// A corner lists its three stickers clockwise as seen from outside the cube,
// looking straight at the corner. Every group starts with its sticker on Top
// or Bottom, or, for the four edges that touch neither, with the one on Front
// or Back: the first sticker is the piece's reference, the one by which a
// corner's turn in place and an edge's flip are measured. The tables list the
// places on the cube (slots); which piece sits in a slot is read from the
// colours of its stickers.

#include <array>

#include "cube/colours.h"
#include "cube/cube_state.h"

namespace vestrel {

inline constexpr int kCornerCount = 8;
inline constexpr int kEdgeCount = 12;

using CornerSlot = std::array<StickerIndex, 3>;
using EdgeSlot = std::array<StickerIndex, 2>;

// Top's four corners, then Bottom's, each face's in sticker order.
inline constexpr std::array<CornerSlot, kCornerCount> kCornerSlots = {{
    {18, 36, 11},  // Top row 0 column 0, Left, Back
    {20, 9, 47},   // Top row 0 column 2, Back, Right
    {24, 0, 38},   // Top row 2 column 0, Front, Left
    {26, 45, 2},   // Top row 2 column 2, Right, Front
    {27, 44, 6},   // Bottom row 0 column 0, Left, Front
    {29, 8, 51},   // Bottom row 0 column 2, Front, Right
    {33, 17, 42},  // Bottom row 2 column 0, Back, Left
    {35, 53, 15},  // Bottom row 2 column 2, Right, Back
}};

// Top's four edges, Bottom's, then the two of Front and the two of Back that
// lie between Top and Bottom.
// Laid out by hand: one face's edges to a line.
// clang-format off
inline constexpr std::array<EdgeSlot, kEdgeCount> kEdgeSlots = {{
    {19, 10}, {21, 37}, {23, 46}, {25, 1},   // Top: Back, Left, Right, Front
    {28, 7},  {30, 43}, {32, 52}, {34, 16},  // Bottom: Front, Left, Right, Back
    {3, 41},  {5, 48},                       // Front: Left, Right
    {12, 50}, {14, 39},                      // Back: Right, Left
}};
// clang-format on

constexpr FaceIndex faceOfSticker(StickerIndex s) {
  return s / kStickersPerFace;
}

// The sticker in the middle of a face, which no move takes off its face's
// place in the ring of faces.
constexpr StickerIndex centreOf(FaceIndex face) {
  return kStickersPerFace * face + 4;
}

// Faces come in opposite pairs in file order: Front and Back, Top and
// Bottom, Left and Right.
constexpr FaceIndex oppositeFace(FaceIndex face) { return face ^ 1; }

// The slot whose stickers lie on exactly these faces, in any order, or -1
// when no corner or edge touches them all (a face repeated, or two opposite).
int cornerSlotOnFaces(const std::array<FaceIndex, 3>& faces);
int edgeSlotOnFaces(const std::array<FaceIndex, 2>& faces);

}  // namespace vestrel
