// Solutions through the real executable, many files in one run: every
// answer is parsed, its face turns replayed with the three-dimensional model
// and its nine moves with vestrel's applyMove on the cube as read, and both
// must solve it. Cubes one and two face turns from solved get solutions of
// exactly that length; the superflip and random real cubes in many colour
// schemes, with turned centres and mirrored, get at most 20 face turns.

#include "solve_cubes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/cube_builders.h"
#include "support/expected_report.h"
#include "support/program_run.h"

namespace vestrel::solve {
namespace {

using testing::afterFaceTurns;
using Stickers = model::Stickers;

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// "U2 R' F" as face turns; a word that is none is reported.
std::vector<FaceTurn> parseFaceTurns(const std::string& text) {
  static const std::string kLetters = "UDFBLR";
  std::vector<FaceTurn> turns;
  std::istringstream words(text);
  for (std::string word; words >> word;) {
    const std::size_t face = kLetters.find(word[0]);
    const int quarters = word.size() == 1                      ? 1
                         : word.size() == 2 && word[1] == '2'  ? 2
                         : word.size() == 2 && word[1] == '\'' ? 3
                                                               : 0;
    if (face == std::string::npos || quarters == 0) {
      ADD_FAILURE() << "not a face turn: " << word;
      continue;
    }
    turns.push_back({static_cast<Face>(face), quarters});
  }
  return turns;
}

struct Cube {
  std::string name;
  Stickers stickers;
  int exactTurns;  // the length the solution must have, or -1: at most 20
};

// Runs the solver once on every cube and checks each answer.
void solveAll(const std::vector<Cube>& cubes) {
  const e2e::Workspace folder;
  e2e::RunOptions options = e2e::optionsFor(e2e::Tool::kSolve);
  for (const Cube& cube : cubes) {
    folder.writeFile(cube.name, e2e::cubeFileText(cube.stickers));
    options.arguments.push_back(cube.name);
  }
  const e2e::RunResult result = folder.run(options);
  ASSERT_FALSE(result.timedOut);
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.err, "");

  // One answer to each cube, an empty line between two.
  std::vector<std::vector<std::string>> answers(1);
  for (std::string& line : linesOf(result.out)) {
    if (line.empty()) {
      answers.emplace_back();
    } else {
      answers.back().push_back(std::move(line));
    }
  }
  ASSERT_EQ(answers.size(), cubes.size()) << result.out;
  for (std::size_t i = 0; i < cubes.size(); ++i) {
    const Cube& cube = cubes[i];
    const std::vector<std::string>& answer = answers[i];
    ASSERT_GE(answer.size(), 5u) << result.out;
    SCOPED_TRACE(cube.name + "\n" + answer[0] + '\n' + answer[1] + '\n' +
                 answer[3]);
    const std::string faceTurnsLabel = "Face turns (";
    ASSERT_EQ(answer[0].rfind(cube.name + ": a real cube, ", 0), 0u);
    ASSERT_EQ(answer[1].rfind(faceTurnsLabel, 0), 0u);
    const std::size_t colon = answer[1].find("):");
    ASSERT_NE(colon, std::string::npos);
    const int length = std::stoi(answer[1].substr(faceTurnsLabel.size()));
    const std::vector<FaceTurn> turns =
        parseFaceTurns(answer[1].substr(colon + 2));
    const auto moves = testing::parseNineMoves(answer[3]);
    ASSERT_TRUE(moves.has_value());
    ASSERT_EQ(answer[2], "Nine moves (" + std::to_string(moves->size()) +
                             "), one per quarter turn, on the next line:");

    EXPECT_EQ(static_cast<int>(turns.size()), length);
    if (cube.exactTurns >= 0) {
      EXPECT_EQ(length, cube.exactTurns);
    } else {
      EXPECT_LE(length, kMaxFaceTurns);
    }
    EXPECT_TRUE(testing::replaySolves(
        cubes::positionFromStickers(cube.stickers), *moves))
        << "applyMove does not solve the cube with the nine moves";
    EXPECT_TRUE(isSolved(
        cubes::positionFromStickers(afterFaceTurns(cube.stickers, turns))))
        << "the model does not solve the cube with the face turns";
    const std::string made =
        ", made on the cube as read with vestrel's own move code, leave";
    EXPECT_EQ(answer[4],
              moves->size() == 1
                  ? "Checked: this move" + made + "s every face one colour."
                  : "Checked: these " + std::to_string(moves->size()) +
                        " moves" + made + " every face one colour.");
    // A sixth line when a middle layer turns, and only then.
    const bool middle = std::any_of(moves->begin(), moves->end(),
                                    [](MoveCode m) { return m % 3 == 1; });
    EXPECT_EQ(answer.size(), middle ? 6u : 5u);
    if (middle) {
      EXPECT_EQ(answer[5],
                "The middle-layer moves turn the centres too: the cube ends "
                "solved however it then stands.");
    }
  }
}

TEST(SolveCubes, OneAndTwoFaceTurnsFromSolvedInExactlyThatMany) {
  if (const auto reason = e2e::toolUnavailable(e2e::Tool::kSolve))
    GTEST_SKIP() << *reason;
  std::mt19937 rng(1601);
  std::vector<Cube> cubes;
  for (int face = 0; face < 6; ++face) {
    for (int quarters = 1; quarters <= 3; ++quarters) {
      const Stickers start = testing::randomRealCube(rng, false);
      // Solved in whatever scheme the random cube's centres show.
      Stickers solved = start;
      for (StickerIndex s = 0; s < kStickerCount; ++s)
        solved[s] = start[s / kStickersPerFace * kStickersPerFace + 4];
      cubes.push_back(
          {"one-" + std::to_string(cubes.size()) + ".txt",
           afterFaceTurns(solved, {{static_cast<Face>(face), quarters}}), 1});
    }
  }
  for (int i = 0; i < 24; ++i) {
    const std::vector<FaceTurn> turns = testing::randomFaceTurns(rng, 2);
    cubes.push_back(
        {"two-" + std::to_string(i) + ".txt",
         afterFaceTurns(testing::mirrored(cubes::solvedStickers()), turns), 2});
  }
  solveAll(cubes);
}

TEST(SolveCubes, HardAndRandomCubesInAtMostTwenty) {
  if (const auto reason = e2e::toolUnavailable(e2e::Tool::kSolve))
    GTEST_SKIP() << *reason;
  std::mt19937 rng(2016);
  std::vector<Cube> cubes = {
      {"superflip.txt", testing::superflip(cubes::solvedStickers()), -1}};
  for (int i = 0; i < 16; ++i) {
    cubes.push_back({"random-" + std::to_string(i) + ".txt",
                     testing::randomRealCube(rng, i % 2 == 1), -1});
  }
  solveAll(cubes);
}

}  // namespace
}  // namespace vestrel::solve
