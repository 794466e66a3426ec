// The case folders of tests/cases/scan, one test each: the real
// vestrel-scan runs in a fresh folder holding copies of the case's input
// files, with the case's arguments; its standard output and exit status
// must be exactly the case's, and so must its standard error when the case
// has a stderr.txt. Folders are found when the tests run, so a new case
// needs no C++ (see tests/cases/scan/README.md).

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/case_folders.h"
#include "support/program_run.h"

namespace vestrel::scan {
namespace {

namespace fs = std::filesystem;
using e2e::fileBytes;

const fs::path kCasesDir = e2e::casesDir("scan");

const std::set<std::string>& kExpectations = e2e::caseExpectationFiles();

// Every file of the case but its expectations, into the workspace.
void copyInputs(const fs::path& folder, const e2e::Workspace& workspace) {
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (!kExpectations.contains(name))
      workspace.writeFile(name, fileBytes(entry.path()));
  }
}

class ScanCase : public ::testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Cases, ScanCase,
                         ::testing::ValuesIn(e2e::caseFolders(kCasesDir)),
                         [](const auto& info) {
                           return e2e::testNameOf(info.param);
                         });

TEST_P(ScanCase, AnswersAsExpected) {
  if (const auto reason = e2e::toolUnavailable(e2e::Tool::kScan))
    GTEST_SKIP() << *reason;
  const fs::path folder = kCasesDir / GetParam();
  const std::string status = fileBytes(folder / "status");
  ASSERT_FALSE(status.empty()) << "the case has no status file";

  const e2e::Workspace workspace;
  copyInputs(folder, workspace);
  const auto inputs = workspace.snapshot();
  const e2e::RunResult result = workspace.run(
      e2e::optionsFor(e2e::Tool::kScan, e2e::caseArguments(folder)));

  ASSERT_FALSE(result.timedOut);
  EXPECT_EQ(result.out, fileBytes(folder / "stdout.txt"));
  if (fs::exists(folder / "stderr.txt")) {
    EXPECT_EQ(result.err, fileBytes(folder / "stderr.txt"));
  }
  EXPECT_EQ(result.exitStatus, std::stoi(status)) << result.err;
  // The inputs are only read; a cube file written with -o is the one new
  // file a run may leave, and only when it read the cube.
  auto after = workspace.snapshot();
  for (const auto& [name, entry] : inputs) {
    EXPECT_EQ(after[name], entry) << name << " changed";
    after.erase(name);
  }
  if (std::stoi(status) >= 2) {
    EXPECT_TRUE(after.empty()) << after.begin()->first << " was made";
  }
  EXPECT_LE(after.size(), 1u);
}

// Each folder holds only the files a case may hold: the expectations, and
// as inputs the files some case names in its args, so that a misspelt
// "status" or "stderr.txt" cannot go unread.
TEST(ScanCaseFolders, HoldOnlyTheFilesOfACase) {
  std::set<std::string> allowed = kExpectations;
  for (const std::string& folder : e2e::caseFolders(kCasesDir)) {
    for (const std::string& argument : e2e::caseArguments(kCasesDir / folder))
      allowed.insert(argument);
  }
  EXPECT_EQ(e2e::caseFolderFaults(kCasesDir, allowed),
            std::vector<std::string>{});
}

}  // namespace
}  // namespace vestrel::scan
