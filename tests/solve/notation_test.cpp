// The face-turn notation and its translation into vestrel's nine moves, held
// against the three-dimensional model: each of the eighteen face turns alone,
// turned by the model from the face's geometry, must be what its nine-move
// sequence does, both in the model and with vestrel's own applyMove.

#include "solve/notation.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "cube/moves.h"
#include "solve_cubes.h"
#include "support/cube_builders.h"
#include "support/cube_model.h"
#include "support/printers.h"

namespace vestrel::solve {
namespace {

using testing::modelFace;

constexpr Face kFaces[] = {Face::kU, Face::kD, Face::kF,
                           Face::kB, Face::kL, Face::kR};

// The model's face turn, anchored to the notation by one sticker per face
// whose way is plain from the definition "clockwise as seen looking at the
// face": U carries Front to Left, D Front to Right, F Top to Right, B Top to
// Left, L Top to Front, R Front to Top.
TEST(ModelFaceTurn, CarriesEachFaceWhereTheNotationSays) {
  struct Anchor {
    Face face;
    StickerIndex from, to;
  };
  const Anchor anchors[] = {
      {Face::kU, 0, 36},   // Front row 1 column 1 to Left row 1 column 1
      {Face::kD, 6, 51},   // Front row 3 column 1 to Right row 3 column 1
      {Face::kF, 24, 45},  // Top row 3 column 1 to Right row 1 column 1
      {Face::kB, 18, 42},  // Top row 1 column 1 to Left row 3 column 1
      {Face::kL, 18, 0},   // Top row 1 column 1 to Front row 1 column 1
      {Face::kR, 2, 20},   // Front row 1 column 3 to Top row 1 column 3
  };
  for (const Anchor& a : anchors) {
    EXPECT_EQ(model::faceTurnDestination(modelFace(a.face), a.from), a.to)
        << faceTurnText({a.face, 1});
  }
}

// README's moves read as face turns: X0 = L, X2 = R', Y0 = U, Y2 = D',
// Z0 = B', Z2 = F, each move alone against the model's face turn.
TEST(ModelFaceTurn, IsOneOuterMoveEach) {
  struct Reading {
    MoveCode move;
    FaceTurn turn;
  };
  const Reading readings[] = {
      {X0, {Face::kL, 1}}, {X2, {Face::kR, 3}}, {Y0, {Face::kU, 1}},
      {Y2, {Face::kD, 3}}, {Z0, {Face::kB, 3}}, {Z2, {Face::kF, 1}},
  };
  model::Stickers labels{};
  std::iota(labels.begin(), labels.end(), 0);
  for (const Reading& r : readings) {
    EXPECT_EQ(
        model::afterMove(labels, r.move),
        model::afterFaceTurn(labels, modelFace(r.turn.face), r.turn.quarters))
        << faceTurnText(r.turn);
  }
}

TEST(Notation, WritesFaceTurnsAndMoves) {
  EXPECT_EQ(faceTurnsText({}), "");
  EXPECT_EQ(faceTurnsText({{Face::kU, 1},
                           {Face::kD, 2},
                           {Face::kF, 3},
                           {Face::kB, 1},
                           {Face::kL, 2},
                           {Face::kR, 3}}),
            "U D2 F' B L2 R'");
  EXPECT_EQ(faceTurnText({Face::kR, 0}), "?");
  EXPECT_EQ(faceTurnText({Face::kR, 4}), "?");
  EXPECT_EQ(nineMovesText({}), "");
  EXPECT_EQ(nineMovesText({X0, X1, X2, Y0, Y1, Y2, Z0, Z1, Z2}),
            "X0 X1 X2 Y0 Y1 Y2 Z0 Z1 Z2");
}

// The eighteen face turns, each alone.
std::vector<FaceTurn> allFaceTurns() {
  std::vector<FaceTurn> turns;
  for (const Face face : kFaces) {
    for (int quarters = 1; quarters <= 3; ++quarters) {
      turns.push_back({face, quarters});
    }
  }
  return turns;
}

// Every sticker labelled with its own number: the model's face turn and the
// model's nine moves must carry each one to the same place.
TEST(EachFaceTurn, IsItsNineMovesOnTheModel) {
  model::Stickers labels{};
  std::iota(labels.begin(), labels.end(), 0);
  for (const FaceTurn& turn : allFaceTurns()) {
    std::vector<int> moves;
    for (const MoveCode move : nineMovesOf({turn})) moves.push_back(move);
    EXPECT_EQ(model::afterMoves(labels, moves),
              model::afterFaceTurn(labels, modelFace(turn.face), turn.quarters))
        << faceTurnText(turn);
  }
}

// applyMove on real cubes, whose centres the moves also turned, must give
// what the model's face turn gives.
TEST(EachFaceTurn, IsItsNineMovesWithApplyMove) {
  std::mt19937 rng(18);
  for (const FaceTurn& turn : allFaceTurns()) {
    for (int trial = 0; trial < 10; ++trial) {
      const model::Stickers cube = testing::randomRealCube(rng, trial % 2 == 1);
      CubeState record = cubes::positionFromStickers(cube);
      for (const MoveCode move : nineMovesOf({turn})) applyMove(record, move);
      EXPECT_EQ(record, cubes::positionFromStickers(
                            testing::afterFaceTurns(cube, {turn})))
          << faceTurnText(turn);
    }
  }
}

}  // namespace
}  // namespace vestrel::solve
