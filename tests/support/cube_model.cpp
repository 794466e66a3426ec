/*
 * Derives every move and piece from the face geometry alone. placeOf turns a sticker number into a
 * cubie position and an outward normal. A move turns both vectors a quarter turn about its axis
 * when the cubie lies in the move's layer, and stickerAtPlace then searches for the sticker number
 * sitting at the new place. The nine move destination tables and the piece lists are each built
 * once, on first call, in function-local statics. afterMove and afterFaceTurn scatter the labels
 * along these destinations.
 */
#include "support/cube_model.h"

#include <algorithm>
#include <map>

namespace vestrel::model {
namespace {

// Three axes times three layers: move m is axis m / 3 and layer m % 3.
constexpr int kMoves = 9;

// Indexed by face, each entry names the faces beyond row 0, row 2, column 0 and column 2. Those
// names fix rowDirection and columnDirection.
constexpr std::array<FaceBorders, kFaceCount> kBorders = {{
    {kTop, kBottom, kLeft, kRight},  // Front
    {kTop, kBottom, kRight, kLeft},  // Back
    {kBack, kFront, kLeft, kRight},  // Top
    {kFront, kBack, kLeft, kRight},  // Bottom
    {kTop, kBottom, kBack, kFront},  // Left
    {kTop, kBottom, kFront, kBack},  // Right
}};

// The first two ring faces fix the axis direction through turnAxis. layerFace and layerIsRow pick
// the line that gives each layer its coordinate.
constexpr std::array<AxisTurn, 3> kAxisTurns = {{
    {{kFront, kBottom, kBack, kTop}, kFront, false},  // X
    {{kFront, kLeft, kBack, kRight}, kFront, true},   // Y
    {{kLeft, kTop, kRight, kBottom}, kTop, true},     // Z
}};

using Destinations =
    std::array<std::array<StickerIndex, kStickerCount>, kMoves>;

const Destinations& destinationTable() {
  // Built by the lambda on the first call, so the table is ready even when a constant built before
  // main asks for it.
  static const Destinations table = [] {
    Destinations all{};
    for (int move = 0; move < kMoves; ++move) {
      const int axis = move / 3;
      for (StickerIndex s = 0; s < kStickerCount; ++s) {
        // A sticker is in the layer when its cubie's coordinate along the axis equals the layer's.
        // For move 0 (X, layer 0), the axis is (1, 0, 0) and column 0 of Front lies at x = -1, so
        // the cubies with x = -1 turn.
        const bool inLayer = dot(turnAxis(axis), placeOf(s).position) ==
                             layerCoordinate(axis, move % 3);
        // Cubies outside the layer keep their stickers. Those inside go where a whole-cube quarter
        // turn would take them, since the layer turns the same way.
        all[move][s] = inLayer ? wholeCubeDestination(axis, s) : s;
      }
    }
    return all;
  }();
  return table;
}

// A corner's stickers from the lowest number on, clockwise seen from outside:
// seen from the tip of the position vector, a turn from normal a to normal b
// is clockwise when (a x b) . position < 0.
void orderClockwise(Piece& corner) {
  std::vector<StickerIndex>& s = corner.stickers;
  // Sorting puts the lowest sticker number first, as Piece requires.
  std::sort(s.begin(), s.end());
  const Vec a = placeOf(s[0]).normal;
  const Vec b = placeOf(s[1]).normal;
  // Swapping the last two stickers reverses the cycle, so afterwards the step from s[0] to s[1] is
  // clockwise by the rule above.
  if (dot(cross(a, b), corner.position) > 0) std::swap(s[1], s[2]);
}

struct PieceLists {
  std::vector<Piece> all, corners, edges;
};

const PieceLists& pieceLists() {
  static const PieceLists lists = [] {
    // std::map orders positions by Vec's defaulted <=>, x first, then y, then z, which is the
    // order of every list. Each cubie's stickers gather in increasing number.
    std::map<Vec, std::vector<StickerIndex>> byPosition;
    for (StickerIndex s = 0; s < kStickerCount; ++s) {
      byPosition[placeOf(s).position].push_back(s);
    }
    PieceLists made;
    for (const auto& [position, stickers] : byPosition) {
      Piece piece{position, stickers};
      // The corner is reordered before any list takes its copy, so the ordered corner is also the
      // one in all.
      if (piece.stickers.size() == 3) orderClockwise(piece);
      if (piece.stickers.size() == 3) made.corners.push_back(piece);
      // Centres have one sticker and go into all only, giving 8 + 12 + 6 = 26 pieces there.
      if (piece.stickers.size() == 2) made.edges.push_back(piece);
      made.all.push_back(piece);
    }
    return made;
  }();
  return lists;
}

}  // namespace

Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator*(int k, Vec v) { return {k * v.x, k * v.y, k * v.z}; }
Vec operator-(Vec v) { return -1 * v; }
int dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec cross(Vec a, Vec b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

Vec outwardNormal(FaceIndex face) {
  static constexpr std::array<Vec, kFaceCount> kNormals = {{
      {0, 0, 1},   // Front
      {0, 0, -1},  // Back
      {0, 1, 0},   // Top
      {0, -1, 0},  // Bottom
      {-1, 0, 0},  // Left
      {1, 0, 0},   // Right
  }};
  return kNormals[face];
}

FaceBorders bordersOf(FaceIndex face) { return kBorders[face]; }

Vec rowDirection(FaceIndex face) {
  // Rows run away from the face beyond row 0, against its normal. For Front that face is Top, so
  // rows run down, (0, -1, 0).
  return -outwardNormal(kBorders[face].beyondRow0);
}

Vec columnDirection(FaceIndex face) {
  return -outwardNormal(kBorders[face].beyondColumn0);
}

StickerIndex stickerOf(FaceIndex face, int row, int column) {
  return kStickersPerFace * face + 3 * row + column;
}

StickerPlace placeOf(StickerIndex s) {
  const FaceIndex face = s / kStickersPerFace;
  const int row = (s % kStickersPerFace) / 3;
  const int column = s % 3;
  const Vec normal = outwardNormal(face);
  // The face's centre plus one step per row and column off the middle. Sticker 0, Front row 0
  // column 0, gives (0, 0, 1) + (-1)(0, -1, 0) + (-1)(1, 0, 0) = (-1, 1, 1).
  return {normal + (row - 1) * rowDirection(face) +
              (column - 1) * columnDirection(face),
          normal};
}

StickerIndex stickerAtPlace(const StickerPlace& place) {
  // Linear search over the 54 stickers. A place whose normal does not point out of a face of its
  // cubie matches none and gives -1.
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    if (placeOf(s) == place) return s;
  }
  return -1;
}

AxisTurn axisTurn(int axis) { return kAxisTurns[axis]; }

Vec turnAxis(int axis) {
  const AxisTurn& turn = kAxisTurns[axis];
  // For Z this is (-1, 0, 0) x (0, 1, 0) = (0, 0, -1).
  return cross(outwardNormal(turn.ring[0]), outwardNormal(turn.ring[1]));
}

Vec quarterTurn(int axis, Vec v) {
  const Vec a = turnAxis(axis);
  // The turn about a unit axis at 90 degrees, where the cosine term vanishes. For X, with axis (1,
  // 0, 0), Front's normal (0, 0, 1) goes to (0, -1, 0), Bottom's, the second ring face.
  return dot(a, v) * a + cross(a, v);
}

int layerCoordinate(int axis, int layer) {
  const AxisTurn& turn = kAxisTurns[axis];
  // The middle sticker of row or column l of layerFace lies in layer l, so its coordinate along
  // the axis is the layer's.
  const StickerIndex onLayer = turn.layerIsRow
                                   ? stickerOf(turn.layerFace, layer, 1)
                                   : stickerOf(turn.layerFace, 1, layer);
  return dot(turnAxis(axis), placeOf(onLayer).position);
}

StickerIndex wholeCubeDestination(int axis, StickerIndex s) {
  const StickerPlace from = placeOf(s);
  // Both the cubie and the normal turn; the sticker found at the turned place is the destination.
  return stickerAtPlace(
      {quarterTurn(axis, from.position), quarterTurn(axis, from.normal)});
}

StickerIndex destination(int move, StickerIndex s) {
  return destinationTable()[move][s];
}

StickerIndex faceTurnDestination(FaceIndex face, StickerIndex s) {
  const Vec n = outwardNormal(face);
  const StickerPlace from = placeOf(s);
  // Only stickers on cubies of the face's layer, those at coordinate 1 along its normal, move.
  if (dot(from.position, n) != 1) return s;
  // Clockwise seen from outside, looking along -n, is a quarter turn the
  // other way about n: v -> (n.v) n + v x n.
  const auto turned = [n](Vec v) { return dot(n, v) * n + cross(v, n); };
  return stickerAtPlace({turned(from.position), turned(from.normal)});
}

const std::vector<Piece>& corners() { return pieceLists().corners; }
const std::vector<Piece>& edges() { return pieceLists().edges; }
const std::vector<Piece>& pieces() { return pieceLists().all; }

Stickers afterMove(const Stickers& stickers, int move) {
  // to[s] is where sticker s goes, so each label is written forward to its destination slot.
  const auto& to = destinationTable()[move];
  Stickers next{};
  for (StickerIndex s = 0; s < kStickerCount; ++s) next[to[s]] = stickers[s];
  return next;
}

Stickers afterMoves(Stickers stickers, const std::vector<int>& moves) {
  // Moves apply in order, moves[0] first.
  for (const int move : moves) stickers = afterMove(stickers, move);
  return stickers;
}

Stickers afterFaceTurn(const Stickers& stickers, FaceIndex face, int quarters) {
  Stickers turned = stickers;
  // A quarters value of 0 or less returns the stickers unchanged.
  for (int q = 0; q < quarters; ++q) {
    // Each quarter reads from a copy taken before it, so no read sees a label already moved in the
    // same quarter.
    const Stickers before = turned;
    for (StickerIndex s = 0; s < kStickerCount; ++s) {
      turned[faceTurnDestination(face, s)] = before[s];
    }
  }
  return turned;
}

}  // namespace vestrel::model
