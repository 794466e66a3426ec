// Golden cases: every folder under tests/cases/report/ holds a "cub0.txt",
// the exact "outcub.txt" that a run on it must write and, when the run must
// not end with status 0, a file "status" with the expected exit status.
// Each folder is one test, named after it, found when the tests start; see
// tests/cases/README.md.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cubefile/contact_address.h"
#include "run_checks.h"
#include "support/case_folders.h"
#include "support/program_run.h"

namespace vestrel::e2e {
namespace {

namespace fs = std::filesystem;

// The address that the expected reports show in their banner.
constexpr std::string_view kCaseAddress = "vestrel@example.com";

const fs::path kCasesDir = casesDir("report");

// The expected report with the banner's address replaced by the one this
// build shows, so that the cases hold for any VESTREL_CONTACT_ADDRESS.
std::string forThisBuild(std::string report) {
  const std::string from = "\t< " + std::string(kCaseAddress) + " >\r\n";
  const std::string to = "\t< " + std::string(kContactAddress) + " >\r\n";
  if (const std::size_t at = report.find(from); at != std::string::npos) {
    report.replace(at, from.size(), to);
  }
  return report;
}

struct GoldenCase {
  std::string folder;
};

void PrintTo(const GoldenCase& c, std::ostream* out) { *out << c.folder; }

class ReportCase : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(ReportCase, Matches) {
  const fs::path dir = kCasesDir / GetParam().folder;
  ASSERT_TRUE(fs::is_regular_file(dir / "cub0.txt"))
      << dir << " holds no cub0.txt";
  ASSERT_TRUE(fs::is_regular_file(dir / "outcub.txt"))
      << dir << " holds no outcub.txt";
  int status = 0;
  if (fs::exists(dir / "status")) {
    std::istringstream in(fileBytes(dir / "status"));
    ASSERT_TRUE(in >> status && (in >> std::ws).eof())
        << dir / "status"
        << " must hold one whole number";
  }
  Workspace workspace;
  workspace.writeFile("cub0.txt", fileBytes(dir / "cub0.txt"));
  runAndCheck(workspace, {status, forThisBuild(fileBytes(dir / "outcub.txt"))});
}

std::vector<GoldenCase> goldenCases() {
  std::vector<GoldenCase> cases;
  for (const std::string& folder : caseFolders(kCasesDir))
    cases.push_back({folder});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(, ReportCase, ::testing::ValuesIn(goldenCases()),
                         [](const auto& info) {
                           return testNameOf(info.param.folder);
                         });

// Each folder holds only the files a case may hold, so that a misspelt
// "status" or "outcub.txt" cannot leave a case checking less than its author
// meant.
TEST(ReportCaseFolders, HoldOnlyTheFilesOfACase) {
  EXPECT_EQ(caseFolderFaults(kCasesDir, {"cub0.txt", "outcub.txt", "status"}),
            std::vector<std::string>{});
}

}  // namespace
}  // namespace vestrel::e2e
