// "outcub.txt" that is there already, cannot be written, is written only in
// part, or is another name of some file.

#include <gtest/gtest.h>

#include <functional>

#include "run_checks.h"
#include "support/expected_report.h"
#include "support/program_run.h"
#include "support/sample_cubes.h"

namespace vestrel::e2e {
namespace {

namespace fs = std::filesystem;

const fs::perms kReadOnly =
    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
const fs::perms kReadOnlyFolder = kReadOnly | fs::perms::owner_exec |
                                  fs::perms::group_exec |
                                  fs::perms::others_exec;
const char* const kPermissionsOnly = "file permissions are this system's own";
const char* const kLinksOnly = "symbolic links are this system's own";

std::string cubeFile() { return cubeFileText(oneX0FromSolved()); }

void writeCubeFile(const Workspace& w) { w.writeFile("cub0.txt", cubeFile()); }

// Something other than a plain file under the name, whatever else the
// case puts there, is not opened; the report is left as it was.
auto otherThanAFile(const std::function<void(const Workspace&)>& makeReport) {
  return [makeReport](const Workspace& w) {
    writeCubeFile(w);
    makeReport(w);
  };
}

INSTANTIATE_TEST_SUITE_P(
    Report, FileFault,
    ::testing::Values(
        FileFaultCase{"ExistingReportIsReplaced",
                      nullptr,
                      [](const Workspace& w) {
                        writeCubeFile(w);
                        w.writeFile("outcub.txt", std::string(100000, 'x'));
                      },
                      {0, oneX0FromSolvedReport()},
                      {}},
        FileFaultCase{"FolderUnderTheName",
                      nullptr,
                      otherThanAFile([](const Workspace& w) {
                        w.makeFolder("outcub.txt");
                        w.writeFile("outcub.txt/kept.txt", "kept");
                      }),
                      {2, std::nullopt, {"outcub.txt", "outcub.txt/kept.txt"}},
                      {}},
        // A report that cannot be written outranks a cube file that cannot
        // be used: the notice about the cube file never reached the report.
        FileFaultCase{"FolderOutranksAnIncompleteCubeFile",
                      nullptr,
                      [](const Workspace& w) {
                        w.writeFile("cub0.txt", "Rd Rd Rd\n");
                        w.makeFolder("outcub.txt");
                      },
                      {2, std::nullopt, {"outcub.txt"}},
                      {}},
        FileFaultCase{"PipeUnderTheName",
                      "named pipes are this system's own",
                      otherThanAFile([](const Workspace& w) {
                        w.makeFifo("outcub.txt");
                      }),
                      {2, std::nullopt, {"outcub.txt"}},
                      {}},
        FileFaultCase{"LinkToAFullDevice",
                      "/dev/full is this system's own",
                      otherThanAFile([](const Workspace& w) {
                        w.makeSymlink("outcub.txt", "/dev/full");
                      }),
                      {2, std::nullopt, {"outcub.txt"}},
                      {}},
        FileFaultCase{"ReadOnlyReport",
                      kPermissionsOnly,
                      [](const Workspace& w) {
                        writeCubeFile(w);
                        w.writeFile("outcub.txt", "an earlier report");
                        w.setPermissions("outcub.txt", kReadOnly);
                      },
                      {2, "an earlier report", {"outcub.txt"}},
                      asUnprivilegedUser()},
        FileFaultCase{"ReadOnlyFolderWithoutAReport",
                      kPermissionsOnly,
                      [](const Workspace& w) {
                        writeCubeFile(w);
                        w.setFolderPermissions(kReadOnlyFolder);
                      },
                      {2, std::nullopt, {"outcub.txt"}},
                      asUnprivilegedUser()},
        // The folder's rights do not matter to a file that is already there.
        FileFaultCase{"ReadOnlyFolderWithAWritableReport",
                      kPermissionsOnly,
                      [](const Workspace& w) {
                        writeCubeFile(w);
                        w.writeFile("outcub.txt", "an earlier report");
                        w.setFolderPermissions(kReadOnlyFolder);
                      },
                      {0, oneX0FromSolvedReport()},
                      asUnprivilegedUser()},
        // The banner and the cube are written out before the search starts;
        // the outcome that comes after them cannot be written.
        FileFaultCase{
            "RoomForTheCubeButNotTheOutcome",
            "file size limits are this system's own",
            writeCubeFile,
            {2, cubeSectionBytes(oneX0FromSolved())},
            withFileSizeLimit(cubeSectionBytes(oneX0FromSolved()).size())},
        FileFaultCase{"ReportLinksToTheCubeFile",
                      kLinksOnly,
                      [](const Workspace& w) {
                        writeCubeFile(w);
                        w.makeSymlink("outcub.txt", "cub0.txt");
                      },
                      {2, cubeFile(), {"outcub.txt"}},
                      {}},
        FileFaultCase{"CubeFileLinksToTheReport",
                      kLinksOnly,
                      [](const Workspace& w) {
                        w.writeFile("outcub.txt", cubeFile());
                        w.makeSymlink("cub0.txt", "outcub.txt");
                      },
                      {2, cubeFile(), {"outcub.txt"}},
                      {}},
        FileFaultCase{"ReportIsAHardLinkOfTheCubeFile",
                      "hard links are tested on this system only",
                      [](const Workspace& w) {
                        writeCubeFile(w);
                        fs::create_hard_link(w.path("cub0.txt"),
                                             w.path("outcub.txt"));
                      },
                      {2, cubeFile(), {"outcub.txt"}},
                      {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A link from "outcub.txt" to another plain file is followed like any name
// of a file the user chose: the report is written into that file and the
// link stays as it was.
TEST(ReportLink, ToAnotherPlainFileIsFollowed) {
  if (!callsThisSystem()) GTEST_SKIP() << kLinksOnly;
  Workspace workspace;
  writeCubeFile(workspace);
  workspace.writeFile("report-elsewhere.txt", "an earlier report");
  workspace.makeSymlink("outcub.txt", "report-elsewhere.txt");
  runAndCheck(workspace, {0, oneX0FromSolvedReport(), {"outcub.txt"}});
  EXPECT_EQ(workspace.readFile("report-elsewhere.txt"),
            oneX0FromSolvedReport());
}

struct SizeLimitCase {
  const char* name;
  std::string cubeFile;
  std::string fullReport;  // what the report would hold without the limit
  std::size_t limit;
};

void PrintTo(const SizeLimitCase& c, std::ostream* out) { *out << c.name; }

class ReportCutShort : public ::testing::TestWithParam<SizeLimitCase> {};

// A write that fails part way, as on a full disk: status 2, and the report
// holds the start of what it should, as far as it could be written.
TEST_P(ReportCutShort, EndsWithStatusTwo) {
  if (!callsThisSystem())
    GTEST_SKIP() << "file size limits are this system's own";
  const SizeLimitCase& c = GetParam();
  Workspace workspace;
  workspace.writeFile("cub0.txt", c.cubeFile);
  runAndCheck(workspace, {2, std::nullopt}, withFileSizeLimit(c.limit));
  const std::string report =
      workspace.readFile("outcub.txt").value_or("(none)");
  EXPECT_LE(report.size(), c.limit);
  EXPECT_EQ(report, c.fullReport.substr(0, report.size()));
}

INSTANTIATE_TEST_SUITE_P(
    , ReportCutShort,
    ::testing::Values(SizeLimitCase{"WithinTheBanner", cubeFile(),
                                    oneX0FromSolvedReport(), 100},
                      SizeLimitCase{"WithinTheCube", cubeFile(),
                                    oneX0FromSolvedReport(), 400},
                      SizeLimitCase{"WithinTheIncompleteNotice", "Be Bk",
                                    incompleteReport(2),
                                    incompleteReport(2).size() - 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vestrel::e2e
