// The shortest writing of a solution in vestrel's nine moves: writings
// worked out by hand from how the moves turn the layers, the writing of
// random solutions replayed with applyMove on cubes the model turned, and
// for every cube one or two face turns from solved, the fewest nine moves
// that solve it found by trying every sequence.

#include "solve/nine_moves.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "cube/moves.h"
#include "solve/face_turns.h"
#include "solve/notation.h"
#include "solve_cubes.h"
#include "support/cube_builders.h"

namespace vestrel::solve {
namespace {

std::vector<std::uint8_t> numbersOf(const std::vector<FaceTurn>& turns) {
  std::vector<std::uint8_t> numbers;
  for (const FaceTurn& turn : turns) {
    numbers.push_back(static_cast<std::uint8_t>(turnIndex(turn)));
  }
  return numbers;
}

// X0, Y0 and Z2 turn Left, Top and Front clockwise, X2, Y2 and Z0 turn
// Right, Bottom and Back counterclockwise; the three moves of an axis
// together turn the whole cube. So a quarter turn against a layer move's
// direction is the other two layers' move once, which leaves the cube
// turned a quarter, and the next turn is made where its face then stands.
TEST(FewestNineMoves, WritesTurnsAsWorkedOutByHand) {
  struct Row {
    std::vector<FaceTurn> turns;
    std::string moves;
  };
  const Row rows[] = {
      {{}, ""},
      {{{Face::kU, 1}}, "Y0"},
      {{{Face::kU, 2}}, "Y0 Y0"},
      {{{Face::kU, 3}}, "Y1 Y2"},
      {{{Face::kD, 1}}, "Y0 Y1"},
      {{{Face::kD, 3}}, "Y2"},
      {{{Face::kR, 1}}, "X0 X1"},
      {{{Face::kB, 1}}, "Z1 Z2"},
      // Two faces of one axis at once: L' R turns the middle layer alone.
      {{{Face::kL, 3}, {Face::kR, 1}}, "X1"},
      {{{Face::kL, 1}, {Face::kR, 3}}, "X0 X2"},
      {{{Face::kU, 2}, {Face::kD, 2}}, "Y1 Y1"},
      // U' leaves Front where Left was, so F' is then Left's counter turn.
      {{{Face::kU, 3}, {Face::kF, 3}}, "Y1 Y2 X1 X2"},
      {{{Face::kU, 1}, {Face::kF, 1}}, "Y0 Z2"},
  };
  for (const Row& row : rows) {
    const std::vector<MoveCode> moves = fewestNineMoves(row.turns);
    EXPECT_EQ(nineMovesText(moves), row.moves) << faceTurnsText(row.turns);
    EXPECT_EQ(fewestNineMoveCount(numbersOf(row.turns)),
              static_cast<int>(moves.size()))
        << faceTurnsText(row.turns);
  }
}

// Random sequences, faces repeated in a row among them: the writing, made
// with applyMove on a cube that the model turned by the sequence's inverse,
// leaves every face one colour, has the length the count gives, and is
// never longer than a layer move per quarter turn.
TEST(FewestNineMoves, SolvesWhatTheTurnsSolveAndIsNeverLonger) {
  std::mt19937 rng(23);
  for (int round = 0; round < 300; ++round) {
    const int count = static_cast<int>(rng() % 24);
    std::vector<FaceTurn> turns;
    for (int i = 0; i < count; ++i) {
      turns.push_back(faceTurnOf(static_cast<int>(rng() % kFaceTurns)));
    }
    const model::Stickers start =
        testing::afterFaceTurns(cubes::solvedStickers(cubes::randomScheme(rng)),
                                testing::inverse(turns));
    const std::vector<MoveCode> moves = fewestNineMoves(turns);
    EXPECT_TRUE(
        testing::replaySolves(cubes::positionFromStickers(start), moves))
        << faceTurnsText(turns);
    EXPECT_EQ(static_cast<int>(moves.size()),
              fewestNineMoveCount(numbersOf(turns)));
    EXPECT_LE(moves.size(), nineMovesOf(turns).size());
  }
}

// The fewest moves after which the cube has every face one colour, found
// by trying every sequence of each length in turn.
int fewestSolving(const CubeState& cube, int most) {
  std::vector<MoveCode> moves;
  for (int length = 0; length <= most; ++length) {
    moves.assign(static_cast<std::size_t>(length), 0);
    for (;;) {
      if (testing::replaySolves(cube, moves)) return length;
      std::size_t i = 0;
      while (i < moves.size() && moves[i] == kLastMove) moves[i++] = 0;
      if (i == moves.size()) break;
      ++moves[i];
    }
  }
  return most + 1;
}

// A cube one or two face turns from solved has no solution in fewer nine
// moves than the writing of those turns: the writing is the shortest there
// is, not only the shortest of some kinds.
TEST(FewestNineMoves, IsTheFewestThatSolveCubesNearSolved) {
  for (int first = 0; first < kFaceTurns; ++first) {
    for (int second = -1; second < kFaceTurns; ++second) {
      if (second >= 0 && faceOfTurn(second) == faceOfTurn(first)) continue;
      std::vector<FaceTurn> turns = {faceTurnOf(first)};
      if (second >= 0) turns.push_back(faceTurnOf(second));
      const CubeState cube =
          cubes::positionFromStickers(testing::afterFaceTurns(
              cubes::solvedStickers(), testing::inverse(turns)));
      const auto written = static_cast<int>(fewestNineMoves(turns).size());
      EXPECT_EQ(fewestSolving(cube, written), written) << faceTurnsText(turns);
    }
  }
}

}  // namespace
}  // namespace vestrel::solve
