// A whole report of the real executable against the search model where the
// report is too long for a golden case: the outcomes of the search each have
// golden cases of their own in tests/cases/report/.

#include <gtest/gtest.h>

#include <string>

#include "run_checks.h"
#include "support/expected_report.h"
#include "support/program_run.h"
#include "support/sample_cubes.h"
#include "support/search_model.h"

namespace vestrel::e2e {
namespace {

// The example that the search solves after 94,095 stored positions: a table,
// an index and a path of full size for a solved run, each of the 94,000-odd
// entries as the model finds it.
TEST(LongSearch, ExampleSolvedAfterSearchMatchesTheModel) {
  const std::string cubeFile =
      fileBytes(examplesDir() / "solved-after-search" / "cub0.txt");
  const Stickers cube = stickersOfCubeFile(cubeFile);
  const model::ModelledSearch search = model::modelSearch(cube);
  ASSERT_EQ(search.outcome, SearchOutcome::kSolved)
      << "the model itself is off";
  ASSERT_EQ(search.recordCount(), 1 + 94'095u) << "the model itself is off";
  Workspace workspace;
  workspace.writeFile("cub0.txt", cubeFile);
  runAndCheck(workspace, {0, solvedReport(cube, search.path)});
}

}  // namespace
}  // namespace vestrel::e2e
