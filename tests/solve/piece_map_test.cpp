// The solver's face turns, piece maps, symmetries and numbers, held
// against vestrel's own moves and the three-dimensional model of
// tests/support: a face turn is a quarter turn clockwise as seen looking at
// the face, composing piece maps is what applyMove does to a cube, and the
// cube's symmetries carry face turns to face turns.

#include "solve/piece_map.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <numeric>
#include <random>
#include <vector>

#include "cube/cube_analysis.h"
#include "cube/moves.h"
#include "solve/coordinates.h"
#include "solve/face_turns.h"
#include "support/cube_builders.h"
#include "support/cube_model.h"

namespace vestrel::solve {
namespace {

using model::Vec;

// Entry i is the model face for the Face whose value is i, so the Face enumerators must run Top,
// Bottom, Front, Back, Left, Right for the lookups below to agree.
constexpr std::array<FaceIndex, 6> kFaceIndexOf = {
    model::kTop,  model::kBottom, model::kFront,
    model::kBack, model::kLeft,   model::kRight};

FaceIndex faceIndexOf(Face face) {
  return kFaceIndexOf[static_cast<std::size_t>(face)];
}

// Built once on first use and shared by all tests here; indexed by turn number, 0 to kFaceTurns -
// 1.
const std::array<PieceMap, kFaceTurns>& turnMaps() {
  static const std::array<PieceMap, kFaceTurns> maps = faceTurnMaps();
  return maps;
}

// A turn becomes nineMoveCount(t) copies of its face's layer move, one per quarter in the layer's
// own direction; D, for one, takes three.
std::vector<int> nineMovesOf(int turn) {
  const FaceTurn t = faceTurnOf(turn);
  return std::vector<int>(static_cast<std::size_t>(nineMoveCount(t)),
                          layerQuarterOf(t.face).move);
}

// Seen from outside a face, clockwise is the negative sense about its
// outward normal n: v goes to (n.v) n - n x v.
Vec clockwiseAbout(Vec n, Vec v) {
  // For n = (0,0,1) and v = (1,0,0), n.v is 0 and n x v is (0,1,0), so v goes to (0,-1,0); v = n
  // stays put since the cross product is zero.
  return model::dot(n, v) * n + -model::cross(n, v);
}

TEST(SolveFaceTurns, AreQuarterTurnsClockwiseSeenLookingAtTheFace) {
  model::Stickers labels{};
  std::iota(labels.begin(), labels.end(), 0);
  for (int face = 0; face < 6; ++face) {
    const int turn = 3 * face;
    const Vec n = model::outwardNormal(faceIndexOf(static_cast<Face>(face)));
    const model::Stickers moved = model::afterMoves(labels, nineMovesOf(turn));
    for (StickerIndex s = 0; s < kStickerCount; ++s) {
      const model::StickerPlace from = model::placeOf(s);
      StickerIndex to = s;
      if (model::dot(n, from.position) == 1) {
        to = model::stickerAtPlace(
            {clockwiseAbout(n, from.position), clockwiseAbout(n, from.normal)});
      }
      EXPECT_EQ(moved[static_cast<std::size_t>(to)], s)
          << "face " << face << " sticker " << s;
    }
  }
}

// U and F are one move per clockwise quarter, D and B the reverse, so D is three moves and D' one;
// half turns are two either way.
TEST(SolveFaceTurns, CountNineMovesOnePerQuarterInTheLayersOwnDirection) {
  struct Row {
    FaceTurn turn;
    int nineMoves;
  };
  const Row rows[] = {{{Face::kU, 1}, 1}, {{Face::kU, 3}, 3},
                      {{Face::kD, 1}, 3}, {{Face::kD, 3}, 1},
                      {{Face::kR, 2}, 2}, {{Face::kB, 1}, 3},
                      {{Face::kF, 1}, 1}, {{Face::kL, 3}, 3}};
  for (const Row& row : rows) {
    EXPECT_EQ(nineMoveCount(row.turn), row.nineMoves) << turnIndex(row.turn);
  }
}

// Plays the turns with applyMove from solved and reads the result back as a PieceMap; if analysis
// or conversion fails the expectation records it and identity is returned so the round still
// reports.
PieceMap positionAfter(const std::vector<int>& turns) {
  CubeState cube = cubes::solvedPosition();
  for (const int turn : turns) {
    for (const int move : nineMovesOf(turn)) {
      applyMove(cube, static_cast<MoveCode>(move));
    }
  }
  const CubeAnalysis analysis = analyseCube(cube);
  EXPECT_TRUE(analysis.arrangement.has_value());
  const std::optional<PieceMap> position =
      positionOf(analysis.arrangement.value_or(PieceArrangement{}));
  EXPECT_TRUE(position.has_value());
  return position.value_or(identityMap());
}

// Lengths run 0 to 24 via round % 25; composing turn maps with then in turn order must equal what
// applyMove produced, and a map and its inverse must cancel from either side.
TEST(SolvePieceMaps, ComposeAsVestrelsMovesTurnTheCube) {
  std::mt19937 rng(16);
  std::uniform_int_distribution<int> anyTurn(0, kFaceTurns - 1);
  for (int round = 0; round < 100; ++round) {
    std::vector<int> turns(static_cast<std::size_t>(round % 25));
    for (int& t : turns) t = anyTurn(rng);
    PieceMap composed = identityMap();
    for (const int t : turns) {
      composed = then(composed, turnMaps()[static_cast<std::size_t>(t)]);
    }
    const PieceMap read = positionAfter(turns);
    EXPECT_EQ(composed, read) << "round " << round;
    EXPECT_EQ(then(read, inverse(read)), identityMap()) << "round " << round;
    EXPECT_EQ(then(inverse(read), read), identityMap()) << "round " << round;
  }
}

// Homes in order with default turns and flips must be the identity; each row then breaks one rule
// and positionOf must refuse it.
TEST(SolvePieceMaps, PositionsNeedRealPiecesAndTheThreeSums) {
  PieceArrangement solved;
  std::iota(solved.cornerHome.begin(), solved.cornerHome.end(), 0);
  std::iota(solved.edgeHome.begin(), solved.edgeHome.end(), 0);
  EXPECT_EQ(positionOf(solved), identityMap());
  struct Row {
    const char* fault;
    void (*make)(PieceArrangement&);
  };
  const Row rows[] = {
      {"twisted corner", [](PieceArrangement& a) { a.cornerTurn[2] = 1; }},
      {"flipped edge", [](PieceArrangement& a) { a.edgeFlip[5] = 1; }},
      {"two edges swapped",
       [](PieceArrangement& a) { std::swap(a.edgeHome[0], a.edgeHome[9]); }},
      {"two corners swapped",
       [](PieceArrangement& a) {
         std::swap(a.cornerHome[1], a.cornerHome[6]);
       }},
      {"repeated corner", [](PieceArrangement& a) { a.cornerHome[0] = 1; }},
      {"edge home out of range",
       [](PieceArrangement& a) { a.edgeHome[3] = 12; }},
      {"corner turn out of range",
       [](PieceArrangement& a) {
         // 3 keeps the twist sum a multiple of three, so only the range check can turn this away.
         a.cornerTurn[0] = 3;
         a.cornerTurn[1] = 0;
       }},
      {"negative flip", [](PieceArrangement& a) { a.edgeFlip[0] = -1; }},
  };
  for (const Row& row : rows) {
    PieceArrangement a = solved;
    row.make(a);
    EXPECT_FALSE(positionOf(a).has_value()) << row.fault;
  }
}

// Where a symmetry sends each face, in FaceIndex order Front, Back, Top,
// Bottom, Left, Right.
struct Symmetry {
  const char* name;
  // The entry at a face's index is the index of the face it is carried to.
  std::array<FaceIndex, kFaceCount> faceImage;
  // A mirror reverses turning sense, so a turn of q quarters is expected to become 4 - q.
  bool mirrored;
};

const Symmetry kSymmetries[] = {
    // Top to Right to Front to Top, Bottom to Left to Back to Bottom.
    {"turn about the Top-Right-Front corner", {2, 3, 5, 4, 1, 0}, false},
    // Front to Left to Back to Right.
    {"quarter turn about Top-Bottom", {4, 5, 2, 3, 1, 0}, false},
    {"half turn about Front-Back", {0, 1, 3, 2, 5, 4}, false},
    {"mirror Left-Right", {0, 1, 2, 3, 5, 4}, true},
};

// For each symmetry and turn, the expected turn is on the face the symmetry carries the turned
// face to, with quarters swapped 1 and 3 when mirrored and 2 kept; conjugating the turn map by the
// symmetry must give that turn's map.
TEST(SolveSymmetries, CarryEveryFaceTurnToTheTurnOfTheFaceItGoesTo) {
  for (const Symmetry& symmetry : kSymmetries) {
    const PieceMap s = symmetryOf(symmetry.faceImage, symmetry.mirrored);
    EXPECT_EQ(then(s, inverse(s)), identityMap()) << symmetry.name;
    for (int turn = 0; turn < kFaceTurns; ++turn) {
      const FaceTurn t = faceTurnOf(turn);
      const FaceIndex image =
          symmetry.faceImage[static_cast<std::size_t>(faceIndexOf(t.face))];
      int face = 0;
      while (faceIndexOf(static_cast<Face>(face)) != image) ++face;
      const FaceTurn expected{static_cast<Face>(face),
                              symmetry.mirrored ? 4 - t.quarters : t.quarters};
      EXPECT_EQ(conjugate(turnMaps()[static_cast<std::size_t>(turn)], s),
                turnMaps()[static_cast<std::size_t>(turnIndex(expected))])
          << symmetry.name << ", turn " << turn;
    }
  }
}

// Every value in each coordinate's range must read back as set from a solved map; ASSERT stops at
// the first mismatch instead of flooding failures.
TEST(SolveCoordinates, ReadBackWhatWasSetAndAreZeroWhenSolved) {
  const PieceMap solved = identityMap();
  EXPECT_EQ(twistOf(solved), 0);
  EXPECT_EQ(flipOf(solved), 0);
  EXPECT_EQ(groupPlacesOf(solved, kMiddleGroup), 0);
  EXPECT_EQ(cornerOrderOf(solved), 0);
  EXPECT_EQ(edgeOrderOf(solved), 0);
  for (int n = 0; n < kTwists; ++n) {
    PieceMap map = solved;
    setTwist(map, n);
    ASSERT_EQ(twistOf(map), n);
  }
  for (int n = 0; n < kFlips; ++n) {
    PieceMap map = solved;
    setFlip(map, n);
    ASSERT_EQ(flipOf(map), n);
  }
  for (int group = 0; group < 3; ++group) {
    for (int n = 0; n < kGroupPlaces; ++n) {
      PieceMap map = solved;
      setGroupPlaces(map, group, n);
      ASSERT_EQ(groupPlacesOf(map, group), n) << "group " << group;
    }
  }
  // Orders are sampled every seventh value, and the edge order is set on the same map after the
  // corner order.
  for (int n = 0; n < kCornerOrders; n += 7) {
    PieceMap map = solved;
    setCornerOrder(map, n);
    ASSERT_EQ(cornerOrderOf(map), n);
    setEdgeOrder(map, n);
    ASSERT_EQ(edgeOrderOf(map), n);
  }
}

}  // namespace
}  // namespace vestrel::solve
