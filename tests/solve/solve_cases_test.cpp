// The case folders of tests/cases/solve, one test each: the real solver
// runs in a fresh folder holding copies of the case's input files, with the
// case's arguments, and its standard output, standard error and exit status
// must be exactly the case's. Folders are found when the tests run, so a new
// case needs no C++ (see tests/cases/solve/README.md).

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/case_folders.h"
#include "support/program_run.h"

namespace vestrel::solve {
namespace {

namespace fs = std::filesystem;
using e2e::fileBytes;

const fs::path kCasesDir = e2e::casesDir("solve");

const std::set<std::string>& kExpectations = e2e::caseExpectationFiles();
using e2e::caseArguments;

// Every file of the case but its expectations, into the workspace.
void copyInputs(const fs::path& folder, const e2e::Workspace& workspace) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (!kExpectations.contains(name))
      workspace.writeFile(name, fileBytes(entry.path()));
  }
}

class SolveCase : public ::testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Cases, SolveCase,
                         ::testing::ValuesIn(e2e::caseFolders(kCasesDir)),
                         [](const auto& info) {
                           return e2e::testNameOf(info.param);
                         });

TEST_P(SolveCase, AnswersAsExpected) {
  if (const auto reason = e2e::toolUnavailable(e2e::Tool::kSolve))
    GTEST_SKIP() << *reason;
  const fs::path folder = kCasesDir / GetParam();
  const std::string status = fileBytes(folder / "status");
  ASSERT_FALSE(status.empty()) << "the case has no status file";

  const e2e::Workspace workspace;
  copyInputs(folder, workspace);
  const e2e::RunResult result =
      workspace.run(e2e::optionsFor(e2e::Tool::kSolve, caseArguments(folder)));

  ASSERT_FALSE(result.timedOut);
  EXPECT_EQ(result.out, fileBytes(folder / "stdout.txt"));
  EXPECT_EQ(result.err, fileBytes(folder / "stderr.txt"));
  EXPECT_EQ(result.exitStatus, std::stoi(status));
}

// The answer never depends on how many threads search: every case gives
// the same bytes and status with one, two and four.
TEST_P(SolveCase, AnswersAlikeOnOneTwoAndFourThreads) {
  if (const auto reason = e2e::toolUnavailable(e2e::Tool::kSolve))
    GTEST_SKIP() << *reason;
  const fs::path folder = kCasesDir / GetParam();
  const e2e::Workspace workspace;
  copyInputs(folder, workspace);
  for (const char* threads : {"1", "2", "4"}) {
    std::vector<std::string> arguments = {"--threads", threads};
    for (std::string& argument : caseArguments(folder)) {
      arguments.push_back(std::move(argument));
    }
    const e2e::RunResult result =
        workspace.run(e2e::optionsFor(e2e::Tool::kSolve, arguments));
    ASSERT_FALSE(result.timedOut);
    EXPECT_EQ(result.out, fileBytes(folder / "stdout.txt")) << threads;
    EXPECT_EQ(result.err, fileBytes(folder / "stderr.txt")) << threads;
    EXPECT_EQ(result.exitStatus, std::stoi(fileBytes(folder / "status")))
        << threads;
  }
}

// Each folder holds only the files a case may hold: the expectations, and
// as inputs cub0.txt and the files some case names in its args, so that a
// misspelt "status" or "stderr.txt" cannot go unread.
TEST(SolveCaseFolders, HoldOnlyTheFilesOfACase) {
  std::set<std::string> allowed = kExpectations;
  allowed.insert("cub0.txt");
  for (const std::string& folder : e2e::caseFolders(kCasesDir)) {
    for (const std::string& argument : caseArguments(kCasesDir / folder)) {
      allowed.insert(argument);
    }
  }
  EXPECT_EQ(e2e::caseFolderFaults(kCasesDir, allowed),
            std::vector<std::string>{});
}

}  // namespace
}  // namespace vestrel::solve
