// Whole reports of the real executable, compared byte for byte.

#include <gtest/gtest.h>

#include "expected_report.h"
#include "program_run.h"

namespace vestrel::e2e {
namespace {

TEST(Report, SolvedInputListsNoMoves) {
  Workspace workspace;
  const Stickers cube = solvedStickers();
  workspace.writeFile("cub0.txt", cubeFileText(cube));
  const RunResult result = workspace.run();
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(workspace.readFile("outcub.txt"), solvedReport(cube, {}));
  EXPECT_EQ(result.consoleOutput, "");
}

}  // namespace
}  // namespace vestrel::e2e
