// The solver's command line and the files it refuses, run for real: the
// usage and the exit statuses, files that are not plain files, that it
// never writes a file, and what a run costs in memory.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/sample_cubes.h"
#include "vestrel_version.h"

namespace vestrel::solve {
namespace {

namespace fs = std::filesystem;
using Folder = e2e::Workspace;
using Result = e2e::RunResult;

constexpr const char* kUsage =
    "usage: vestrel-solve [--help] [--version] [--max-turns N] [--threads N] "
    "[FILE...]\n";

class SolveCommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const auto reason = e2e::toolUnavailable(e2e::Tool::kSolve))
      GTEST_SKIP() << *reason;
  }

  // Runs the solver and checks that the folder is left exactly as it was.
  Result run(const Folder& folder, std::vector<std::string> arguments) {
    const auto before = folder.snapshot();
    const Result result =
        folder.run(e2e::optionsFor(e2e::Tool::kSolve, std::move(arguments)));
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(folder.snapshot(), before) << "the solver changed its folder";
    return result;
  }
};

TEST_F(SolveCommandLine, MisuseGivesTheReasonAndTheUsageAndStatusTwo) {
  Folder folder;
  folder.writeFile("cub0.txt", e2e::exampleCubeFile());
  const std::string number = "--max-turns needs a whole number from 0 to 99";
  const std::string threads = "--threads needs a whole number from 1 to 256";
  const std::string unknown =
      "' (a file whose name starts with '-' goes "
      "after --)";
  struct Case {
    std::vector<std::string> arguments;
    std::string reason;
  };
  const Case cases[] = {
      {{"-x"}, "unknown option '-x" + unknown},
      {{"--colour", "cub0.txt"}, "unknown option '--colour" + unknown},
      {{"--max-turns"}, number + " after it"},
      {{"--help", "--max-turns"}, number + " after it"},
      {{"--max-turns", "abc"}, number + ", not 'abc'"},
      {{"--max-turns", "-1"}, number + ", not '-1'"},
      {{"--max-turns", "100"}, number + ", not '100'"},
      {{"--max-turns", "2x"}, number + ", not '2x'"},
      {{"--max-turns="}, number + ", not ''"},
      {{"--max-turns", ""}, number + ", not ''"},
      {{"--threads"}, threads + " after it"},
      {{"--threads", "0"}, threads + ", not '0'"},
      {{"--threads", "257"}, threads + ", not '257'"},
      {{"--threads=two"}, threads + ", not 'two'"},
      {{"--threadsx=2"}, "unknown option '--threadsx=2" + unknown}};
  for (const Case& c : cases) {
    const Result result = run(folder, c.arguments);
    EXPECT_EQ(result.exitStatus, 2) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(result.out, "") << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(result.err, "vestrel-solve: " + c.reason + "\n" + kUsage)
        << ::testing::PrintToString(c.arguments);
  }
}

// A full disk: what could not be written is said on standard error, and
// the status is at least 2.
TEST_F(SolveCommandLine, AnAnswerThatCannotBeWrittenGivesStatusTwo) {
  if (!e2e::callsThisSystem()) GTEST_SKIP() << "file limits are this system's";
  Folder folder;
  folder.writeFile("cub0.txt", e2e::exampleCubeFile());
  e2e::RunOptions options = e2e::optionsFor(e2e::Tool::kSolve);
  // Room for the line on standard error, not for the answer.
  options.fileSizeLimit = 100;
  const Result result = folder.run(options);
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_EQ(result.err, "vestrel-solve: the answer could not be written\n");
}

TEST_F(SolveCommandLine, HelpAndVersionGoToStandardOutput) {
  Folder folder;
  const Result help = run(folder, {"--help", "a.txt", "b.txt"});
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.out.rfind(kUsage, 0), 0u);
  for (const char* status : {"\n  0  ", "\n  1  ", "\n  2  ", "\n  3  "}) {
    EXPECT_NE(help.out.find(status), std::string::npos) << status;
  }
  const Result version = run(folder, {"--version"});
  EXPECT_EQ(version.exitStatus, 0);
  EXPECT_EQ(version.err, "");
  EXPECT_EQ(version.out,
            "vestrel-solve " + std::string(vestrel::kVersion) + "\n");
}

TEST_F(SolveCommandLine, WhatCannotBeReadGivesOneLineAndStatusTwo) {
  const std::string notRegular =
      ": not a regular file (a folder, a device or a pipe)\n";
  struct Case {
    const char* name;
    void (*make)(const Folder&);
    std::string message;
    bool nativeOnly;
  };
  const Case cases[] = {
      {"missing", [](const Folder&) {}, ": no such file\n", false},
      {"folder", [](const Folder& f) { f.makeFolder("cube.txt"); }, notRegular,
       false},
      {"pipe", [](const Folder& f) { f.makeFifo("cube.txt"); }, notRegular,
       true},
      {"device",
       [](const Folder& f) { f.makeSymlink("cube.txt", "/dev/zero"); },
       notRegular, true},
      {"link to nothing",
       [](const Folder& f) { f.makeSymlink("cube.txt", "nowhere.txt"); },
       ": a link that points nowhere\n", true},
      {"link loop",
       [](const Folder& f) {
         f.makeSymlink("cube.txt", "other.txt");
         f.makeSymlink("other.txt", "cube.txt");
       },
       ": a link that leads round in a loop, never to a file\n", true},
  };
  for (const Case& c : cases) {
    if (c.nativeOnly && !e2e::runsNatively()) continue;
    Folder folder;
    c.make(folder);
    const Result result = run(folder, {"cube.txt"});
    EXPECT_EQ(result.exitStatus, 2) << c.name;
    EXPECT_EQ(result.out, "") << c.name;
    EXPECT_EQ(result.err, "vestrel-solve: cube.txt" + c.message) << c.name;
  }
}

// File rights do not hold for root: the solver then runs as an ordinary
// user, to whom the runner hands the folder.
TEST_F(SolveCommandLine, AFileWithoutReadRightsGivesOneLineAndStatusTwo) {
  if (!e2e::runsNatively()) GTEST_SKIP() << "file rights are this system's own";
  Folder folder;
  folder.writeFile("cub0.txt", e2e::exampleCubeFile());
  folder.setPermissions("cub0.txt", fs::perms::owner_write);
  e2e::RunOptions options = e2e::optionsFor(e2e::Tool::kSolve);
  options.unprivileged = true;
  const Result result = folder.run(options);
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "vestrel-solve: cub0.txt: cannot be opened\n");
}

// A fault deep in the search, here phase 1's table damaged so that it has
// no way down, once ended the program on the exception (status 134): now
// the file gets one line naming the fault and the status is 3, and the
// other files are still answered.
TEST_F(SolveCommandLine, ADamagedTableGivesOneLineAndStatusThree) {
  Folder folder;
  folder.writeFile("cub0.txt", e2e::exampleCubeFile());
  folder.writeFile("short.txt", "Be Be");
  e2e::RunOptions options;
  options.program = VESTREL_DAMAGED_TABLE_SOLVE;
  options.arguments = {"cub0.txt", "short.txt"};
  const Result result = folder.run(options);
  EXPECT_EQ(result.exitStatus, 3);
  EXPECT_EQ(result.out,
            "short.txt: not a whole cube: only 2 of 54 colour words.\n"
            "No solution; vestrel-check short.txt says what is wrong.\n");
  EXPECT_EQ(result.err,
            "vestrel-solve: cub0.txt: internal fault: phase 1's distance "
            "table has no way down; no answer is shown.\n");
}

// The solver's own figure: its tables and one solution in little memory.
TEST_F(SolveCommandLine, SolvesTheExampleInLittleMemory) {
  if (!e2e::runsNatively())
    GTEST_SKIP() << "memory is measured on this system only";
  if (e2e::builtWithSanitizer()) GTEST_SKIP() << "sanitizers change memory use";
  Folder folder;
  folder.writeFile("cub0.txt", e2e::exampleCubeFile());
  const Result result = run(folder, {});
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_LT(result.peakMemoryKiB, 64 * 1024);
}

}  // namespace
}  // namespace vestrel::solve
