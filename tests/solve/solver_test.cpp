// The solver's answers, each replayed with vestrel's applyMove on the cube
// it was found for: cubes built with the three-dimensional model in many
// colour schemes, with turned centres and in mirror image, uniformly random
// positions, positions one and two face turns from solved, the superflip,
// and arrangements that no turns can solve.

#include "solve/solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "cube/cube_analysis.h"
#include "cube/moves.h"
#include "solve/face_turns.h"
#include "solve/notation.h"
#include "solve/piece_map.h"
#include "solve/search_tuning.h"
#include "solve/tables.h"
#include "solve/workers.h"
#include "solve_cubes.h"
#include "support/cube_builders.h"
#include "support/cube_model.h"
#include "support/random_positions.h"

namespace vestrel::solve {
namespace {

using model::Stickers;

const Solver& solver() {
  static const Solver instance;
  return instance;
}

// The face turns as vestrel-solve writes them in vestrel's moves, as the
// model's move numbers.
std::vector<int> modelMovesOf(const std::vector<FaceTurn>& turns) {
  const std::vector<MoveCode> moves = nineMovesOf(turns);
  return {moves.begin(), moves.end()};
}

// The solver's answer for the cube, which must be real, after checking that
// vestrel's moves bring every face to one colour with it.
std::vector<FaceTurn> solvedChecked(const Stickers& stickers,
                                    int maxTurns = kMaxFaceTurns) {
  CubeState cube = cubes::positionFromStickers(stickers);
  const CubeAnalysis analysis = analyseCube(cube);
  EXPECT_EQ(analysis.verdict, Verdict::kSolvable);
  if (!analysis.arrangement) return {};
  const auto solution = solver().solve(*analysis.arrangement, maxTurns);
  EXPECT_TRUE(solution.has_value());
  if (!solution) return {};
  for (const int move : modelMovesOf(*solution)) {
    applyMove(cube, static_cast<MoveCode>(move));
  }
  EXPECT_TRUE(isSolved(cube)) << faceTurnsText(*solution);
  EXPECT_LE(static_cast<int>(solution->size()), maxTurns);
  return *solution;
}

// Every position one or two face turns from solved, in random colour
// schemes, and positions that symmetries of the cube leave as they are: the
// search leaves out turns that such a symmetry makes of others and must
// still find a shortest solution.
TEST(Solver, PositionsNearSolvedTakeTheirFewestTurns) {
  std::mt19937 rng(2);
  EXPECT_TRUE(
      solvedChecked(cubes::solvedStickers(cubes::randomScheme(rng))).empty());
  for (int first = 0; first < kFaceTurns; ++first) {
    const std::vector<int> one = modelMovesOf({faceTurnOf(first)});
    const Stickers start = cubes::solvedStickers(cubes::randomScheme(rng));
    EXPECT_EQ(solvedChecked(model::afterMoves(start, one)).size(), 1u)
        << "turn " << first;
    for (int second = 0; second < kFaceTurns; ++second) {
      if (faceOfTurn(second) == faceOfTurn(first)) continue;
      const std::vector<int> two =
          modelMovesOf({faceTurnOf(first), faceTurnOf(second)});
      EXPECT_EQ(solvedChecked(model::afterMoves(start, two)).size(), 2u)
          << "turns " << first << ", " << second;
    }
  }
  struct Row {
    const char* name;
    std::vector<FaceTurn> turns;
  };
  const Row symmetric[] = {
      {"checkerboard",
       {{Face::kU, 2},
        {Face::kD, 2},
        {Face::kF, 2},
        {Face::kB, 2},
        {Face::kL, 2},
        {Face::kR, 2}}},
      {"opposite faces turned against each other",
       {{Face::kU, 1}, {Face::kD, 3}}},
      {"two half turns", {{Face::kR, 2}, {Face::kL, 2}}},
      {"one half turn", {{Face::kF, 2}}},
  };
  for (const Row& row : symmetric) {
    const Stickers cube =
        model::afterMoves(cubes::solvedStickers(), modelMovesOf(row.turns));
    EXPECT_EQ(solvedChecked(cube).size(), row.turns.size()) << row.name;
  }
}

TEST(Solver, SolvesTurnedCubesInAnySchemeWithTurnedCentresAndInMirrorImage) {
  std::mt19937 rng(3);
  std::uniform_int_distribution<int> anyMove(0, kMoveCount - 1);
  for (int round = 0; round < 3; ++round) {
    std::vector<int> moves(40);
    for (int& move : moves) move = anyMove(rng);
    const Stickers cube = model::afterMoves(
        cubes::solvedStickers(cubes::randomScheme(rng)), moves);
    solvedChecked(cube);
    solvedChecked(testing::mirrored(cube));
  }
}

TEST(Solver, SolvesUniformlyRandomPositionsInAtMostTwentyTurns) {
  std::mt19937 rng(4);
  for (int round = 0; round < 4; ++round) {
    const PieceArrangement arrangement = positions::randomArrangement(rng);
    const Stickers cube =
        positions::stickersOf(arrangement, cubes::randomScheme(rng));
    const CubeAnalysis analysis =
        analyseCube(cubes::positionFromStickers(cube));
    ASSERT_TRUE(analysis.arrangement.has_value());
    EXPECT_EQ(analysis.arrangement->cornerHome, arrangement.cornerHome);
    EXPECT_EQ(analysis.arrangement->cornerTurn, arrangement.cornerTurn);
    EXPECT_EQ(analysis.arrangement->edgeHome, arrangement.edgeHome);
    EXPECT_EQ(analysis.arrangement->edgeFlip, arrangement.edgeFlip);
    solvedChecked(cube);
  }
}

PieceArrangement solvedArrangement() {
  PieceArrangement a;
  std::iota(a.cornerHome.begin(), a.cornerHome.end(), 0);
  std::iota(a.edgeHome.begin(), a.edgeHome.end(), 0);
  return a;
}

TEST(Solver, SolvesTheSuperflipInAtMostTwentyTurns) {
  PieceArrangement superflip = solvedArrangement();
  superflip.edgeFlip.fill(1);
  std::mt19937 rng(5);
  solvedChecked(positions::stickersOf(superflip, cubes::randomScheme(rng)));
}

// Arrangements that no turns solve, and bounds below what a position
// needs: the search stops with nothing after its bounded effort.
TEST(Solver, AnswersNothingWhenNoSolutionFitsTheBound) {
  struct Row {
    const char* fault;
    void (*make)(PieceArrangement&);
  };
  const Row rows[] = {
      {"twisted corner", [](PieceArrangement& a) { a.cornerTurn[4] = 2; }},
      {"flipped edge", [](PieceArrangement& a) { a.edgeFlip[10] = 1; }},
      {"two edges swapped",
       [](PieceArrangement& a) { std::swap(a.edgeHome[2], a.edgeHome[3]); }},
      {"two corners swapped",
       [](PieceArrangement& a) {
         std::swap(a.cornerHome[0], a.cornerHome[7]);
       }},
      {"repeated edge", [](PieceArrangement& a) { a.edgeHome[11] = 0; }},
  };
  std::mt19937 rng(6);
  for (const Row& row : rows) {
    PieceArrangement a = positions::randomArrangement(rng);
    row.make(a);
    EXPECT_FALSE(solver().solve(a).has_value()) << row.fault;
  }

  const Stickers cube = model::afterMoves(
      cubes::solvedStickers(),
      modelMovesOf({{Face::kR, 1}, {Face::kU, 2}, {Face::kF, 3}}));
  EXPECT_EQ(solvedChecked(cube, 3).size(), 3u);
  const CubeAnalysis analysis = analyseCube(cubes::positionFromStickers(cube));
  ASSERT_TRUE(analysis.arrangement.has_value());
  for (const int maxTurns : {2, 0, -1}) {
    EXPECT_FALSE(solver().solve(*analysis.arrangement, maxTurns).has_value())
        << "at most " << maxTurns;
  }
}

// Every real position has a solution of at most 20 face turns, so a looser
// bound must give the same answer as 20, never a longer one.
TEST(Solver, ABoundAboveTwentyGivesTheAnswerOfTwenty) {
  std::mt19937 rng(7);
  for (int round = 0; round < 4; ++round) {
    const PieceArrangement a = positions::randomArrangement(rng);
    const auto twenty = solver().solve(a, kMaxFaceTurns);
    ASSERT_TRUE(twenty.has_value());
    EXPECT_EQ(solver().solve(a, 21), twenty);
    EXPECT_EQ(solver().solve(a, 99), twenty);
  }
}

// The answer is the one a single thread finds, whatever the number of
// threads: positions near and far from solved, symmetric ones, and bounds
// that a position just meets or misses.
TEST(Solver, GivesTheSameAnswerOnOneTwoAndFourThreads) {
  static const Solver two(2);
  static const Solver four(4);
  struct Case {
    PieceArrangement arrangement;
    int maxTurns = kMaxFaceTurns;
  };
  std::vector<Case> cases;
  std::mt19937 rng(8);
  for (int round = 0; round < 6; ++round) {
    cases.push_back({positions::randomArrangement(rng)});
  }
  const auto arrangementAfter = [](const std::vector<FaceTurn>& turns) {
    const CubeAnalysis analysis = analyseCube(cubes::positionFromStickers(
        testing::afterFaceTurns(cubes::solvedStickers(), turns)));
    return *analysis.arrangement;
  };
  for (const int length : {6, 10, 14}) {
    cases.push_back({arrangementAfter(testing::randomFaceTurns(rng, length))});
  }
  PieceArrangement superflip = solvedArrangement();
  superflip.edgeFlip.fill(1);
  cases.push_back({superflip});
  const PieceArrangement threeTurns =
      arrangementAfter({{Face::kR, 1}, {Face::kU, 2}, {Face::kF, 3}});
  cases.push_back({threeTurns, 3});
  cases.push_back({threeTurns, 2});
  for (const Case& c : cases) {
    const auto one = solver().solve(c.arrangement, c.maxTurns);
    EXPECT_EQ(two.solve(c.arrangement, c.maxTurns), one);
    EXPECT_EQ(four.solve(c.arrangement, c.maxTurns), one);
  }
}

// Under a bound below 20 the search gives up after a number of nodes. The
// threads search pieces ahead of that count and must still end where one
// thread ends: with the same solution, or with none. Bounds from one a
// position misses to ones it meets only late in the effort, with an effort
// small enough to run out on some and to end inside the nodes spent after
// a first solution on others.
TEST(Solver, GivesUpWhereOneThreadGivesUpOnTwoAndFourThreads) {
  const SearchTables& tables = sharedTables();
  Workers one(1);
  Workers two(2);
  Workers four(4);
  SearchTuning tuning;
  tuning.tightBoundEffort = 400;
  std::mt19937 rng(12);
  int solved = 0;
  int givenUp = 0;
  for (int round = 0; round < 12; ++round) {
    const auto position = positionOf(positions::randomArrangement(rng)).value();
    for (const int maxTurns : {18, 19}) {
      const auto alone =
          findSolutionTuned(tables, position, maxTurns, tuning, &one);
      EXPECT_EQ(findSolutionTuned(tables, position, maxTurns, tuning, &two),
                alone)
          << round << ", at most " << maxTurns;
      EXPECT_EQ(findSolutionTuned(tables, position, maxTurns, tuning, &four),
                alone)
          << round << ", at most " << maxTurns;
      ++(alone ? solved : givenUp);
    }
  }
  // Both ends are reached, or the case shows nothing.
  EXPECT_GT(solved, 0);
  EXPECT_GT(givenUp, 0);
}

// Positions that a symmetry of the cube leaves as it is, far from solved:
// made by ten or eleven face turns in groups that the symmetry carries into
// themselves. The search leaves out the leading turns that the symmetry
// makes of others, and must lose no length by it: searched for a shortest
// solution (the position alone, every total length in turn without a
// limit of nodes), it finds one as short as the search that leaves nothing
// out, and the solver meets the bound of the turns that made the position.
TEST(Solver, SymmetricPositionsFarFromSolvedLoseNoLengthToTheReduction) {
  using Group = std::vector<FaceTurn>;
  struct Symmetry {
    const char* name;
    std::vector<Group> groups;
  };
  // A half turn about the Top-Bottom axis carries R into L and F into B;
  // the mirror through the plane between Left and Right carries R into L'
  // and F into F'.
  const Symmetry symmetries[] = {
      {"half turn about Top-Bottom",
       {{{Face::kU, 1}},
        {{Face::kD, 3}},
        {{Face::kR, 1}, {Face::kL, 1}},
        {{Face::kF, 3}, {Face::kB, 3}},
        {{Face::kR, 2}, {Face::kL, 2}},
        {{Face::kF, 1}, {Face::kB, 1}}}},
      {"mirror between Left and Right",
       {{{Face::kU, 2}},
        {{Face::kD, 2}},
        {{Face::kF, 2}},
        {{Face::kB, 2}},
        {{Face::kR, 1}, {Face::kL, 3}},
        {{Face::kR, 3}, {Face::kL, 1}}}},
  };
  std::mt19937 rng(9);
  SearchTuning shortest;
  shortest.orientations = 1;
  shortest.shortestEffort = std::numeric_limits<std::int64_t>::max();
  shortest.shortestEffortFar = shortest.shortestEffort;
  SearchTuning unreduced = shortest;
  unreduced.symmetryReduction = false;
  for (const Symmetry& symmetry : symmetries) {
    for (int round = 0; round < 3; ++round) {
      std::vector<FaceTurn> turns;
      while (turns.size() < 10) {
        const Group& g = symmetry.groups[rng() % symmetry.groups.size()];
        if (!turns.empty() && turns.back().face == g.front().face) continue;
        turns.insert(turns.end(), g.begin(), g.end());
      }
      const Stickers cube =
          testing::afterFaceTurns(cubes::solvedStickers(), turns);
      const int bound = static_cast<int>(turns.size());
      EXPECT_LE(solvedChecked(cube, bound).size(), turns.size())
          << symmetry.name << ": " << faceTurnsText(turns);
      const auto position = positionOf(
          *analyseCube(cubes::positionFromStickers(cube)).arrangement);
      ASSERT_TRUE(position.has_value());
      bool kept = false;
      for (int sym = 1; sym < kSymmetries; ++sym) {
        kept = kept ||
               conjugate(
                   *position,
                   sharedTables().symmetries[static_cast<std::size_t>(sym)]) ==
                   *position;
      }
      EXPECT_TRUE(kept) << symmetry.name << ": " << faceTurnsText(turns);
      const auto reducedSolution =
          findSolutionTuned(sharedTables(), *position, bound, shortest);
      const auto unreducedSolution =
          findSolutionTuned(sharedTables(), *position, bound, unreduced);
      ASSERT_TRUE(reducedSolution && unreducedSolution)
          << symmetry.name << ": " << faceTurnsText(turns);
      EXPECT_EQ(reducedSolution->size(), unreducedSolution->size())
          << symmetry.name << ": " << faceTurnsText(turns);
    }
  }
}

}  // namespace
}  // namespace vestrel::solve
