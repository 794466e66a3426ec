// The nine moves checked against a three-dimensional model of the cube built
// here from the face geometry alone: every sticker is a cubie position and an
// outward normal, and a move turns the cubies of its layer a quarter turn.

#include "cube/moves.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cube/colours.h"
#include "cube/cube_state.h"
#include "cube/move_code.h"

namespace vestrel {
namespace {

// ------------------------------------------------------------ the 3D model

constexpr FaceIndex kFront = 0, kBack = 1, kTop = 2, kBottom = 3, kLeft = 4,
                    kRight = 5;

struct Vec {
  int x = 0, y = 0, z = 0;
  friend bool operator==(const Vec&, const Vec&) = default;
  friend auto operator<=>(const Vec&, const Vec&) = default;
};

Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator*(int k, Vec v) { return {k * v.x, k * v.y, k * v.z}; }
Vec operator-(Vec v) { return -1 * v; }
int dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec cross(Vec a, Vec b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The cube's centre is the origin; x runs from Left to Right, y from Bottom
// to Top, z from Back to Front. Cubie positions have coordinates -1, 0, 1.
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

// Which face lies beyond each edge of each face, each face read from outside:
// Front, Back, Left and Right with Top up, Top from above with Back up,
// Bottom from below with Front up.
struct FaceBorders {
  FaceIndex beyondRow0, beyondRow2, beyondColumn0, beyondColumn2;
};

constexpr std::array<FaceBorders, kFaceCount> kBorders = {{
    {kTop, kBottom, kLeft, kRight},   // Front
    {kTop, kBottom, kRight, kLeft},   // Back
    {kBack, kFront, kLeft, kRight},   // Top
    {kFront, kBack, kLeft, kRight},   // Bottom
    {kTop, kBottom, kBack, kFront},   // Left
    {kTop, kBottom, kFront, kBack},   // Right
}};

// Rows count away from the face beyond row 0, columns away from the face
// beyond column 0.
Vec rowDirection(FaceIndex face) {
  return -outwardNormal(kBorders[face].beyondRow0);
}
Vec columnDirection(FaceIndex face) {
  return -outwardNormal(kBorders[face].beyondColumn0);
}

StickerIndex stickerOf(FaceIndex face, int row, int column) {
  return kStickersPerFace * face + 3 * row + column;
}

struct Sticker3d {
  Vec position;  // the cubie that carries the sticker
  Vec normal;    // the direction the sticker faces
  friend bool operator==(const Sticker3d&, const Sticker3d&) = default;
};

Sticker3d placeOf(StickerIndex s) {
  const FaceIndex face = s / kStickersPerFace;
  const int row = (s % kStickersPerFace) / 3;
  const int column = s % 3;
  const Vec normal = outwardNormal(face);
  return {normal + (row - 1) * rowDirection(face) +
              (column - 1) * columnDirection(face),
          normal};
}

// The sticker at a place, or -1 when no sticker lies there.
StickerIndex stickerAtPlace(const Sticker3d& place) {
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    if (placeOf(s) == place) return s;
  }
  return -1;
}

// The faces an axis carries its ring around, in the order it carries them,
// and the line of which face makes up layer l of the axis.
struct AxisTurn {
  std::array<FaceIndex, 4> ring;
  FaceIndex layerFace;
  bool layerIsRow;  // layer l holds row l of layerFace, else its column l
};

constexpr std::array<AxisTurn, 3> kAxisTurns = {{
    {{kFront, kBottom, kBack, kTop}, kFront, false},  // X
    {{kFront, kLeft, kBack, kRight}, kFront, true},   // Y
    {{kLeft, kTop, kRight, kBottom}, kTop, true},     // Z
}};

// A quarter turn about a unit axis a sends v to (a.v) a + a x v; the axis is
// chosen so that this carries the first ring face onto the second.
Vec turnAxis(int axis) {
  const AxisTurn& turn = kAxisTurns[axis];
  return cross(outwardNormal(turn.ring[0]), outwardNormal(turn.ring[1]));
}

Vec quarterTurn(int axis, Vec v) {
  const Vec a = turnAxis(axis);
  return dot(a, v) * a + cross(a, v);
}

// The coordinate along the axis of the cubies of layer l.
int layerCoordinate(int axis, int layer) {
  const AxisTurn& turn = kAxisTurns[axis];
  const StickerIndex onLayer = turn.layerIsRow
                                   ? stickerOf(turn.layerFace, layer, 1)
                                   : stickerOf(turn.layerFace, 1, layer);
  return dot(turnAxis(axis), placeOf(onLayer).position);
}

// Where turning the whole cube about an axis takes sticker s.
StickerIndex wholeCubeDestination(int axis, StickerIndex s) {
  const Sticker3d from = placeOf(s);
  return stickerAtPlace(
      {quarterTurn(axis, from.position), quarterTurn(axis, from.normal)});
}

// Where the physical quarter turn of a move's layer takes sticker s.
StickerIndex modelDestination(MoveCode move, StickerIndex s) {
  const int axis = move / 3;
  const bool inLayer = dot(turnAxis(axis), placeOf(s).position) ==
                       layerCoordinate(axis, move % 3);
  return inLayer ? wholeCubeDestination(axis, s) : s;
}

// Stickers grouped by the cubie that carries them.
std::map<Vec, std::vector<StickerIndex>> piecesOfTheModel() {
  std::map<Vec, std::vector<StickerIndex>> pieces;
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    pieces[placeOf(s).position].push_back(s);
  }
  return pieces;
}

// ------------------------------------------------------- records and moves

using Permutation = std::array<StickerIndex, kStickerCount>;

constexpr std::array<MoveCode, kMoveCount> kAllMoves = {X0, X1, X2, Y0, Y1,
                                                        Y2, Z0, Z1, Z2};

bool isOuterMove(MoveCode move) { return move % 3 != 1; }

CubeState uniformRecord(ColourCode code) {
  CubeState state;
  for (StickerIndex s = 0; s < kStickerCount; ++s) setSticker(state, s, code);
  return state;
}

// Front 1, Back 2, Top 3, Bottom 4, Left 5, Right 6.
CubeState sixColourSolved() {
  CubeState state;
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    setSticker(state, s, static_cast<ColourCode>(s / kStickersPerFace + 1));
  }
  return state;
}

CubeState randomRecord(std::mt19937& rng) {
  std::uniform_int_distribution<int> code(kFirstColour, kLastColour);
  CubeState state;
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    setSticker(state, s, static_cast<ColourCode>(code(rng)));
  }
  return state;
}

CubeState moved(CubeState state, MoveCode move) {
  applyMove(state, move);
  return state;
}

std::array<int, 16> codeCounts(const CubeState& state) {
  std::array<int, 16> counts{};
  for (StickerIndex s = 0; s < kStickerCount; ++s) ++counts[stickerAt(state, s)];
  return counts;
}

// Where applyMove takes sticker s: mark it with its own code on an otherwise
// uniform record and find the one sticker with that code afterwards
// (-1 when the marked code is lost or doubled).
StickerIndex appliedDestination(MoveCode move, StickerIndex s) {
  constexpr ColourCode kBackground = 1, kMark = 2;
  CubeState state = uniformRecord(kBackground);
  setSticker(state, s, kMark);
  applyMove(state, move);
  StickerIndex found = -1;
  for (StickerIndex t = 0; t < kStickerCount; ++t) {
    if (stickerAt(state, t) == kMark) {
      if (found != -1) return -1;
      found = t;
    }
  }
  return found;
}

const std::array<Permutation, kMoveCount>& appliedPermutations() {
  static const std::array<Permutation, kMoveCount> permutations = [] {
    std::array<Permutation, kMoveCount> all{};
    for (MoveCode move : kAllMoves) {
      for (StickerIndex s = 0; s < kStickerCount; ++s) {
        all[move][s] = appliedDestination(move, s);
      }
    }
    return all;
  }();
  return permutations;
}

std::string nameOf(MoveCode move) {
  const auto name = moveName(move);
  return std::string(name.begin(), name.end());
}

class EveryMove : public ::testing::TestWithParam<MoveCode> {};

INSTANTIATE_TEST_SUITE_P(Moves, EveryMove, ::testing::ValuesIn(kAllMoves),
                         [](const auto& info) { return nameOf(info.param); });

// ------------------------------------------------------ the model itself

TEST(CubeModel, FarEdgesBorderTheOppositeFaces) {
  for (FaceIndex f = 0; f < kFaceCount; ++f) {
    EXPECT_EQ(outwardNormal(kBorders[f].beyondRow2), rowDirection(f)) << f;
    EXPECT_EQ(outwardNormal(kBorders[f].beyondColumn2), columnDirection(f))
        << f;
  }
}

TEST(CubeModel, EveryFaceIsReadFromOutside) {
  // Seen from outside, columns run right and rows run down, so that
  // right x down points into the cube.
  for (FaceIndex f = 0; f < kFaceCount; ++f) {
    EXPECT_EQ(cross(columnDirection(f), rowDirection(f)), -outwardNormal(f))
        << f;
  }
}

TEST(CubeModel, StickersCoverEightCornersTwelveEdgesSixCentres) {
  std::set<std::pair<Vec, Vec>> places;
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    places.insert({placeOf(s).position, placeOf(s).normal});
  }
  EXPECT_EQ(places.size(), 54u);

  std::map<std::size_t, int> piecesBySize;
  for (const auto& [position, stickers] : piecesOfTheModel()) {
    const int nonZero = (position.x != 0) + (position.y != 0) + (position.z != 0);
    EXPECT_EQ(stickers.size(), static_cast<std::size_t>(nonZero));
    ++piecesBySize[stickers.size()];
  }
  EXPECT_EQ(piecesBySize[3], 8);
  EXPECT_EQ(piecesBySize[2], 12);
  EXPECT_EQ(piecesBySize[1], 6);
}

TEST(CubeModel, TurnsFollowTheirRingsClockwiseSeenFromLeftTopFront) {
  const std::array<FaceIndex, 3> seenFrom = {kLeft, kTop, kFront};
  for (int axis = 0; axis < 3; ++axis) {
    const auto& ring = kAxisTurns[axis].ring;
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(quarterTurn(axis, outwardNormal(ring[i])),
                outwardNormal(ring[(i + 1) % 4]))
          << "axis " << axis << " ring step " << i;
    }
    // A positive quarter turn is anticlockwise seen from the tip of its axis,
    // so it is clockwise seen from the face opposite that tip.
    EXPECT_EQ(turnAxis(axis), -outwardNormal(seenFrom[axis])) << axis;
  }
}

TEST(CubeModel, OuterLayersLieAgainstTheirFaces) {
  struct Layer {
    MoveCode move;
    FaceIndex face;
  };
  const Layer outer[] = {{X0, kLeft}, {X2, kRight}, {Y0, kTop},
                         {Y2, kBottom}, {Z0, kBack}, {Z2, kFront}};
  for (const Layer& layer : outer) {
    const Vec axis = turnAxis(layer.move / 3);
    EXPECT_EQ(layerCoordinate(layer.move / 3, layer.move % 3) * axis,
              outwardNormal(layer.face))
        << nameOf(layer.move);
  }
}

// ----------------------------------------------------- moves versus model

TEST_P(EveryMove, EveryStickerGoesWhereTheQuarterTurnTakesIt) {
  const MoveCode move = GetParam();
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    EXPECT_EQ(appliedPermutations()[move][s], modelDestination(move, s))
        << "sticker " << s;
  }
}

TEST_P(EveryMove, PiecesStayWhole) {
  // The stickers of a corner, edge or centre end up together on one piece
  // with as many stickers.
  const Permutation& destination = appliedPermutations()[GetParam()];
  const auto pieces = piecesOfTheModel();
  for (const auto& [position, stickers] : pieces) {
    std::set<Vec> landedOn;
    for (StickerIndex s : stickers) {
      ASSERT_GE(destination[s], 0) << "sticker " << s;
      landedOn.insert(placeOf(destination[s]).position);
    }
    ASSERT_EQ(landedOn.size(), 1u) << "piece of sticker " << stickers.front();
    EXPECT_EQ(pieces.at(*landedOn.begin()).size(), stickers.size())
        << "piece of sticker " << stickers.front();
  }
}

TEST_P(EveryMove, MovesAnyRecordByTheSamePermutation) {
  const MoveCode move = GetParam();
  const Permutation& destination = appliedPermutations()[move];
  std::mt19937 rng(100 + move);
  for (int round = 0; round < 50; ++round) {
    const CubeState before = randomRecord(rng);
    const CubeState after = moved(before, move);
    for (StickerIndex s = 0; s < kStickerCount; ++s) {
      ASSERT_GE(destination[s], 0);
      EXPECT_EQ(stickerAt(after, destination[s]), stickerAt(before, s))
          << "sticker " << s;
    }
    EXPECT_EQ(after.bytes[kRecordBytes - 1], 0);
    EXPECT_EQ(codeCounts(after), codeCounts(before));
  }
}

TEST_P(EveryMove, FourTurnsGiveTheRecordBack) {
  const MoveCode move = GetParam();
  std::mt19937 rng(200 + move);
  for (int round = 0; round < 50; ++round) {
    const CubeState original = randomRecord(rng);
    CubeState state = original;
    for (int turn = 0; turn < 4; ++turn) applyMove(state, move);
    EXPECT_EQ(state.bytes, original.bytes);
  }
}

TEST_P(EveryMove, TwoTurnsChangeTheSixColourSolvedRecord) {
  const CubeState solved = sixColourSolved();
  const CubeState twice = moved(moved(solved, GetParam()), GetParam());
  EXPECT_NE(twice.bytes, solved.bytes);
}

TEST_P(EveryMove, MovesTwentyStickersOnOuterLayersTwelveOnMiddleOnes) {
  // Fourteen stickers at a time carry the labels 1..14, all others 15, so
  // that a label seen elsewhere afterwards means its sticker moved.
  constexpr int kLabels = 14;
  constexpr ColourCode kFiller = 15;
  const MoveCode move = GetParam();
  int movedCount = 0;
  for (StickerIndex first = 0; first < kStickerCount; first += kLabels) {
    CubeState labelled = uniformRecord(kFiller);
    const StickerIndex end = std::min(first + kLabels, kStickerCount);
    for (StickerIndex s = first; s < end; ++s) {
      setSticker(labelled, s, static_cast<ColourCode>(s - first + 1));
    }
    const CubeState after = moved(labelled, move);
    for (StickerIndex s = first; s < end; ++s) {
      if (stickerAt(after, s) != stickerAt(labelled, s)) ++movedCount;
    }
    EXPECT_EQ(after.bytes[kRecordBytes - 1], 0);
    EXPECT_EQ(codeCounts(after), codeCounts(labelled));
  }
  EXPECT_EQ(movedCount, isOuterMove(move) ? 20 : 12);
}

TEST_P(EveryMove, WorksOnTheRecordInPlaceAndOnlyOnIt) {
  // Two records side by side: turning one leaves its neighbour alone.
  std::mt19937 rng(300 + GetParam());
  std::array<CubeState, 2> pair = {randomRecord(rng), randomRecord(rng)};
  const std::array<CubeState, 2> before = pair;
  applyMove(pair[0], GetParam());
  EXPECT_EQ(pair[0], moved(before[0], GetParam()));
  EXPECT_EQ(pair[1], before[1]);
}

TEST(MoveNames, AxisLetterAndLayerDigit) {
  struct Name {
    MoveCode move;
    std::string_view name;
  };
  const Name names[] = {{0, "X0"}, {1, "X1"}, {2, "X2"}, {3, "Y0"}, {4, "Y1"},
                        {5, "Y2"}, {6, "Z0"}, {7, "Z1"}, {8, "Z2"}};
  for (const Name& n : names) {
    EXPECT_EQ(nameOf(n.move), n.name);
    EXPECT_EQ(moveAxisLetter(n.move), n.name[0]);
    EXPECT_EQ(moveLayerDigit(n.move), n.name[1]);
  }
}

// ----------------------------------------------- named cases of the moves

// A row or column of a face and the code it should show.
struct LineCode {
  FaceIndex face;
  bool isRow;
  int index;
  ColourCode code;
};

TEST(MovesOnSolvedRecord, OuterTurnsCarryOneLineOfEachRingFace) {
  struct Case {
    MoveCode move;
    std::array<LineCode, 4> lines;
  };
  const Case cases[] = {
      {X0,
       {{{kFront, false, 0, 3}, {kBottom, false, 0, 1}, {kBack, false, 2, 4},
         {kTop, false, 0, 2}}}},
      {Y0,
       {{{kFront, true, 0, 6}, {kLeft, true, 0, 1}, {kBack, true, 0, 5},
         {kRight, true, 0, 2}}}},
  };
  for (const Case& c : cases) {
    CubeState expected = sixColourSolved();
    for (const LineCode& line : c.lines) {
      for (int i = 0; i < 3; ++i) {
        setSticker(expected,
                   line.isRow ? stickerOf(line.face, line.index, i)
                              : stickerOf(line.face, i, line.index),
                   line.code);
      }
    }
    EXPECT_EQ(moved(sixColourSolved(), c.move), expected) << nameOf(c.move);
  }
}

TEST(MoveCases, MiddleLayersCarryTheCentres) {
  struct Case {
    MoveCode move;
    std::array<StickerIndex, 4> centres;  // each goes to the next
  };
  const Case cases[] = {{X1, {4, 31, 13, 22}}, {Y1, {4, 40, 13, 49}}};
  for (const Case& c : cases) {
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(appliedPermutations()[c.move][c.centres[i]],
                c.centres[(i + 1) % 4])
          << nameOf(c.move) << " centre " << c.centres[i];
    }
  }
}

TEST(MoveCases, X2MovesBothStickersOfByteFour) {
  // Sticker 8 (high nibble) goes to 35 (low), sticker 9 (low) to 26 (high).
  CubeState state = uniformRecord(1);
  setSticker(state, 8, 3);
  setSticker(state, 9, 5);
  applyMove(state, X2);
  EXPECT_EQ(stickerAt(state, 35), 3);
  EXPECT_EQ(stickerAt(state, 26), 5);
  EXPECT_EQ(appliedPermutations()[X2][8], 35);
  EXPECT_EQ(appliedPermutations()[X2][9], 26);
}

TEST(MoveCases, FrontAndBackTurnWithTheirLayers) {
  struct Case {
    MoveCode move;
    std::array<StickerIndex, 3> from, to;
  };
  const Case cases[] = {
      // Z2: row 0 of Front into its column 2, top to bottom.
      {Z2,
       {stickerOf(kFront, 0, 0), stickerOf(kFront, 0, 1), stickerOf(kFront, 0, 2)},
       {stickerOf(kFront, 0, 2), stickerOf(kFront, 1, 2), stickerOf(kFront, 2, 2)}},
      // Z0: row 0 of Back into its column 0, bottom to top.
      {Z0,
       {stickerOf(kBack, 0, 0), stickerOf(kBack, 0, 1), stickerOf(kBack, 0, 2)},
       {stickerOf(kBack, 2, 0), stickerOf(kBack, 1, 0), stickerOf(kBack, 0, 0)}},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(appliedPermutations()[c.move][c.from[i]], c.to[i])
          << nameOf(c.move) << " sticker " << c.from[i];
    }
  }
}

TEST(MoveCases, MovesOfOneAxisCommute) {
  std::mt19937 rng(400);
  for (int axis = 0; axis < 3; ++axis) {
    for (int first = 0; first < 3; ++first) {
      for (int second = first + 1; second < 3; ++second) {
        const auto a = static_cast<MoveCode>(3 * axis + first);
        const auto b = static_cast<MoveCode>(3 * axis + second);
        for (int round = 0; round < 20; ++round) {
          const CubeState start = randomRecord(rng);
          EXPECT_EQ(moved(moved(start, a), b), moved(moved(start, b), a))
              << nameOf(a) << " and " << nameOf(b);
        }
      }
    }
  }
}

// Where the three layers of an axis, turned in order, take sticker s.
StickerIndex throughAllLayers(int axis, StickerIndex s) {
  for (int layer = 0; layer < 3; ++layer) {
    s = appliedPermutations()[3 * axis + layer][s];
  }
  return s;
}

TEST(MoveCases, AllThreeLayersOfAnAxisTurnTheWholeCube) {
  for (int axis = 0; axis < 3; ++axis) {
    for (StickerIndex s = 0; s < kStickerCount; ++s) {
      EXPECT_EQ(throughAllLayers(axis, s), wholeCubeDestination(axis, s))
          << "axis " << axis << " sticker " << s;
    }
  }
}

TEST(MoveCases, WholeCubeTurnsCarryFacesOntoFaces) {
  // Position p goes to p on the next ring face, or to 8 - p where Back is
  // read the other way round; the face the axis runs through turns clockwise
  // seen from outside, (r, c) -> (c, 2 - r), the opposite one anticlockwise,
  // (r, c) -> (2 - c, r).
  enum class Carry { Same, Reversed, Clockwise, Anticlockwise };
  struct FaceCarry {
    FaceIndex from, to;
    Carry carry;
  };
  struct Case {
    int axis;
    std::array<FaceCarry, 6> faces;
  };
  const Case cases[] = {
      {0,
       {{{kFront, kBottom, Carry::Same},
         {kTop, kFront, Carry::Same},
         {kBottom, kBack, Carry::Reversed},
         {kBack, kTop, Carry::Reversed},
         {kLeft, kLeft, Carry::Clockwise},
         {kRight, kRight, Carry::Anticlockwise}}}},
      {1,
       {{{kFront, kLeft, Carry::Same},
         {kLeft, kBack, Carry::Same},
         {kBack, kRight, Carry::Same},
         {kRight, kFront, Carry::Same},
         {kTop, kTop, Carry::Clockwise},
         {kBottom, kBottom, Carry::Anticlockwise}}}},
  };
  for (const Case& c : cases) {
    for (const FaceCarry& face : c.faces) {
      for (int p = 0; p < kStickersPerFace; ++p) {
        const int r = p / 3, col = p % 3;
        int q = p;
        switch (face.carry) {
          case Carry::Same: q = p; break;
          case Carry::Reversed: q = 8 - p; break;
          case Carry::Clockwise: q = 3 * col + (2 - r); break;
          case Carry::Anticlockwise: q = 3 * (2 - col) + r; break;
        }
        EXPECT_EQ(throughAllLayers(c.axis, kStickersPerFace * face.from + p),
                  kStickersPerFace * face.to + q)
            << "axis " << c.axis << " face " << face.from << " position " << p;
      }
    }
  }
}

}  // namespace
}  // namespace vestrel
