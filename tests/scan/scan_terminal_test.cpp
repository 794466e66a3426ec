// vestrel-scan in a real terminal: the runner of tests/support has tmux run
// it in a pane and reads the screen back. Standard input is the terminal
// there, and the tool never reads it, so the run ends on its own; the cube
// and the notes show as plain text, without colour codes, and the same
// through a pipe.

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "support/case_folders.h"
#include "support/program_run.h"

namespace vestrel::scan {
namespace {

std::string caseFile(const std::string& file) {
  return e2e::fileBytes(e2e::casesDir("scan") / "rgb-photo-turned" / file);
}

// The text as the terminal shows it: the cube file's CR LF ends a line as
// a line feed alone does.
std::string screenOf(const std::string& text) {
  std::string screen;
  for (const char c : text) {
    if (c != '\r') screen += c;
  }
  return screen;
}

TEST(ScanTerminal, ShowsTheCubeAndTheNotesAsPlainTextAndEnds) {
  if (const auto reason = e2e::toolUnavailable(e2e::Tool::kScan))
    GTEST_SKIP() << *reason;
  if (!e2e::runsNatively())
    GTEST_SKIP() << "the terminal runs programs of this system";
  if (!e2e::terminalAvailable()) GTEST_SKIP() << "tmux is not installed";
  for (const e2e::Console console :
       {e2e::Console::kTerminal, e2e::Console::kPipeToTerminal}) {
    const e2e::Workspace workspace;
    workspace.writeFile("colours.txt", caseFile("colours.txt"));
    e2e::RunOptions options =
        e2e::optionsFor(e2e::Tool::kScan, {"--rgb", "colours.txt"});
    options.console = console;
    options.timeout = std::chrono::seconds(20);
    const e2e::RunResult result = workspace.run(options);
    ASSERT_FALSE(result.timedOut) << "no exit status within 20 s";
    EXPECT_EQ(result.exitStatus, 0) << result.out;
    EXPECT_EQ(result.out.find('\x1b'), std::string::npos) << result.out;
    // The cube, then the notes; through a pipe the notes may overtake
    // the cube on its way.
    const std::string cube = screenOf(caseFile("stdout.txt"));
    const std::string notes = caseFile("stderr.txt");
    if (console == e2e::Console::kTerminal) {
      EXPECT_EQ(result.out, cube + notes);
    } else {
      EXPECT_NE(result.out.find(cube), std::string::npos) << result.out;
      EXPECT_NE(result.out.find(notes), std::string::npos) << result.out;
      EXPECT_EQ(result.out.size(), cube.size() + notes.size()) << result.out;
    }
  }
}

}  // namespace
}  // namespace vestrel::scan
