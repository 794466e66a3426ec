// The case folders of tests/cases/check, one test each: the real checker
// runs in a fresh folder on a copy of the case's cub0.txt, and its standard
// output, standard error (empty) and exit status must be exactly the case's
// stdout.txt, nothing and status. Folders are found when the tests run, so a
// new case needs no C++ (see tests/cases/check/README.md).

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "check_run.h"
#include "support/case_folders.h"

namespace vestrel::check::e2e {
namespace {

namespace fs = std::filesystem;

class CheckCase : public ::testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckCase,
    ::testing::ValuesIn(vestrel::e2e::caseFolders(checkCasesDir())),
    [](const auto& info) { return vestrel::e2e::testNameOf(info.param); });

TEST_P(CheckCase, AnswersAsExpected) {
  if (const auto reason = checkerUnavailable()) GTEST_SKIP() << *reason;
  const fs::path folder = checkCasesDir() / GetParam();
  const std::string status = readBytes(folder / "status");
  ASSERT_FALSE(status.empty()) << "the case has no status file";

  const CheckFolder workspace;
  workspace.writeFile("cub0.txt", readBytes(folder / "cub0.txt"));
  const CheckResult result = runChecker(workspace.dir());

  ASSERT_FALSE(result.timedOut);
  EXPECT_EQ(result.out, readBytes(folder / "stdout.txt"));
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exitStatus, std::stoi(status));
}

// Each folder holds only the files a case may hold, so that a misspelt
// "status" cannot leave a case checking less than its author meant.
TEST(CheckCaseFolders, HoldOnlyTheFilesOfACase) {
  EXPECT_EQ(vestrel::e2e::caseFolderFaults(
                checkCasesDir(), {"cub0.txt", "stdout.txt", "status"}),
            std::vector<std::string>{});
}

}  // namespace
}  // namespace vestrel::check::e2e
