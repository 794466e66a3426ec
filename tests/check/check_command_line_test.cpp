// The checker's command line and the files it refuses, run for real: which
// file it reads, the usage and the exit statuses, files that are not plain
// files, and that it never writes a file.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "check_run.h"
#include "support/expected_report.h"
#include "support/program_run.h"
#include "vestrel_version.h"

namespace vestrel::check::e2e {
namespace {

namespace fs = std::filesystem;

std::string realCube() {
  return readBytes(vestrel::e2e::examplesDir() / "cub0.txt");
}

// The size and a hash of a file's bytes, read in pieces: the test holds
// no large file while the checker runs, so that the checker's memory figure,
// which counts from the fork, is its own.
std::string fingerprintOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::uint64_t hash = 0xcbf29ce484222325u, size = 0;
  std::vector<char> piece(1 << 16);
  while (in.read(piece.data(), static_cast<std::streamsize>(piece.size())) ||
         in.gcount() > 0) {
    for (std::streamsize i = 0; i < in.gcount(); ++i) {
      hash = (hash ^ static_cast<unsigned char>(piece[i])) * 0x100000001b3u;
    }
    size += static_cast<std::uint64_t>(in.gcount());
  }
  return std::to_string(size) + ':' + std::to_string(hash);
}

// Every entry of the folder with its fingerprint (folders and others as "").
std::map<std::string, std::string> contentsOf(const fs::path& dir) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const bool plain = entry.is_regular_file() && !entry.is_symlink();
    contents[entry.path().filename().string()] =
        plain ? fingerprintOf(entry.path()) : "";
  }
  return contents;
}

class CheckCommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const auto reason = checkerUnavailable()) GTEST_SKIP() << *reason;
  }

  // Runs the checker and checks that the folder is left exactly as it was.
  CheckResult run(const CheckFolder& workspace,
                  std::vector<std::string> arguments = {}) {
    const auto before = contentsOf(workspace.dir());
    CheckOptions options;
    options.arguments = std::move(arguments);
    options.timeout = std::chrono::seconds(30);
    const CheckResult result = runChecker(workspace.dir(), options);
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(contentsOf(workspace.dir()), before)
        << "the checker changed its folder";
    return result;
  }
};

TEST_F(CheckCommandLine, ReadsTheFileNamedOrElseCubZeroTxt) {
  CheckFolder workspace;
  workspace.writeFile("cub0.txt", "Be Be");
  workspace.writeFile("real.txt", realCube());
  workspace.writeFile("-dash.txt", realCube());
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
    const CheckResult result = run(workspace, c.arguments);
    EXPECT_EQ(result.exitStatus, c.status)
        << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(result.err, "");
  }
}

TEST_F(CheckCommandLine, MisuseGivesOneLineOfUsageAndStatusTwo) {
  CheckFolder workspace;
  workspace.writeFile("cub0.txt", realCube());
  const std::vector<std::vector<std::string>> misuses = {
      {"a.txt", "b.txt"},
      {"-x"},
      {"--colour"},
      {"--help", "a.txt", "b.txt"},
      {"--version", "a.txt", "b.txt"}};
  for (const auto& arguments : misuses) {
    const CheckResult result = run(workspace, arguments);
    EXPECT_EQ(result.exitStatus, 2) << ::testing::PrintToString(arguments);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "usage: vestrel-check [--help] [--version] [FILE]\n");
  }
}

TEST_F(CheckCommandLine, HelpGoesToStandardOutputWithTheExitStatuses) {
  CheckFolder workspace;
  const CheckResult result = run(workspace, {"--help"});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(
      result.out.rfind("usage: vestrel-check [--help] [--version] [FILE]\n", 0),
      0u);
  for (const char* status : {"\n  0  ", "\n  1  ", "\n  2  "}) {
    EXPECT_NE(result.out.find(status), std::string::npos) << status;
  }
}

// The version is the one of project(vestrel VERSION ...), the one place it
// is written; no cube file is needed to show it.
TEST_F(CheckCommandLine, VersionGoesToStandardOutput) {
  CheckFolder workspace;
  const CheckResult result = run(workspace, {"--version"});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out,
            "vestrel-check " + std::string(vestrel::kVersion) + "\n");
}

TEST_F(CheckCommandLine, WhatCannotBeReadGivesOneLineAndStatusTwo) {
  struct Case {
    const char* name;
    void (*make)(const CheckFolder&);
    const char* message;
    bool nativeOnly;
  };
  const Case cases[] = {
      {"missing", [](const CheckFolder&) {},
       "vestrel-check: cub0.txt: no such file\n", false},
      {"folder", [](const CheckFolder& w) { w.makeFolder("cub0.txt"); },
       "vestrel-check: cub0.txt: not a regular file (a folder, a device or a "
       "pipe)\n",
       false},
      {"pipe", [](const CheckFolder& w) { w.makeFifo("cub0.txt"); },
       "vestrel-check: cub0.txt: not a regular file (a folder, a device or a "
       "pipe)\n",
       true},
      {"device",
       [](const CheckFolder& w) { w.makeSymlink("cub0.txt", "/dev/zero"); },
       "vestrel-check: cub0.txt: not a regular file (a folder, a device or a "
       "pipe)\n",
       true},
      {"link to nothing",
       [](const CheckFolder& w) { w.makeSymlink("cub0.txt", "nowhere.txt"); },
       "vestrel-check: cub0.txt: a link that points nowhere\n", true},
  };
  for (const Case& c : cases) {
    if (c.nativeOnly && !checkerRunsNatively()) continue;
    CheckFolder workspace;
    c.make(workspace);
    const CheckResult result = run(workspace);
    EXPECT_EQ(result.exitStatus, 2) << c.name;
    EXPECT_EQ(result.out, "") << c.name;
    EXPECT_EQ(result.err, c.message) << c.name;
  }
}

TEST_F(CheckCommandLine, FollowsALinkToAPlainFile) {
  if (!checkerRunsNatively()) GTEST_SKIP() << "links are made by this system";
  CheckFolder workspace;
  workspace.writeFile("real.txt", realCube());
  workspace.makeSymlink("cub0.txt", "real.txt");
  EXPECT_EQ(run(workspace).exitStatus, 0);
}

// Words of any length are read without holding them: a 64 MiB word ahead of
// the cube leaves the checker far below that.
TEST_F(CheckCommandLine, AHugeWordIsReadInLittleMemory) {
  if (!checkerRunsNatively())
    GTEST_SKIP() << "memory is measured on this system only";
  if (vestrel::e2e::builtWithSanitizer())
    GTEST_SKIP() << "sanitizers change memory use";
  CheckFolder workspace;
  {
    std::ofstream file(workspace.path("cub0.txt"), std::ios::binary);
    const std::string piece(1 << 20, 'x');
    for (int i = 0; i < 64; ++i) file << piece;
    file << '\n' << realCube();
  }
  const CheckResult result = run(workspace);
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_LT(result.peakMemoryKiB, 16 * 1024);
}

}  // namespace
}  // namespace vestrel::check::e2e
