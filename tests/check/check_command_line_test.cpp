// The checker's command line and the files it refuses, run for real: which
// file it reads, the usage and the exit statuses, files that are not plain
// files, and that it never writes a file.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/program_run.h"
#include "support/sample_cubes.h"
#include "vestrel_version.h"

namespace vestrel::check {
namespace {

namespace fs = std::filesystem;

using e2e::Workspace;
using Result = e2e::RunResult;

class CheckCommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const auto reason = e2e::toolUnavailable(e2e::Tool::kCheck))
      GTEST_SKIP() << *reason;
  }

  // Runs the checker and checks that the folder is left exactly as it was.
  Result run(const Workspace& workspace,
             std::vector<std::string> arguments = {}) {
    const auto before = workspace.snapshot();
    e2e::RunOptions options =
        e2e::optionsFor(e2e::Tool::kCheck, std::move(arguments));
    options.timeout = std::chrono::seconds(30);
    const Result result = workspace.run(options);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(workspace.snapshot(), before) << "the checker changed its folder";
    return result;
  }
};

TEST_F(CheckCommandLine, ReadsTheFileNamedOrElseCubZeroTxt) {
  Workspace workspace;
  workspace.writeFile("cub0.txt", "Be Be");
  workspace.writeFile("real.txt", e2e::exampleCubeFile());
  workspace.writeFile("-dash.txt", e2e::exampleCubeFile());
  struct Case {
    std::vector<std::string> arguments;
    int status;
  };
  const Case cases[] = {
      {{}, 1},                   // cub0.txt: two colour words
      {{"real.txt"}, 0},         // the file named
      {{"--", "-dash.txt"}, 0},  // a name starting with '-' after "--"
      {{"real.txt", "--"}, 0},   // "--" after the name changes nothing
  };
  for (const Case& c : cases) {
    const Result result = run(workspace, c.arguments);
    EXPECT_EQ(result.exitStatus, c.status)
        << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(result.err, "");
  }
}

TEST_F(CheckCommandLine, MisuseGivesTheReasonAndTheUsageAndStatusTwo) {
  Workspace workspace;
  workspace.writeFile("cub0.txt", e2e::exampleCubeFile());
  const std::string usage =
      "usage: vestrel-check [--help] [--version] [FILE...]\n";
  const std::string dashNote =
      "' (a file whose name starts with '-' goes after --)\n";
  struct Case {
    std::vector<std::string> arguments;
    std::string reason;
  };
  const Case cases[] = {
      {{"-x"}, "unknown option '-x" + dashNote},
      {{"cub0.txt", "--colour"}, "unknown option '--colour" + dashNote},
      {{"--help", "--max-turns=5"}, "unknown option '--max-turns=5" + dashNote},
  };
  for (const Case& c : cases) {
    const Result result = run(workspace, c.arguments);
    EXPECT_EQ(result.exitStatus, 2) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "vestrel-check: " + c.reason + usage);
  }
}

// A full disk: what could not be written is said on standard error, and
// the status is 2 whatever the cube.
TEST_F(CheckCommandLine, AnAnswerThatCannotBeWrittenGivesStatusTwo) {
  if (!e2e::callsThisSystem()) GTEST_SKIP() << "file limits are this system's";
  Workspace workspace;
  workspace.writeFile("cub0.txt", e2e::exampleCubeFile());
  e2e::RunOptions options = e2e::optionsFor(e2e::Tool::kCheck);
  // Room for the line on standard error, not for the answer.
  options.fileSizeLimit = 100;
  const Result result = workspace.run(options);
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_EQ(result.err, "vestrel-check: the answer could not be written\n");
}

TEST_F(CheckCommandLine, HelpGoesToStandardOutputWithTheExitStatuses) {
  Workspace workspace;
  const Result result = run(workspace, {"--help"});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out.rfind(
                "usage: vestrel-check [--help] [--version] [FILE...]\n", 0),
            0u);
  for (const char* status : {"\n  0  ", "\n  1  ", "\n  2  ", "\n  3  "}) {
    EXPECT_NE(result.out.find(status), std::string::npos) << status;
  }
}

// The version is the one of project(vestrel VERSION ...), the one place it
// is written; no cube file is needed to show it.
TEST_F(CheckCommandLine, VersionGoesToStandardOutput) {
  Workspace workspace;
  const Result result = run(workspace, {"--version"});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out,
            "vestrel-check " + std::string(vestrel::kVersion) + "\n");
}

TEST_F(CheckCommandLine, WhatCannotBeReadGivesOneLineAndStatusTwo) {
  struct Case {
    const char* name;
    void (*make)(const Workspace&);
    const char* message;
    bool nativeOnly;
  };
  const Case cases[] = {
      {"missing", [](const Workspace&) {},
       "vestrel-check: cub0.txt: no such file\n", false},
      {"folder", [](const Workspace& w) { w.makeFolder("cub0.txt"); },
       "vestrel-check: cub0.txt: not a regular file (a folder, a device or a "
       "pipe)\n",
       false},
      {"pipe", [](const Workspace& w) { w.makeFifo("cub0.txt"); },
       "vestrel-check: cub0.txt: not a regular file (a folder, a device or a "
       "pipe)\n",
       true},
      {"device",
       [](const Workspace& w) { w.makeSymlink("cub0.txt", "/dev/zero"); },
       "vestrel-check: cub0.txt: not a regular file (a folder, a device or a "
       "pipe)\n",
       true},
      {"link to nothing",
       [](const Workspace& w) { w.makeSymlink("cub0.txt", "nowhere.txt"); },
       "vestrel-check: cub0.txt: a link that points nowhere\n", true},
      {"link loop",
       [](const Workspace& w) {
         w.makeSymlink("cub0.txt", "other.txt");
         w.makeSymlink("other.txt", "cub0.txt");
       },
       "vestrel-check: cub0.txt: a link that leads round in a loop, never to "
       "a file\n",
       true},
  };
  for (const Case& c : cases) {
    if (c.nativeOnly && !e2e::runsNatively()) continue;
    Workspace workspace;
    c.make(workspace);
    const Result result = run(workspace);
    EXPECT_EQ(result.exitStatus, 2) << c.name;
    EXPECT_EQ(result.out, "") << c.name;
    EXPECT_EQ(result.err, c.message) << c.name;
  }
}

TEST_F(CheckCommandLine, FollowsALinkToAPlainFile) {
  if (!e2e::runsNatively()) GTEST_SKIP() << "links are made by this system";
  Workspace workspace;
  workspace.writeFile("real.txt", e2e::exampleCubeFile());
  workspace.makeSymlink("cub0.txt", "real.txt");
  EXPECT_EQ(run(workspace).exitStatus, 0);
}

// Words of any length are read without holding them: a 64 MiB word ahead of
// the cube leaves the checker far below that.
TEST_F(CheckCommandLine, AHugeWordIsReadInLittleMemory) {
  if (!e2e::runsNatively())
    GTEST_SKIP() << "memory is measured on this system only";
  if (e2e::builtWithSanitizer()) GTEST_SKIP() << "sanitizers change memory use";
  Workspace workspace;
  {
    std::ofstream file(workspace.path("cub0.txt"), std::ios::binary);
    const std::string piece(1 << 20, 'x');
    for (int i = 0; i < 64; ++i) file << piece;
    file << '\n' << e2e::exampleCubeFile();
  }
  const Result result = run(workspace);
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_LT(result.peakMemoryKiB, 16 * 1024);
}

}  // namespace
}  // namespace vestrel::check
