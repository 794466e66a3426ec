// vestrel and vestrel-check read a cube file with the same reader and the
// same file test, so they give the same answer on every file: both read it
// (the checker's net and verdict then hold the colour words vestrel took),
// both call it unreadable, or both find it missing. Each row puts one kind
// of file under "cub0.txt" and runs both programs on it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "check_run.h"
#include "cube/cube_state.h"
#include "support/expected_report.h"
#include "support/program_run.h"
#include "support/sample_cubes.h"

namespace vestrel::check::e2e {
namespace {

using vestrel::e2e::Workspace;

// What a program made of the file.
struct Answer {
  enum Kind { kRead, kUnreadable, kMissing } kind;
  int colourWords = 0;  // kRead: how many colour words, at most 54
  friend bool operator==(const Answer&, const Answer&) = default;
};

std::ostream& operator<<(std::ostream& out, const Answer& answer) {
  switch (answer.kind) {
    case Answer::kRead: return out << "read, " << answer.colourWords;
    case Answer::kUnreadable: return out << "unreadable";
    case Answer::kMissing: return out << "missing";
  }
  return out;
}

// vestrel: a full report (status 0) or the count of an incomplete file, the
// unreadable line, or, for a missing file, an empty one created.
Answer vestrelsAnswer(const std::function<void(const Workspace&)>& make) {
  Workspace workspace;
  make(workspace);
  const bool existed =
      workspace.readFile("cub0.txt").has_value() ||
      std::filesystem::symlink_status(workspace.path("cub0.txt")).type() !=
          std::filesystem::file_type::not_found;
  const vestrel::e2e::RunResult result = workspace.run();
  const std::string report = workspace.readFile("outcub.txt").value_or("");
  if (result.exitStatus == 0) return {Answer::kRead, kStickerCount};
  if (report == vestrel::e2e::unreadableReport()) return {Answer::kUnreadable};
  for (int n = 0; n < kStickerCount; ++n) {
    if (report == vestrel::e2e::incompleteReport(n))
      return {existed ? Answer::kRead : Answer::kMissing, n};
  }
  return {Answer::kUnreadable, -1};
}

// vestrel-check: its answer on standard output, or one line on standard
// error with status 2.
Answer checkersAnswer(const std::function<void(const Workspace&)>& make) {
  Workspace workspace;
  make(workspace);
  const CheckResult result = runChecker(workspace.dir());
  if (result.exitStatus == 2) {
    return {result.err == "vestrel-check: cub0.txt: no such file\n"
                ? Answer::kMissing
                : Answer::kUnreadable};
  }
  const std::string incomplete = "\"Incomplete cube file: ";
  const std::size_t at = result.out.find(incomplete);
  if (at == std::string::npos) return {Answer::kRead, kStickerCount};
  return {Answer::kRead, std::stoi(result.out.substr(at + incomplete.size()))};
}

struct FileKind {
  const char* name;
  bool nativeOnly;  // a fault only this system makes
  std::function<void(const Workspace&)> make;
  Answer expected;
};

void PrintTo(const FileKind& kind, std::ostream* out) { *out << kind.name; }

std::string cubeFile() {
  return vestrel::e2e::cubeFileText(vestrel::e2e::oneX0FromSolved());
}

auto plainFile(std::string bytes) {
  return [bytes](const Workspace& w) { w.writeFile("cub0.txt", bytes); };
}

auto linkTo(const char* target) {
  return [target](const Workspace& w) { w.makeSymlink("cub0.txt", target); };
}

class SameAnswer : public ::testing::TestWithParam<FileKind> {};

TEST_P(SameAnswer, FromVestrelAndTheChecker) {
  const FileKind& kind = GetParam();
  if (const auto reason = checkerUnavailable()) GTEST_SKIP() << *reason;
  if (kind.nativeOnly && !checkerRunsNatively())
    GTEST_SKIP() << "a file only this system makes";
  EXPECT_EQ(vestrelsAnswer(kind.make), kind.expected);
  EXPECT_EQ(checkersAnswer(kind.make), kind.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SameAnswer,
    ::testing::Values(
        FileKind{"Cube",
                 false,
                 plainFile(cubeFile()),
                 {Answer::kRead, kStickerCount}},
        FileKind{"FiftyThreeWords",
                 false,
                 plainFile(cubeFile().substr(0, cubeFile().rfind(' '))),
                 {Answer::kRead, 53}},
        FileKind{"Empty", false, plainFile(""), {Answer::kRead, 0}},
        FileKind{"Missing", false, [](const Workspace&) {}, {Answer::kMissing}},
        FileKind{"Folder",
                 false,
                 [](const Workspace& w) { w.makeFolder("cub0.txt"); },
                 {Answer::kUnreadable}},
        FileKind{"Pipe",
                 true,
                 [](const Workspace& w) { w.makeFifo("cub0.txt"); },
                 {Answer::kUnreadable}},
        FileKind{"LinkToEndlessZeros",
                 true,
                 linkTo("/dev/zero"),
                 {Answer::kUnreadable}},
        FileKind{"LinkToNothing",
                 true,
                 linkTo("nowhere.txt"),
                 {Answer::kUnreadable}},
        FileKind{"LinkToAFolder", true, linkTo("."), {Answer::kUnreadable}},
        FileKind{"LinkToAPlainFile",
                 true,
                 [](const Workspace& w) {
                   w.writeFile("cube.txt", cubeFile());
                   w.makeSymlink("cub0.txt", "cube.txt");
                 },
                 {Answer::kRead, kStickerCount}},
        // Without read rights; root reads every file, so only for others.
        FileKind{"NoReadRights", true,
                 [](const Workspace& w) {
                   w.writeFile("cub0.txt", cubeFile());
                   if (geteuid() != 0)
                     w.setPermissions("cub0.txt",
                                      std::filesystem::perms::owner_write);
                 },
                 geteuid() != 0 ? Answer{Answer::kUnreadable}
                                : Answer{Answer::kRead, kStickerCount}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vestrel::check::e2e
