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

namespace vestrel::check::e2e {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> caseNames() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(checkCasesDir())) {
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A test name for a folder name: letters and digits kept, the rest '_'.
std::string testName(std::string name) {
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
}

class CheckCase : public ::testing::TestWithParam<std::string> {};

INSTANTIATE_TEST_SUITE_P(Cases, CheckCase, ::testing::ValuesIn(caseNames()),
                         [](const auto& info) { return testName(info.param); });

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

}  // namespace
}  // namespace vestrel::check::e2e
