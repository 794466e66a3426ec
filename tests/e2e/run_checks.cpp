#include "run_checks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <system_error>

namespace vestrel::e2e {
namespace {

namespace fs = std::filesystem;

// What stands under a name, as far as a run could change it. The bytes of a
// plain file are kept as a digest so that inputs of 100 MB cost no memory.
struct EntrySnapshot {
  fs::file_type type = fs::file_type::none;
  std::uintmax_t size = 0;
  std::uint64_t digest = 0;
  fs::path linkTarget;
  fs::perms perms = fs::perms::unknown;

  bool operator==(const EntrySnapshot&) const = default;
};

std::uint64_t digestOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::uint64_t hash = 14695981039346656037ull;  // 64-bit FNV-1a
  char chunk[1 << 16];
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    for (std::streamsize i = 0; i < in.gcount(); ++i) {
      hash = (hash ^ static_cast<unsigned char>(chunk[i])) * 1099511628211ull;
    }
  }
  return hash;
}

// Never opens anything but a plain file: reading a pipe would block.
EntrySnapshot snapshotOf(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(path, error);
  EntrySnapshot snapshot;
  snapshot.type = status.type();
  snapshot.perms = status.permissions();
  if (snapshot.type == fs::file_type::regular) {
    snapshot.size = fs::file_size(path, error);
    snapshot.digest = digestOf(path);
  } else if (snapshot.type == fs::file_type::symlink) {
    snapshot.linkTarget = fs::read_symlink(path, error);
  }
  return snapshot;
}

void expectCubeFileKept(const EntrySnapshot& before,
                        const EntrySnapshot& after) {
  if (before.type == fs::file_type::not_found) {
    EXPECT_EQ(after.type, fs::file_type::regular)
        << "a missing cub0.txt is created";
    EXPECT_EQ(after.size, 0u) << "a missing cub0.txt is created empty";
    return;
  }
  EXPECT_TRUE(before == after) << "cub0.txt changed";
}

}  // namespace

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
  const EntrySnapshot cubeFileBefore = snapshotOf(workspace.path("cub0.txt"));
  std::vector<EntrySnapshot> keptBefore;
  for (const std::string& name : expected.kept) {
    keptBefore.push_back(snapshotOf(workspace.path(name)));
  }
  const RunResult result = workspace.run(options);

  EXPECT_FALSE(result.timedOut) << "the program did not end";
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.exitStatus, expected.exitStatus)
      << "console output of the run: \"" << result.consoleOutput << "\"";
  if (expected.report) {
    EXPECT_EQ(workspace.readFile("outcub.txt"), *expected.report);
  }
  if (callsThisSystem()) {
    EXPECT_EQ(result.consoleOutput, "");
  }
  expectCubeFileKept(cubeFileBefore, snapshotOf(workspace.path("cub0.txt")));
  for (std::size_t i = 0; i < expected.kept.size(); ++i) {
    EXPECT_TRUE(keptBefore[i] == snapshotOf(workspace.path(expected.kept[i])))
        << expected.kept[i] << " changed";
  }
  return result;
}

}  // namespace vestrel::e2e
