// The nine moves checked against the three-dimensional model of the cube in
// tests/support/cube_model.h, built from the face geometry alone: every
// sticker is a cubie position and an outward normal, and a move turns the
// cubies of its layer a quarter turn.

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
#include "support/cube_builders.h"
#include "support/cube_model.h"
#include "support/printers.h"

namespace vestrel {
namespace {

using model::kBack;
using model::kBottom;
using model::kFront;
using model::kLeft;
using model::kRight;
using model::kTop;
using model::placeOf;
using model::stickerOf;
using model::Vec;
using model::wholeCubeDestination;

// ------------------------------------------------------- records and moves

using Permutation = std::array<StickerIndex, kStickerCount>;

constexpr std::array<MoveCode, kMoveCount> kAllMoves = {X0, X1, X2, Y0, Y1,
                                                        Y2, Z0, Z1, Z2};

bool isOuterMove(MoveCode move) { return move % 3 != 1; }

using cubes::randomPosition;
using cubes::uniformPosition;
CubeState sixColourSolved() { return cubes::solvedPosition(); }

CubeState moved(CubeState position, MoveCode move) {
  applyMove(position, move);
  return position;
}

std::array<int, 16> codeCounts(const CubeState& position) {
  std::array<int, 16> counts{};
  for (StickerIndex s = 0; s < kStickerCount; ++s)
    ++counts[stickerAt(position, s)];
  return counts;
}

// Where applyMove takes sticker s: mark it with its own code on an otherwise
// uniform record and find the one sticker with that code afterwards
// (-1 when the marked code is lost or doubled).
StickerIndex appliedDestination(MoveCode move, StickerIndex s) {
  constexpr ColourCode kBackground = 1, kMark = 2;
  CubeState position = uniformPosition(kBackground);
  setSticker(position, s, kMark);
  applyMove(position, move);
  StickerIndex found = -1;
  for (StickerIndex t = 0; t < kStickerCount; ++t) {
    if (stickerAt(position, t) == kMark) {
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

// ----------------------------------------------------- moves versus model

TEST_P(EveryMove, EveryStickerGoesWhereTheQuarterTurnTakesIt) {
  const MoveCode move = GetParam();
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    EXPECT_EQ(appliedPermutations()[move][s], model::destination(move, s))
        << "sticker " << s;
  }
}

TEST_P(EveryMove, PiecesStayWhole) {
  // The stickers of a corner, edge or centre end up together on one piece
  // with as many stickers.
  const Permutation& destination = appliedPermutations()[GetParam()];
  std::map<Vec, std::size_t> sizeAt;
  for (const model::Piece& piece : model::pieces()) {
    sizeAt[piece.position] = piece.stickers.size();
  }
  for (const model::Piece& piece : model::pieces()) {
    std::set<Vec> landedOn;
    for (StickerIndex s : piece.stickers) {
      ASSERT_GE(destination[s], 0) << "sticker " << s;
      landedOn.insert(placeOf(destination[s]).position);
    }
    ASSERT_EQ(landedOn.size(), 1u)
        << "piece of sticker " << piece.stickers.front();
    EXPECT_EQ(sizeAt.at(*landedOn.begin()), piece.stickers.size())
        << "piece of sticker " << piece.stickers.front();
  }
}

TEST_P(EveryMove, MovesAnyRecordByTheSamePermutation) {
  const MoveCode move = GetParam();
  const Permutation& destination = appliedPermutations()[move];
  std::mt19937 rng(100 + move);
  for (int round = 0; round < 50; ++round) {
    const CubeState before = randomPosition(rng);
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
    const CubeState before = randomPosition(rng);
    CubeState position = before;
    for (int turn = 0; turn < 4; ++turn) applyMove(position, move);
    EXPECT_EQ(position.bytes, before.bytes);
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
    CubeState labelled = uniformPosition(kFiller);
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
  std::array<CubeState, 2> pair = {randomPosition(rng), randomPosition(rng)};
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
       {{{kFront, false, 0, 3},
         {kBottom, false, 0, 1},
         {kBack, false, 2, 4},
         {kTop, false, 0, 2}}}},
      {Y0,
       {{{kFront, true, 0, 6},
         {kLeft, true, 0, 1},
         {kBack, true, 0, 5},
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
  CubeState position = uniformPosition(1);
  setSticker(position, 8, 3);
  setSticker(position, 9, 5);
  applyMove(position, X2);
  EXPECT_EQ(stickerAt(position, 35), 3);
  EXPECT_EQ(stickerAt(position, 26), 5);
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
       {stickerOf(kFront, 0, 0), stickerOf(kFront, 0, 1),
        stickerOf(kFront, 0, 2)},
       {stickerOf(kFront, 0, 2), stickerOf(kFront, 1, 2),
        stickerOf(kFront, 2, 2)}},
      // Z0: row 0 of Back into its column 0, bottom to top.
      {Z0,
       {stickerOf(kBack, 0, 0), stickerOf(kBack, 0, 1), stickerOf(kBack, 0, 2)},
       {stickerOf(kBack, 2, 0), stickerOf(kBack, 1, 0),
        stickerOf(kBack, 0, 0)}},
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
          const CubeState start = randomPosition(rng);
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
