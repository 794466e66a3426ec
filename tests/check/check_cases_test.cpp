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

#include "support/case_folders.h"
#include "support/program_run.h"

namespace vestrel::check {
namespace {

namespace fs = std::filesystem;
using e2e::casesDir;
using e2e::fileBytes;

class CheckCase : public ::testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckCase, ::testing::ValuesIn(e2e::caseFolders(casesDir("check"))),
    [](const auto& info) { return e2e::testNameOf(info.param); });

TEST_P(CheckCase, AnswersAsExpected) {
  if (const auto reason = e2e::toolUnavailable(e2e::Tool::kCheck))
    GTEST_SKIP() << *reason;
  const fs::path folder = casesDir("check") / GetParam();
  const std::string status = fileBytes(folder / "status");
  ASSERT_FALSE(status.empty()) << "the case has no status file";

  const e2e::Workspace workspace;
  workspace.writeFile("cub0.txt", fileBytes(folder / "cub0.txt"));
  const e2e::RunResult result =
      workspace.run(e2e::optionsFor(e2e::Tool::kCheck));

  ASSERT_FALSE(result.timedOut);
  EXPECT_EQ(result.out, fileBytes(folder / "stdout.txt"));
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.exitStatus, std::stoi(status));
}

// Each folder holds only the files a case may hold, so that a misspelt
// "status" cannot leave a case checking less than its author meant.
TEST(CheckCaseFolders, HoldOnlyTheFilesOfACase) {
  EXPECT_EQ(e2e::caseFolderFaults(casesDir("check"),
                                  {"cub0.txt", "stdout.txt", "status"}),
            std::vector<std::string>{});
}

}  // namespace
}  // namespace vestrel::check
