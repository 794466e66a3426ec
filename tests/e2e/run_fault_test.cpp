// Runs that meet a fault of their process rather than of their files:
// memory that cannot be had, alone or with a file fault, a run that is
// killed, and command-line arguments.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "run_checks.h"
#include "support/expected_report.h"
#include "support/program_run.h"
#include "support/sample_cubes.h"

namespace vestrel::e2e {
namespace {

namespace fs = std::filesystem;

constexpr unsigned long long kMiB = 1ull << 20;
const char* const kEarlierReport = "an earlier report";

std::string cubeFile() { return cubeFileText(oneX0FromSolved()); }

// One run on the one-X0 cube, with an earlier report in place, under an
// address-space limit.
struct LimitedRun {
  unsigned long long limit = 0;
  RunResult result;
  std::optional<std::string> report;
  std::optional<std::string> cubeFileAfter;
};

// Runs under limits from 4 MiB up, one MiB apart, until a run completes
// (or the limit reaches 1 GiB). The limits are found by trying, so that the
// tests do not hang on the sizes of one build.
std::vector<LimitedRun> runsUpToCompletion() {
  std::vector<LimitedRun> runs;
  for (unsigned long long limit = 4 * kMiB; limit <= 1024 * kMiB;
       limit += kMiB) {
    Workspace workspace;
    workspace.writeFile("cub0.txt", cubeFile());
    workspace.writeFile("outcub.txt", kEarlierReport);
    LimitedRun run{limit, workspace.run(withAddressSpaceLimit(limit)),
                   workspace.readFile("outcub.txt"),
                   workspace.readFile("cub0.txt")};
    runs.push_back(run);
    if (run.result.exitStatus == 0) break;
  }
  return runs;
}

std::string skipReasonForLimits() {
  if (!callsThisSystem()) return "address-space limits are this system's own";
  if (builtWithSanitizer())
    return "a sanitizer's shadow memory does not fit under such limits";
  return "";
}

// Every address-space limit from the smallest under which the program gets
// to its own work up to the smallest under which it completes must end
// with status 3 and an emptied report.
TEST(AllocationFault, EveryLimitTooSmallForTheSearchGivesStatusThree) {
  if (const std::string skip = skipReasonForLimits(); !skip.empty())
    GTEST_SKIP() << skip;
  int limitsGivingThree = 0;
  bool completed = false;
  for (const LimitedRun& run : runsUpToCompletion()) {
    SCOPED_TRACE("address-space limit " + std::to_string(run.limit / kMiB) +
                 " MiB");
    EXPECT_EQ(run.cubeFileAfter, cubeFile());
    const int status = run.result.exitStatus;
    if (limitsGivingThree == 0 && status != 3 && status != 0) {
      // Too small for the program's own code and libraries to start: it
      // never got to open the report.
      EXPECT_EQ(run.report, kEarlierReport);
    } else if (status == 0) {
      completed = true;
      RecordProperty("completesWithMiB", std::to_string(run.limit / kMiB));
      EXPECT_EQ(run.report, oneX0FromSolvedReport());
    } else {
      ++limitsGivingThree;
      EXPECT_EQ(status, 3);
      EXPECT_EQ(run.report, "");
      EXPECT_EQ(run.result.out + run.result.err, "");
    }
  }
  EXPECT_TRUE(completed) << "no limit let the program complete";
  EXPECT_GT(limitsGivingThree, 0)
      << "no limit let the program start without its memory";
}

// The address space that the documents promise a run: 64 MiB (README.md,
// where a run needs about 50 MiB), and 80 MiB for the 32-bit program under
// qemu-i386 (docs/windows.md), whose emulated address space also holds the
// emulator's 8 MiB stack for it and the room it keeps for its heap.
unsigned long long documentedAddressSpace() {
  return (runsNatively() ? 64 : 80) * kMiB;
}

// The run that needs the most: a cube that fills the table, every block of
// the search used to its end.
TEST(AllocationFault, DocumentedAddressSpaceIsEnoughToFillTheTable) {
  if (const std::string skip = skipReasonForLimits(); !skip.empty())
    GTEST_SKIP() << skip;
  const std::string example = exampleCubeFile();
  Workspace workspace;
  workspace.writeFile("cub0.txt", example);
  runAndCheck(workspace, {0, tableFullReport(stickersOfCubeFile(example))},
              withAddressSpaceLimit(documentedAddressSpace()));
}

// The limit halfway between the smallest that gives status 3 and the
// smallest that lets the run complete: far from both ends, whatever the
// sizes of this build.
std::optional<unsigned long long> limitGivingThree() {
  std::optional<unsigned long long> first;
  std::optional<unsigned long long> completing;
  for (const LimitedRun& run : runsUpToCompletion()) {
    if (run.result.exitStatus == 3 && !first) first = run.limit;
    if (run.result.exitStatus == 0) completing = run.limit;
  }
  if (!first || !completing) return std::nullopt;
  return (*first + *completing) / 2 / kMiB * kMiB;
}

struct TwoFaultsCase {
  const char* name;
  // Puts "cub0.txt" and "outcub.txt" in place, one of them faulty.
  std::function<void(const Workspace&)> make;
  Expectation expected;  // status 3 in every case
  bool unprivileged = false;
};

void PrintTo(const TwoFaultsCase& c, std::ostream* out) { *out << c.name; }

class MemoryAndFileFault : public ::testing::TestWithParam<TwoFaultsCase> {};

// Status 3 wins over a report that cannot be written (2) and over a cube
// file that cannot be used (1). The memory is allocated before the cube
// file is read and before anything is written, and a run cannot go on
// without it, while a file fault lets a run go on to its end: the lack of
// memory is the fault that stopped the run, and its status says what to
// change first. The report's entry is left as the file fault leaves it.
TEST_P(MemoryAndFileFault, StatusThreeWins) {
  if (const std::string skip = skipReasonForLimits(); !skip.empty())
    GTEST_SKIP() << skip;
  const std::optional<unsigned long long> limit = limitGivingThree();
  ASSERT_TRUE(limit)
      << "no limit gives status 3 and lets a run complete above it";
  RunOptions options = withAddressSpaceLimit(*limit);
  options.unprivileged = GetParam().unprivileged;
  Workspace workspace;
  GetParam().make(workspace);
  runAndCheck(workspace, GetParam().expected, options);
}

INSTANTIATE_TEST_SUITE_P(
    , MemoryAndFileFault,
    ::testing::Values(
        TwoFaultsCase{"ReportIsAFolder",
                      [](const Workspace& w) {
                        w.writeFile("cub0.txt", cubeFile());
                        w.makeFolder("outcub.txt");
                      },
                      {3, std::nullopt, {"outcub.txt"}}},
        TwoFaultsCase{"ReportIsReadOnly",
                      [](const Workspace& w) {
                        w.writeFile("cub0.txt", cubeFile());
                        w.writeFile("outcub.txt", kEarlierReport);
                        w.setPermissions("outcub.txt", fs::perms::owner_read);
                      },
                      {3, kEarlierReport, {"outcub.txt"}},
                      true},
        // The report was opened, and so emptied, before the memory failed.
        TwoFaultsCase{"CubeFileIsIncomplete",
                      [](const Workspace& w) {
                        w.writeFile("cub0.txt", "Rd Rd Rd\n");
                        w.writeFile("outcub.txt", kEarlierReport);
                      },
                      {3, ""}}),
    [](const auto& info) { return std::string(info.param.name); });

// Killed while it searches, the program leaves the banner and the cube in
// the report. Reading the cube and writing them takes a few milliseconds of
// processor time, the search that fills the table over a hundred, so the kill
// falls inside the search; a run that ended first leaves the whole report.
TEST(InterruptedRun, LeavesTheCubeSectionInTheReport) {
  if (!callsThisSystem())
    GTEST_SKIP() << "killing a run at a chosen point is this system's own";
  const std::string example = exampleCubeFile();
  const Stickers cube = stickersOfCubeFile(example);
  Workspace workspace;
  workspace.writeFile("cub0.txt", example);
  RunOptions options;
  options.killWhenReportHolds = cubeSectionBytes(cube).size();
  const RunResult result = workspace.run(options);
  EXPECT_FALSE(result.timedOut);
  RecordProperty("killed", result.killed ? "yes" : "no, it ended first");
  if (result.killed) {
    // Killed in the search the report holds the banner and the cube; on a
    // machine fast enough to end the search before the kill, complete.
    EXPECT_THAT(
        workspace.readFile("outcub.txt").value_or(""),
        ::testing::AnyOf(cubeSectionBytes(cube), tableFullReport(cube)));
  } else {
    EXPECT_EQ(result.exitStatus, 0);
    EXPECT_EQ(workspace.readFile("outcub.txt"), tableFullReport(cube));
  }
  EXPECT_EQ(result.out + result.err, "");
  EXPECT_EQ(workspace.readFile("cub0.txt"), example);
}

struct ArgumentsCase {
  const char* name;
  std::vector<std::string> arguments;
};

void PrintTo(const ArgumentsCase& c, std::ostream* out) { *out << c.name; }

class CommandLine : public ::testing::TestWithParam<ArgumentsCase> {};

TEST_P(CommandLine, ArgumentsChangeNothing) {
  Workspace workspace;
  workspace.writeFile("cub0.txt", cubeFile());
  RunOptions options;
  options.arguments = GetParam().arguments;
  runAndCheck(workspace, {0, oneX0FromSolvedReport()}, options);
  for (const std::string& argument : options.arguments) {
    if (!argument.empty() && argument.find('/') == std::string::npos) {
      EXPECT_FALSE(fs::exists(workspace.path(argument))) << argument;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    , CommandLine,
    ::testing::Values(ArgumentsCase{"Help", {"--help"}},
                      ArgumentsCase{"Options", {"-v", "--version"}},
                      ArgumentsCase{"FileNames",
                                    {"other-cube.txt", "other-report.txt"}},
                      ArgumentsCase{"WindowsHelp", {"/?"}},
                      ArgumentsCase{"EmptyArgument", {""}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vestrel::e2e
