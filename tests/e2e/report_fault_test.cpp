// "outcub.txt" that cannot be written, memory that cannot be had, a run
// that is killed, and command-line arguments.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "support/expected_report.h"
#include "support/program_run.h"
#include "run_checks.h"

namespace vestrel::e2e {
namespace {

namespace fs = std::filesystem;

const Stickers kCube = afterMoves(solvedStickers(), {0, 0, 0});
const fs::perms kReadOnly =
    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
const fs::perms kReadOnlyFolder = kReadOnly | fs::perms::owner_exec |
                                  fs::perms::group_exec | fs::perms::others_exec;

std::string exampleCubeFile() {
  std::ifstream in(examplesDir() / "cub0.txt", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(ReportFault, ExistingReportIsReplaced) {
  Workspace workspace;
  workspace.writeFile("cub0.txt", cubeFileText(kCube));
  workspace.writeFile("outcub.txt", std::string(100000, 'x'));
  runAndCheck(workspace, {0, solvedReport(kCube, {0})});
}

TEST(ReportFault, FolderUnderTheNameIsLeftAlone) {
  Workspace workspace;
  workspace.writeFile("cub0.txt", cubeFileText(kCube));
  workspace.makeFolder("outcub.txt");
  workspace.writeFile("outcub.txt/kept.txt", "kept");
  runAndCheck(workspace, {2, std::nullopt});
  EXPECT_TRUE(fs::is_directory(workspace.path("outcub.txt")));
  EXPECT_EQ(workspace.readFile("outcub.txt/kept.txt"), "kept");
}

// A report that cannot be written outranks a cube file that cannot be used.
TEST(ReportFault, UnwritableReportOutranksAnIncompleteCubeFile) {
  Workspace workspace;
  workspace.writeFile("cub0.txt", "Rd Rd Rd\n");
  workspace.makeFolder("outcub.txt");
  runAndCheck(workspace, {2, std::nullopt});
  EXPECT_TRUE(fs::is_directory(workspace.path("outcub.txt")));
}

TEST(ReportFault, PipeUnderTheNameIsNotOpened) {
  if (!runsNatively()) GTEST_SKIP() << "named pipes are this system's own";
  Workspace workspace;
  workspace.writeFile("cub0.txt", cubeFileText(kCube));
  workspace.makeFifo("outcub.txt");
  runAndCheck(workspace, {2, std::nullopt});
  EXPECT_EQ(fs::symlink_status(workspace.path("outcub.txt")).type(), fs::file_type::fifo);
}

TEST(ReportFault, LinkToAFullDeviceFails) {
  if (!runsNatively()) GTEST_SKIP() << "/dev/full is this system's own";
  Workspace workspace;
  workspace.writeFile("cub0.txt", cubeFileText(kCube));
  workspace.makeSymlink("outcub.txt", "/dev/full");
  runAndCheck(workspace, {2, std::nullopt});
  EXPECT_EQ(fs::read_symlink(workspace.path("outcub.txt")), "/dev/full");
}

struct SharedFileCase {
  const char* name;
  // Makes "cub0.txt" and "outcub.txt" two names of one file that holds
  // the cube.
  std::function<void(const Workspace&)> makeNames;
};

void PrintTo(const SharedFileCase& c, std::ostream* out) { *out << c.name; }

class ReportSharingTheCubeFile : public ::testing::TestWithParam<SharedFileCase> {};

// Emptying such a report would destroy the input.
TEST_P(ReportSharingTheCubeFile, IsNotOpened) {
  if (!runsNatively()) GTEST_SKIP() << "links are tested on this system only";
  Workspace workspace;
  GetParam().makeNames(workspace);
  runAndCheck(workspace, {2, cubeFileText(kCube)});
}

INSTANTIATE_TEST_SUITE_P(
    ReportFault, ReportSharingTheCubeFile,
    ::testing::Values(
        SharedFileCase{"ReportLinksToTheCubeFile",
                       [](const Workspace& w) {
                         w.writeFile("cub0.txt", cubeFileText(kCube));
                         w.makeSymlink("outcub.txt", "cub0.txt");
                       }},
        SharedFileCase{"CubeFileLinksToTheReport",
                       [](const Workspace& w) {
                         w.writeFile("outcub.txt", cubeFileText(kCube));
                         w.makeSymlink("cub0.txt", "outcub.txt");
                       }},
        SharedFileCase{"TwoNamesOfOneFile",
                       [](const Workspace& w) {
                         w.writeFile("cub0.txt", cubeFileText(kCube));
                         fs::create_hard_link(w.path("cub0.txt"), w.path("outcub.txt"));
                       }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReportFault, ReadOnlyReportIsKeptAsItWas) {
  if (!runsNatively()) GTEST_SKIP() << "file permissions are this system's own";
  Workspace workspace;
  workspace.writeFile("cub0.txt", cubeFileText(kCube));
  workspace.writeFile("outcub.txt", "an earlier report");
  workspace.setPermissions("outcub.txt", kReadOnly);
  runAndCheck(workspace, {2, "an earlier report"}, asUnprivilegedUser());
}

TEST(ReportFault, ReadOnlyFolderGetsNoReport) {
  if (!runsNatively()) GTEST_SKIP() << "file permissions are this system's own";
  Workspace workspace;
  workspace.writeFile("cub0.txt", cubeFileText(kCube));
  workspace.setFolderPermissions(kReadOnlyFolder);
  runAndCheck(workspace, {2, std::nullopt}, asUnprivilegedUser());
  EXPECT_FALSE(fs::exists(workspace.path("outcub.txt")));
}

// The folder's rights do not matter to a file that is already there.
TEST(ReportFault, ReadOnlyFolderWithAWritableReportIsWrittenNormally) {
  if (!runsNatively()) GTEST_SKIP() << "file permissions are this system's own";
  Workspace workspace;
  workspace.writeFile("cub0.txt", cubeFileText(kCube));
  workspace.writeFile("outcub.txt", "an earlier report");
  workspace.setFolderPermissions(kReadOnlyFolder);
  runAndCheck(workspace, {0, solvedReport(kCube, {0})}, asUnprivilegedUser());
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
  if (!runsNatively()) GTEST_SKIP() << "file size limits are this system's own";
  const SizeLimitCase& c = GetParam();
  Workspace workspace;
  workspace.writeFile("cub0.txt", c.cubeFile);
  runAndCheck(workspace, {2, std::nullopt}, withFileSizeLimit(c.limit));
  const std::string report = workspace.readFile("outcub.txt").value_or("(none)");
  EXPECT_LE(report.size(), c.limit);
  EXPECT_EQ(report, c.fullReport.substr(0, report.size()));
}

INSTANTIATE_TEST_SUITE_P(
    ReportFault, ReportCutShort,
    ::testing::Values(
        SizeLimitCase{"WithinTheBanner", cubeFileText(kCube), solvedReport(kCube, {0}), 100},
        SizeLimitCase{"WithinTheCube", cubeFileText(kCube), solvedReport(kCube, {0}), 400},
        SizeLimitCase{"WithinTheIncompleteNotice", "Be Bk", incompleteReport(2),
                      incompleteReport(2).size() - 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The banner and the cube are written out before the search starts; the
// outcome that comes after it cannot be written.
TEST(ReportFault, RoomForTheCubeButNotTheOutcome) {
  if (!runsNatively()) GTEST_SKIP() << "file size limits are this system's own";
  Workspace workspace;
  workspace.writeFile("cub0.txt", cubeFileText(kCube));
  const std::string cubeSection = cubeSectionBytes(kCube);
  runAndCheck(workspace, {2, cubeSection}, withFileSizeLimit(cubeSection.size()));
}

// Every address-space limit from the smallest under which the program gets
// to its own work up to the smallest under which it completes must end
// with status 3 and an emptied report. The limits are found by trying, so
// that the test does not hang on the sizes of one build.
TEST(AllocationFault, EveryLimitTooSmallForTheSearchGivesStatusThree) {
  if (!runsNatively()) GTEST_SKIP() << "address-space limits are this system's own";
  if (builtWithSanitizer()) {
    GTEST_SKIP() << "a sanitizer's shadow memory does not fit under such limits";
  }
  constexpr unsigned long long kMiB = 1ull << 20;
  const std::string earlier = "an earlier report";
  int limitsGivingThree = 0;
  bool completed = false;
  for (unsigned long long limit = 4 * kMiB; limit <= 1024 * kMiB && !completed;
       limit += kMiB) {
    SCOPED_TRACE("address-space limit " + std::to_string(limit / kMiB) + " MiB");
    Workspace workspace;
    workspace.writeFile("cub0.txt", cubeFileText(kCube));
    workspace.writeFile("outcub.txt", earlier);
    const RunResult result = workspace.run(withAddressSpaceLimit(limit));
    const std::optional<std::string> report = workspace.readFile("outcub.txt");
    if (limitsGivingThree == 0 && result.exitStatus != 3 && result.exitStatus != 0) {
      // Too small for the program's own code and libraries to start: it
      // never got to open the report.
      EXPECT_EQ(report, earlier);
      continue;
    }
    completed = result.exitStatus == 0;
    if (completed) {
      RecordProperty("completesWithMiB", std::to_string(limit / kMiB));
      EXPECT_EQ(report, solvedReport(kCube, {0}));
    } else {
      ++limitsGivingThree;
      EXPECT_EQ(result.exitStatus, 3);
      EXPECT_EQ(report, "");
      EXPECT_EQ(result.consoleOutput, "");
    }
    EXPECT_EQ(workspace.readFile("cub0.txt"), cubeFileText(kCube));
  }
  EXPECT_TRUE(completed) << "no limit let the program complete";
  EXPECT_GT(limitsGivingThree, 0) << "no limit let the program start without its memory";
}

// Killed while it searches, the program leaves the banner and the cube in
// the report. Reading the cube and writing them takes a few milliseconds of
// processor time, the search that fills the table over a hundred, so the kill
// falls inside the search; a run that ended first leaves the whole report.
TEST(InterruptedRun, LeavesTheCubeSectionInTheReport) {
  if (!runsNatively()) GTEST_SKIP() << "killing a run at a chosen point is this system's own";
  const std::string cubeFile = exampleCubeFile();
  const Stickers cube = stickersOfCubeFile(cubeFile);
  Workspace workspace;
  workspace.writeFile("cub0.txt", cubeFile);
  RunOptions options;
  options.killWhenReportHolds = cubeSectionBytes(cube).size();
  const RunResult result = workspace.run(options);
  EXPECT_FALSE(result.timedOut);
  RecordProperty("killed", result.killed ? "yes" : "no, it ended first");
  if (result.killed) {
    // Killed in the search the report holds the banner and the cube; on a
    // machine fast enough to end the search before the kill, complete.
    EXPECT_THAT(workspace.readFile("outcub.txt").value_or(""),
                ::testing::AnyOf(cubeSectionBytes(cube), tableFullReport(cube)));
  } else {
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(workspace.readFile("outcub.txt"), tableFullReport(cube));
  }
  EXPECT_EQ(result.consoleOutput, "");
  EXPECT_EQ(workspace.readFile("cub0.txt"), cubeFile);
}

struct ArgumentsCase {
  const char* name;
  std::vector<std::string> arguments;
};

void PrintTo(const ArgumentsCase& c, std::ostream* out) { *out << c.name; }

class CommandLine : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(CommandLine, ArgumentsChangeNothing) {
  Workspace workspace;
  workspace.writeFile("cub0.txt", cubeFileText(kCube));
  RunOptions options;
  options.arguments = GetParam().arguments;
  runAndCheck(workspace, {0, solvedReport(kCube, {0})}, options);
  for (const std::string& argument : options.arguments) {
    if (!argument.empty() && argument.find('/') == std::string::npos) {
      EXPECT_FALSE(fs::exists(workspace.path(argument))) << argument;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLine,
    ::testing::Values(ArgumentsCase{"Help", {"--help"}},
                      ArgumentsCase{"Options", {"-v", "--version"}},
                      ArgumentsCase{"FileNames", {"other-cube.txt", "other-report.txt"}},
                      ArgumentsCase{"WindowsHelp", {"/?"}},
                      ArgumentsCase{"EmptyArgument", {""}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vestrel::e2e
