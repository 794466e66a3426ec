/*
 * Holds the checks shared by every end-to-end run. runAndCheck snapshots "cub0.txt" and each name
 * the expectation keeps, runs the program, checks how it ended, the report and console silence,
 * then compares each entry with its snapshot. FileFault.EndsAsItMust feeds rows of both file-fault
 * tables through it.
 */
#include "run_checks.h"

#include <gtest/gtest.h>

namespace vestrel::e2e {
namespace {

namespace fs = std::filesystem;

void expectCubeFileKept(const EntrySnapshot& before,
                        const EntrySnapshot& after) {
  // A cube file absent before the run has nothing to compare with, so the only rule is that it now
  // exists as an empty regular file.
  if (before.type == fs::file_type::not_found) {
    EXPECT_EQ(after.type, fs::file_type::regular)
        << "a missing cub0.txt is created";
    EXPECT_EQ(after.size, 0u) << "a missing cub0.txt is created empty";
    return;
  }
  EXPECT_EQ(before, after) << "cub0.txt changed";
}

}  // namespace

// gtest prints a failing parameter through this, so the row's name is shown instead of its raw
// bytes.
void PrintTo(const FileFaultCase& c, std::ostream* out) { *out << c.name; }

TEST_P(FileFault, EndsAsItMust) {
  const FileFaultCase& c = GetParam();
  if (c.nativeOnly != nullptr && !callsThisSystem())
    GTEST_SKIP() << c.nativeOnly;
  Workspace workspace;
  c.make(workspace);
  runAndCheck(workspace, c.expected, c.options);
}

RunResult runAndCheck(const Workspace& workspace, const Expectation& expected,
                      const RunOptions& options) {
  // The snapshots must be taken before the run, since the run may change the entries.
  const EntrySnapshot cubeFileBefore = snapshotOf(workspace.path("cub0.txt"));
  std::vector<EntrySnapshot> keptBefore;
  for (const std::string& name : expected.kept) {
    keptBefore.push_back(snapshotOf(workspace.path(name)));
  }
  const RunResult result = workspace.run(options);

  EXPECT_FALSE(result.timedOut) << "the program did not end";
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exitStatus, expected.exitStatus)
      << "console output of the run: \"" << result.out << result.err << "\"";
  // A report of nullopt leaves the report's bytes unchecked.
  if (expected.report) {
    EXPECT_EQ(workspace.readFile("outcub.txt"), *expected.report);
  }
  if (callsThisSystem()) {
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
  }
  expectCubeFileKept(cubeFileBefore, snapshotOf(workspace.path("cub0.txt")));
  // keptBefore was filled in the order of expected.kept, so the same index pairs each name's
  // before and after snapshots.
  for (std::size_t i = 0; i < expected.kept.size(); ++i) {
    EXPECT_EQ(keptBefore[i], snapshotOf(workspace.path(expected.kept[i])))
        << expected.kept[i] << " changed";
  }
  return result;
}

}  // namespace vestrel::e2e
