// The command line both tools share: options and files in any order, "--",
// number options in both spellings, and the reason given for each misuse.

#include "tools/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vestrel::tools {
namespace {

using Arguments = std::vector<std::string>;

struct Parsed {
  CommandLine line;
  int turns = 20;
  int threads = 1;
};

// A tool with two number options, as a tool adds them.
Parsed parse(const Arguments& arguments) {
  Parsed parsed;
  const NumberOption options[] = {
      {"--max-turns", 0, 99, &parsed.turns},
      {"--threads", 1, 64, &parsed.threads},
  };
  parsed.line = parseCommandLine(arguments, options);
  return parsed;
}

TEST(CommandLine, TakesOptionsAndFilesInAnyOrder) {
  struct Case {
    Arguments arguments;
    Arguments files;
    int turns;
    int threads;
  };
  const Case cases[] = {
      {{}, {"cub0.txt"}, 20, 1},
      {{"a.txt", "b.txt"}, {"a.txt", "b.txt"}, 20, 1},
      {{"--max-turns", "5", "a.txt"}, {"a.txt"}, 5, 1},
      {{"a.txt", "--max-turns=0"}, {"a.txt"}, 0, 1},
      {{"--max-turns=99", "--threads", "64"}, {"cub0.txt"}, 99, 64},
      {{"--", "-a.txt", "--max-turns"}, {"-a.txt", "--max-turns"}, 20, 1},
      {{"-"}, {"-"}, 20, 1},  // a lone dash is a name
      {{"--max-turns", "3", "--max-turns", "4"}, {"cub0.txt"}, 4, 1},
  };
  for (const Case& c : cases) {
    const Parsed parsed = parse(c.arguments);
    EXPECT_EQ(parsed.line.misuse, "") << testing::PrintToString(c.arguments);
    EXPECT_EQ(parsed.line.files, c.files);
    EXPECT_EQ(parsed.turns, c.turns);
    EXPECT_EQ(parsed.threads, c.threads);
  }
}

TEST(CommandLine, HelpAndVersionAreNoted) {
  const Parsed parsed = parse({"a.txt", "--version", "--help"});
  EXPECT_TRUE(parsed.line.help);
  EXPECT_TRUE(parsed.line.version);
  EXPECT_EQ(parsed.line.misuse, "");
}

TEST(CommandLine, SaysWhyAMisuseIsOne) {
  struct Case {
    Arguments arguments;
    const char* reason;
  };
  const Case cases[] = {
      {{"--max-turns", "abc"},
       "--max-turns needs a whole number from 0 to 99, not 'abc'"},
      {{"--max-turns=100"},
       "--max-turns needs a whole number from 0 to 99, not '100'"},
      {{"--max-turns", "-1"},
       "--max-turns needs a whole number from 0 to 99, not '-1'"},
      {{"--max-turns", "2x"},
       "--max-turns needs a whole number from 0 to 99, not '2x'"},
      {{"--max-turns="},
       "--max-turns needs a whole number from 0 to 99, not ''"},
      {{"--max-turns", " 5"},
       "--max-turns needs a whole number from 0 to 99, not ' 5'"},
      {{"--threads", "0"},
       "--threads needs a whole number from 1 to 64, not '0'"},
      {{"a.txt", "--max-turns"},
       "--max-turns needs a whole number from 0 to 99 after it"},
      {{"-x"},
       "unknown option '-x' (a file whose name starts with '-' goes after "
       "--)"},
      {{"--max-turnsx=5"},
       "unknown option '--max-turnsx=5' (a file whose name starts with '-' "
       "goes after --)"},
      {{"--colour\x1b[1m"},
       "unknown option '--colour?[1m' (a file whose name starts with '-' "
       "goes after --)"},
      // The first fault is the one told.
      {{"-y", "--max-turns", "z"},
       "unknown option '-y' (a file whose name starts with '-' goes after "
       "--)"},
  };
  for (const Case& c : cases) {
    const Parsed parsed = parse(c.arguments);
    EXPECT_EQ(parsed.line.misuse, c.reason)
        << testing::PrintToString(c.arguments);
  }
}

TEST(CommandLine, ABadNumberLeavesTheSettingAsItWas) {
  EXPECT_EQ(parse({"--max-turns", "100"}).turns, 20);
}

TEST(CommandLine, ATableWithoutAnOptionRefusesIt) {
  const CommandLine line = parseCommandLine({"--max-turns", "5"});
  EXPECT_EQ(line.misuse,
            "unknown option '--max-turns' (a file whose name starts with '-' "
            "goes after --)");
}

}  // namespace
}  // namespace vestrel::tools
