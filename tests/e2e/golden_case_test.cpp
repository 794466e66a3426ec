// Golden cases: every folder under tests/cases/report/ holds a "cub0.txt",
// the exact "outcub.txt" that a run on it must write and, when the run must
// not end with status 0, a file "status" with the expected exit status.
// Each folder is one test, named after it; see tests/cases/README.md.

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
#include "golden_case_names.h"
#include "run_checks.h"
#include "support/program_run.h"

namespace vestrel::e2e {
namespace {

namespace fs = std::filesystem;

// The address that the expected reports show in their banner.
constexpr std::string_view kCaseAddress = "vestrel@example.com";

const fs::path kCasesDir = VESTREL_REPORT_CASES_DIR;

std::string fileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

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

// A folder name as a test name: letters and digits kept, anything else "_".
std::string testNameOf(const std::string& folder) {
  std::string name = folder;
  for (char& c : name) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) c = '_';
  }
  return name;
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
  for (const std::string& folder : kGoldenCaseFolders)
    cases.push_back({folder});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(, ReportCase, ::testing::ValuesIn(goldenCases()),
                         [](const auto& info) {
                           return testNameOf(info.param.folder);
                         });

// The folders as the build found them match what is there now, and each
// holds only the files a case may hold, so that a misspelt "status" or
// "outcub.txt" cannot leave a case checking less than its author meant.
TEST(ReportCaseFolders, HoldOnlyTheFilesOfACase) {
  ASSERT_TRUE(fs::is_directory(kCasesDir)) << kCasesDir << " is missing";
  const std::set<std::string> allowed = {"cub0.txt", "outcub.txt", "status"};
  std::set<std::string> found;
  std::set<std::string> testNames;
  for (const fs::directory_entry& entry : fs::directory_iterator(kCasesDir)) {
    const std::string folder = entry.path().filename().string();
    if (!entry.is_directory()) {
      ADD_FAILURE() << entry.path() << ": only case folders belong here";
      continue;
    }
    found.insert(folder);
    EXPECT_TRUE(testNames.insert(testNameOf(folder)).second)
        << folder << ": another folder gives the same test name";
    for (const fs::directory_entry& file :
         fs::directory_iterator(entry.path())) {
      EXPECT_TRUE(allowed.count(file.path().filename().string()) == 1)
          << file.path()
          << ": a case folder holds only cub0.txt, outcub.txt and status";
    }
  }
  const std::set<std::string> built(kGoldenCaseFolders.begin(),
                                    kGoldenCaseFolders.end());
  EXPECT_EQ(found, built)
      << "the case folders changed since the build: build again";
}

}  // namespace
}  // namespace vestrel::e2e
