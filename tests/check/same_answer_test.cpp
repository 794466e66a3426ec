// vestrel and vestrel-check read a cube file with the same reader and the
// same file test, so they give the same answer on every file: both read it
// (the checker's net and verdict then hold the colour words vestrel took),
// both call it unreadable, or both find it missing. Each row puts one kind
// of file under "cub0.txt" and runs both programs on it.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "cube/cube_state.h"
#include "support/expected_report.h"
#include "support/program_run.h"
#include "support/sample_cubes.h"

namespace vestrel::check {
namespace {

using e2e::Workspace;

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

struct FileKind {
  const char* name;
  bool nativeOnly = false;  // a fault only this system makes
  // Both programs run as an ordinary user, for whom file rights hold.
  bool unprivileged = false;
  std::function<void(const Workspace&)> make;
  Answer expected;
};

void PrintTo(const FileKind& kind, std::ostream* out) { *out << kind.name; }

e2e::RunOptions optionsFor(const FileKind& kind, e2e::Tool tool) {
  e2e::RunOptions options = e2e::optionsFor(tool);
  options.unprivileged = kind.unprivileged;
  return options;
}

// vestrel: a full report (status 0) or the count of an incomplete file, the
// unreadable line, or, for a missing file, an empty one created.
Answer vestrelsAnswer(const FileKind& kind) {
  Workspace workspace;
  kind.make(workspace);
  const bool existed = e2e::snapshotOf(workspace.path("cub0.txt")).type !=
                       std::filesystem::file_type::not_found;
  const e2e::RunResult result =
      workspace.run(optionsFor(kind, e2e::Tool::kVestrel));
  const std::string report = workspace.readFile("outcub.txt").value_or("");
  if (result.exitStatus == 0) return {Answer::kRead, kStickerCount};
  if (report == e2e::unreadableReport()) return {Answer::kUnreadable};
  for (int n = 0; n < kStickerCount; ++n) {
    if (report == e2e::incompleteReport(n))
      return {existed ? Answer::kRead : Answer::kMissing, n};
  }
  return {Answer::kUnreadable, -1};
}

// vestrel-check: its answer on standard output, or one line on standard
// error with status 2.
Answer checkersAnswer(const FileKind& kind) {
  Workspace workspace;
  kind.make(workspace);
  const e2e::RunResult result =
      workspace.run(optionsFor(kind, e2e::Tool::kCheck));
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

std::string cubeFile() { return e2e::cubeFileText(e2e::oneX0FromSolved()); }

auto plainFile(std::string bytes) {
  return [bytes](const Workspace& w) { w.writeFile("cub0.txt", bytes); };
}

auto linkTo(const char* target) {
  return [target](const Workspace& w) { w.makeSymlink("cub0.txt", target); };
}

class SameAnswer : public ::testing::TestWithParam<FileKind> {};

TEST_P(SameAnswer, FromVestrelAndTheChecker) {
  const FileKind& kind = GetParam();
  if (const auto reason = e2e::toolUnavailable(e2e::Tool::kCheck))
    GTEST_SKIP() << *reason;
  if (kind.nativeOnly && !e2e::runsNatively())
    GTEST_SKIP() << "a file only this system makes";
  EXPECT_EQ(vestrelsAnswer(kind), kind.expected);
  EXPECT_EQ(checkersAnswer(kind), kind.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Files, SameAnswer,
    ::testing::Values(
        FileKind{.name = "Cube",
                 .make = plainFile(cubeFile()),
                 .expected = {Answer::kRead, kStickerCount}},
        FileKind{.name = "FiftyThreeWords",
                 .make = plainFile(cubeFile().substr(0, cubeFile().rfind(' '))),
                 .expected = {Answer::kRead, 53}},
        FileKind{.name = "Empty",
                 .make = plainFile(""),
                 .expected = {Answer::kRead, 0}},
        FileKind{.name = "Missing",
                 .make = [](const Workspace&) {},
                 .expected = {Answer::kMissing}},
        FileKind{.name = "Folder",
                 .make = [](const Workspace& w) { w.makeFolder("cub0.txt"); },
                 .expected = {Answer::kUnreadable}},
        FileKind{.name = "Pipe",
                 .nativeOnly = true,
                 .make = [](const Workspace& w) { w.makeFifo("cub0.txt"); },
                 .expected = {Answer::kUnreadable}},
        FileKind{.name = "LinkToEndlessZeros",
                 .nativeOnly = true,
                 .make = linkTo("/dev/zero"),
                 .expected = {Answer::kUnreadable}},
        FileKind{.name = "LinkToNothing",
                 .nativeOnly = true,
                 .make = linkTo("nowhere.txt"),
                 .expected = {Answer::kUnreadable}},
        FileKind{.name = "LinkToAFolder",
                 .nativeOnly = true,
                 .make = linkTo("."),
                 .expected = {Answer::kUnreadable}},
        FileKind{.name = "LinkToAPlainFile",
                 .nativeOnly = true,
                 .make =
                     [](const Workspace& w) {
                       w.writeFile("cube.txt", cubeFile());
                       w.makeSymlink("cub0.txt", "cube.txt");
                     },
                 .expected = {Answer::kRead, kStickerCount}},
        // Without read rights: both run as an ordinary user, for whom the
        // rights hold even when the tests run as root.
        FileKind{.name = "NoReadRights",
                 .nativeOnly = true,
                 .unprivileged = true,
                 .make =
                     [](const Workspace& w) {
                       w.writeFile("cub0.txt", cubeFile());
                       w.setPermissions("cub0.txt",
                                        std::filesystem::perms::owner_write);
                     },
                 .expected = {Answer::kUnreadable}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vestrel::check
