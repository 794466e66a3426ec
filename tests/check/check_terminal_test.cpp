// The checker in a real terminal: the runner of tests/support has tmux run
// it in a pane and reads the screen back with its colours. Colours are drawn
// when the output is the terminal, and not when it goes through a pipe or
// when NO_COLOR asks for none.

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/program_run.h"
#include "support/sample_cubes.h"

namespace vestrel::check {
namespace {

// How many colour codes the screen shows on their own colour's background,
// on another, and on none, following the SGR codes that tmux writes.
struct Blocks {
  int right = 0, wrong = 0, plain = 0;
};

Blocks blocksOn(const std::string& screen) {
  const std::map<std::string, int> background = {
      {"Be", 44}, {"Bk", 40}, {"Gn", 42}, {"Yw", 43}, {"Pk", 45}, {"Rd", 41}};
  Blocks blocks;
  int current = 49;  // the default background
  for (std::size_t i = 0; i < screen.size();) {
    if (screen.compare(i, 2, "\x1b[") == 0) {
      const std::size_t end = screen.find('m', i);
      std::string params = screen.substr(i + 2, end - i - 2) + ';';
      for (std::size_t at = 0, next;
           (next = params.find(';', at)) != std::string::npos; at = next + 1) {
        const int p = params.substr(at, next - at).empty()
                          ? 0
                          : std::stoi(params.substr(at, next - at));
        if (p == 0 || p == 49) current = 49;
        if (p >= 40 && p <= 47) current = p;
      }
      i = end + 1;
      continue;
    }
    const auto code = background.find(screen.substr(i, 2));
    if (code != background.end()) {
      if (current == 49) {
        ++blocks.plain;
      } else if (current == code->second) {
        ++blocks.right;
      } else {
        ++blocks.wrong;
      }
      i += 2;
      continue;
    }
    ++i;
  }
  return blocks;
}

TEST(CheckTerminal, ColoursOnTheTerminalOnlyAndNotWhenAskedForNone) {
  if (const auto reason = e2e::toolUnavailable(e2e::Tool::kCheck))
    GTEST_SKIP() << *reason;
  if (!e2e::runsNatively())
    GTEST_SKIP() << "the terminal runs programs of this system";
  if (!e2e::terminalAvailable()) GTEST_SKIP() << "tmux is not installed";
  struct Case {
    const char* name;
    e2e::Console console;
    std::vector<std::pair<std::string, std::string>> environment;
    bool coloured;
  };
  const Case cases[] = {
      {"terminal", e2e::Console::kTerminal, {}, true},
      {"pipe", e2e::Console::kPipeToTerminal, {}, false},
      {"NO_COLOR=1", e2e::Console::kTerminal, {{"NO_COLOR", "1"}}, false},
      {"NO_COLOR empty", e2e::Console::kTerminal, {{"NO_COLOR", ""}}, true},
  };
  for (const Case& c : cases) {
    const e2e::Workspace workspace;
    workspace.writeFile("cub0.txt", e2e::exampleCubeFile());
    e2e::RunOptions options = e2e::optionsFor(e2e::Tool::kCheck);
    options.console = c.console;
    options.environment = c.environment;
    options.timeout = std::chrono::seconds(20);
    const e2e::RunResult result = workspace.run(options);
    ASSERT_FALSE(result.timedOut) << c.name << ": no exit status within 20 s";
    EXPECT_EQ(result.exitStatus, 0) << c.name << '\n' << result.out;
    const Blocks blocks = blocksOn(result.out);
    // The example is a real cube: 54 codes in the net and none elsewhere.
    EXPECT_EQ(blocks.right, c.coloured ? 54 : 0) << c.name;
    EXPECT_EQ(blocks.plain, c.coloured ? 0 : 54) << c.name;
    EXPECT_EQ(blocks.wrong, 0) << c.name;
    if (!c.coloured) {
      EXPECT_EQ(result.out.find('\x1b'), std::string::npos) << c.name;
    }
  }
}

}  // namespace
}  // namespace vestrel::check
