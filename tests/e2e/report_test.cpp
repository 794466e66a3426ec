// Whole reports of the real executable for each outcome of the search,
// compared byte for byte.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "run_checks.h"
#include "support/expected_report.h"
#include "support/program_run.h"
#include "support/sample_cubes.h"
#include "support/search_model.h"

namespace vestrel::e2e {
namespace {

// A cube of one code with a few stickers of other codes: no face can ever
// be of one code, and the few odd stickers reach only a few places.
Stickers oneCodeExcept(const std::vector<std::pair<int, int>>& stickerAndCode) {
  Stickers stickers{};
  stickers.fill(1);
  for (const auto& [sticker, code] : stickerAndCode) stickers[sticker] = code;
  return stickers;
}

struct OutcomeCase {
  const char* name;
  Stickers cube;
  // Entries the model must find, when known beforehand from the moves that
  // built the cube; empty when only the model says.
  std::vector<int> knownPath;
};

void PrintTo(const OutcomeCase& c, std::ostream* out) { *out << c.name; }

class Outcome : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(Outcome, ReportMatchesTheSearchRules) {
  const OutcomeCase& c = GetParam();
  if (!c.knownPath.empty()) {
    ASSERT_EQ(modelSearch(c.cube).path, c.knownPath)
        << "the model itself is off";
  }
  Workspace workspace;
  workspace.writeFile("cub0.txt", cubeFileText(c.cube));
  runAndCheck(workspace, {0, modelledReport(c.cube)});
}

const Stickers kSolved = solvedStickers();

INSTANTIATE_TEST_SUITE_P(
    , Outcome,
    ::testing::Values(
        // Stored and found solved at once: no entries at all.
        OutcomeCase{"SolvedCube", kSolved, {}},
        OutcomeCase{"AllStickersOneCode", oneCodeExcept({}), {}},
        // One X0 from solved: the first move of the first node solves it.
        OutcomeCase{"OneX0FromSolved", oneX0FromSolved(), {0}},
        // Solved down the first branch; entries 0..12, two-digit numbers.
        OutcomeCase{"SolvedAlongTheFirstBranch",
                    afterMoves(kSolved, {0, 0, 1}),
                    {0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0}},
        // Thousands of entries with X0, X1, X2 and Y0 in them.
        OutcomeCase{"SolvedAfterThousandsOfPositions",
                    afterMoves(kSolved, {0, 0, 3}),
                    {}},
        // Every reachable position expanded without a solved one.
        OutcomeCase{"OneOddCornerSticker", oneCodeExcept({{0, 2}}), {}},
        OutcomeCase{"OneOddEdgeSticker", oneCodeExcept({{1, 3}}), {}},
        OutcomeCase{"OneOddCentreSticker", oneCodeExcept({{4, 6}}), {}},
        OutcomeCase{"TwoOddStickers", oneCodeExcept({{8, 5}, {9, 4}}), {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FullTable, ScrambledExampleFillsTheTable) {
  const std::string example = exampleCubeFile();
  Workspace workspace;
  workspace.writeFile("cub0.txt", example);
  runAndCheck(workspace, {0, tableFullReport(stickersOfCubeFile(example))});
}

// The example that the search solves after 94,095 stored positions: a table,
// an index and a path of full size for a solved run, each of the 94,000-odd
// entries as the model finds it.
TEST(LongSearch, ExampleSolvedAfterSearchMatchesTheModel) {
  std::ifstream in(examplesDir() / "solved-after-search" / "cub0.txt",
                   std::ios::binary);
  std::ostringstream cubeFile;
  cubeFile << in.rdbuf();
  const Stickers cube = stickersOfCubeFile(cubeFile.str());
  const ModelledSearch model = modelSearch(cube);
  ASSERT_EQ(model.outcome, SearchOutcome::kSolved) << "the model itself is off";
  ASSERT_EQ(model.recordCount(), 1 + 94'095u) << "the model itself is off";
  Workspace workspace;
  workspace.writeFile("cub0.txt", cubeFile.str());
  runAndCheck(workspace, {0, solvedReport(cube, model.path)});
}

}  // namespace
}  // namespace vestrel::e2e
