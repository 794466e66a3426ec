#pragma once
// A three-dimensional model of the cube, built from the face geometry alone
// and independent of the program's move tables: every sticker is a cubie
// position and an outward normal, and a move turns the cubies of its layer a
// quarter turn. Tests use it as the reference for the moves, for the pieces
// a sticker belongs to and for cubes a number of moves away from another.
//
// Coordinates: the cube's centre is the origin; x runs from Left to Right,
// y from Bottom to Top, z from Back to Front; cubie positions have
// coordinates -1, 0 and 1. Faces are read from outside: Front, Back, Left and
// Right with Top up, Top from above with Back up, Bottom from below with
// Front up. Moves are codes 0..8: axis code / 3 (X, Y, Z), layer code % 3.
//
// Every function may be called before main (tests build cubes in namespace
// scope constants): tables are built on first use.

#include <array>
#include <compare>
#include <vector>

#include "cube/colours.h"
#include "cube/cube_state.h"

namespace vestrel::model {

inline constexpr FaceIndex kFront = 0, kBack = 1, kTop = 2, kBottom = 3,
                           kLeft = 4, kRight = 5;

struct Vec {
  int x = 0, y = 0, z = 0;
  friend bool operator==(const Vec&, const Vec&) = default;
  friend auto operator<=>(const Vec&, const Vec&) = default;
};

Vec operator+(Vec a, Vec b);
Vec operator*(int k, Vec v);
Vec operator-(Vec v);
int dot(Vec a, Vec b);
Vec cross(Vec a, Vec b);

// The unit vector pointing out of a face.
Vec outwardNormal(FaceIndex face);

// Which face lies beyond each edge of a face, the face read from outside.
struct FaceBorders {
  FaceIndex beyondRow0, beyondRow2, beyondColumn0, beyondColumn2;
};
FaceBorders bordersOf(FaceIndex face);

// Rows count away from the face beyond row 0, columns away from the face
// beyond column 0.
Vec rowDirection(FaceIndex face);
Vec columnDirection(FaceIndex face);

// Sticker number 9 * face + 3 * row + column.
StickerIndex stickerOf(FaceIndex face, int row, int column);

// Where a sticker sits: the cubie that carries it and the way it faces.
struct StickerPlace {
  Vec position;
  Vec normal;
  friend bool operator==(const StickerPlace&, const StickerPlace&) = default;
};
StickerPlace placeOf(StickerIndex s);

// The sticker at a place, or -1 when no sticker lies there.
StickerIndex stickerAtPlace(const StickerPlace& place);

// The faces an axis (0 X, 1 Y, 2 Z) carries its ring around, in the order
// it carries them, and the line of which face makes up layer l of the axis.
struct AxisTurn {
  std::array<FaceIndex, 4> ring;
  FaceIndex layerFace;
  bool layerIsRow;  // layer l holds row l of layerFace, else its column l
};
AxisTurn axisTurn(int axis);

// The unit axis about which a quarter turn v -> (a.v) a + a x v carries the
// first ring face onto the second.
Vec turnAxis(int axis);
Vec quarterTurn(int axis, Vec v);

// The coordinate along the axis of the cubies of layer l.
int layerCoordinate(int axis, int layer);

// Where turning the whole cube a quarter turn about an axis takes sticker s.
StickerIndex wholeCubeDestination(int axis, StickerIndex s);

// Where the quarter turn of a move's layer takes sticker s.
StickerIndex destination(int move, StickerIndex s);

// Where turning the layer next to a face a quarter turn clockwise, as seen
// looking at that face from outside, takes sticker s: the face turns U, D,
// F, B, L and R of the usual notation, found from the face's outward normal
// alone and not from the moves.
StickerIndex faceTurnDestination(FaceIndex face, StickerIndex s);

// The stickers of one cubie. A corner lists its three stickers starting with
// the lowest sticker number and going clockwise as seen from outside the
// corner; an edge lists its two in increasing order.
struct Piece {
  Vec position;
  std::vector<StickerIndex> stickers;
};
// The 8 corners and the 12 edges, each ordered by position.
const std::vector<Piece>& corners();
const std::vector<Piece>& edges();
// All 26 cubies that carry stickers (corners, edges and the six centres),
// ordered by position.
const std::vector<Piece>& pieces();

// Colour codes (or any labels) of the 54 stickers, in sticker order.
using Stickers = std::array<int, kStickerCount>;

// The stickers after one move, and after the moves applied in order.
Stickers afterMove(const Stickers& stickers, int move);
Stickers afterMoves(Stickers stickers, const std::vector<int>& moves);

// The stickers after the face's layer is turned by quarters clockwise
// quarter turns (1, 2 or 3).
Stickers afterFaceTurn(const Stickers& stickers, FaceIndex face, int quarters);

}  // namespace vestrel::model
