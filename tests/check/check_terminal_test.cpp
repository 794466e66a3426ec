// The checker in a real terminal: tmux runs it in a pane and the screen is
// read back with its colours (capture-pane -e). Colours are drawn when the
// output is the terminal, and not when it goes through a pipe or when
// NO_COLOR asks for none.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>

#include "check_run.h"
#include "support/program_run.h"

namespace vestrel::check::e2e {
namespace {

// Runs a shell command and returns what it printed.
std::string outputOf(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 4096> buffer;
    for (std::size_t got;
         (got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
      output.append(buffer.data(), got);
    }
    pclose(pipe);
  }
  return output;
}

// A tmux server of its own, on a private socket, ended with the test.
class Terminal {
 public:
  Terminal() {
    static int count = 0;
    socket_ = "vestrel-check-" + std::to_string(getpid()) + '-' +
              std::to_string(++count);
  }
  ~Terminal() {
    std::system((tmux() + " kill-server >/dev/null 2>&1").c_str());
  }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  // Starts command in a 120 x 50 pane and returns the screen, with its
  // escape codes, once the command has printed its exit status; empty when
  // that does not happen within 20 seconds.
  std::string screenAfter(const std::string& command) {
    const std::string shell = command + "; echo EXIT:$?; sleep 60";
    std::system(
        (tmux() + " -f /dev/null new-session -d -x 120 -y 50 '" + shell + "'")
            .c_str());
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      const std::string screen =
          outputOf(tmux() + " capture-pane -e -p 2>/dev/null");
      if (screen.find("EXIT:") != std::string::npos) return screen;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return {};
  }

 private:
  std::string tmux() const { return "tmux -L " + socket_; }
  std::string socket_;
};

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
  if (!checkerRunsNatively())
    GTEST_SKIP() << "the terminal runs programs of this system";
  if (outputOf("command -v tmux").empty())
    GTEST_SKIP() << "tmux is not installed";
  const std::string run =
      "cd '" + vestrel::e2e::examplesDir().string() + "' && env ";
  const std::string checker = " '" + checkerPath() + "'";
  struct Case {
    const char* name;
    std::string command;
    bool coloured;
  };
  const Case cases[] = {
      {"terminal", run + "-u NO_COLOR" + checker, true},
      {"pipe", run + "-u NO_COLOR" + checker + " | cat", false},
      {"NO_COLOR=1", run + "NO_COLOR=1" + checker, false},
      {"NO_COLOR empty", run + "NO_COLOR=" + checker, true},
  };
  for (const Case& c : cases) {
    Terminal terminal;
    const std::string screen = terminal.screenAfter(c.command);
    ASSERT_NE(screen, "") << c.name << ": no exit status within 20 s";
    EXPECT_NE(screen.find("EXIT:0"), std::string::npos) << c.name << '\n'
                                                        << screen;
    const Blocks blocks = blocksOn(screen);
    // The example is a real cube: 54 codes in the net and none elsewhere.
    EXPECT_EQ(blocks.right, c.coloured ? 54 : 0) << c.name;
    EXPECT_EQ(blocks.plain, c.coloured ? 0 : 54) << c.name;
    EXPECT_EQ(blocks.wrong, 0) << c.name;
    if (!c.coloured) {
      EXPECT_EQ(screen.find('\x1b'), std::string::npos) << c.name;
    }
  }
}

}  // namespace
}  // namespace vestrel::check::e2e
