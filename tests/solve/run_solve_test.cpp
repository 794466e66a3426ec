// The fault path of the whole command, in process with a solver that gives
// a wrong answer for one cube: that cube's solution is never written, the
// other files are still answered in turn, and the status is 3.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "solve/command_line.h"
#include "solve_cubes.h"
#include "support/cube_builders.h"
#include "support/expected_report.h"
#include "support/program_run.h"

namespace vestrel::solve {
namespace {

TEST(RunSolve, AWrongSolutionIsNeverShownAndGivesStatusThree) {
  const model::Stickers solved = cubes::solvedStickers();
  const e2e::Workspace workspace;
  workspace.writeFile("solved.txt", e2e::cubeFileText(solved));
  workspace.writeFile("turned.txt", e2e::cubeFileText(testing::afterFaceTurns(
                                        solved, {{Face::kL, 1}})));
  // Every cube gets the same answer, L': right for turned.txt only; the
  // solved cube is answered with a turn that spoils it.
  const SolveFunction alwaysLInverse = [](const PieceArrangement&, int) {
    return std::optional<std::vector<FaceTurn>>({{Face::kL, 3}});
  };
  const std::string turned = workspace.path("turned.txt").string();
  const std::string solvedFile = workspace.path("solved.txt").string();
  std::ostringstream out, err;
  const int status =
      runSolve({turned, solvedFile, turned}, out, err, alwaysLInverse);
  EXPECT_EQ(status, tools::kStatusFault);
  const std::string answer =
      turned +
      ": a real cube, solved in 1 face turn.\n"
      "Face turns (1): L'\n"
      "Nine moves (2), one per quarter turn, on the next line:\n"
      "X1 X2\n"
      "Checked: these 2 moves, made on the cube as read with vestrel's own "
      "move code, leave every face one colour.\n"
      "The middle-layer moves turn the centres too: the cube ends solved "
      "however it then stands.\n";
  EXPECT_EQ(out.str(), answer + "\n" + answer);
  EXPECT_EQ(err.str(),
            "vestrel-solve: " + solvedFile +
                ": internal fault: the solution, replayed with vestrel's move "
                "code, does not solve the cube; no solution is shown.\n");
}

}  // namespace
}  // namespace vestrel::solve
