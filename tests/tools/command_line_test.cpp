// The command line the tools share: options and files in any order, "--",
// number and text options in both spellings, and the reason given for each
// misuse.

#include "tools/command_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace vestrel::tools {
namespace {

using Arguments = std::vector<std::string>;

// turns and threads start at 20 and 1, the values the cases expect when their option is absent.
struct Parsed {
  CommandLine line;
  int turns = 20;
  int threads = 1;
  std::optional<std::string> output;
  std::optional<std::string> rgb;
};

// A tool with two number options and two text options, as a tool adds
// them.
Parsed parse(const Arguments& arguments) {
  Parsed parsed;
  // Each option gives an inclusive range and a pointer into parsed, so a valid value is written
  // straight into parsed.
  const NumberOption options[] = {
      {"--max-turns", 0, 99, &parsed.turns},
      {"--threads", 1, 64, &parsed.threads},
  };
  const TextOption texts[] = {
      {"-o", "a file name", &parsed.output},
      {"--rgb", "a file name", &parsed.rgb},
  };
  parsed.line = parseCommandLine(arguments, options, texts);
  return parsed;
}

TEST(CommandLine, TakesOptionsAndFilesInAnyOrder) {
  struct Case {
    Arguments arguments;
    Arguments files;
    int turns;
    int threads;
  };
  // The cases cover defaults, an option after a file, the = spelling and both ends of each range.
  // "--" turns every later word into a file, and when an option repeats, the last value wins.
  const Case cases[] = {
      {{}, {}, 20, 1},
      {{"a.txt", "b.txt"}, {"a.txt", "b.txt"}, 20, 1},
      {{"--max-turns", "5", "a.txt"}, {"a.txt"}, 5, 1},
      {{"a.txt", "--max-turns=0"}, {"a.txt"}, 0, 1},
      {{"--max-turns=99", "--threads", "64"}, {}, 99, 64},
      {{"--", "-a.txt", "--max-turns"}, {"-a.txt", "--max-turns"}, 20, 1},
      {{"-"}, {"-"}, 20, 1},  // a lone dash is a name
      {{"--max-turns", "3", "--max-turns", "4"}, {}, 4, 1},
  };
  for (const Case& c : cases) {
    const Parsed parsed = parse(c.arguments);
    // An empty misuse means the line was accepted.
    EXPECT_EQ(parsed.line.misuse, "") << testing::PrintToString(c.arguments);
    EXPECT_EQ(parsed.line.files, c.files);
    EXPECT_EQ(parsed.turns, c.turns);
    EXPECT_EQ(parsed.threads, c.threads);
  }
}

TEST(CommandLine, TakesTextOptionsInBothSpellings) {
  struct Case {
    Arguments arguments;
    Arguments files;
    std::optional<std::string> output;
    std::optional<std::string> rgb;
  };
  // Each text option is tried both as a separate word and after =, and repeated, the last value is
  // kept.
  const Case cases[] = {
      {{"a.png"}, {"a.png"}, std::nullopt, std::nullopt},
      {{"-o", "cube.txt", "a.png"}, {"a.png"}, "cube.txt", std::nullopt},
      {{"a.png", "-o=cube.txt"}, {"a.png"}, "cube.txt", std::nullopt},
      {{"--rgb", "c.txt", "-o", "x"}, {}, "x", "c.txt"},
      {{"--rgb=c.txt"}, {}, std::nullopt, "c.txt"},
      // The text after the option is its value, whatever it looks like.
      {{"-o", "--rgb"}, {}, "--rgb", std::nullopt},
      {{"-o", "-"}, {}, "-", std::nullopt},
      {{"--rgb", "a", "--rgb", "b"}, {}, std::nullopt, "b"},
      {{"--", "-o", "x"}, {"-o", "x"}, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const Parsed parsed = parse(c.arguments);
    EXPECT_EQ(parsed.line.misuse, "") << testing::PrintToString(c.arguments);
    EXPECT_EQ(parsed.line.files, c.files)
        << testing::PrintToString(c.arguments);
    EXPECT_EQ(parsed.output, c.output) << testing::PrintToString(c.arguments);
    EXPECT_EQ(parsed.rgb, c.rgb) << testing::PrintToString(c.arguments);
  }
}

TEST(CommandLine, HelpAndVersionAreNoted) {
  // Both flags are noted whatever their order and even with a file present, without counting as a
  // misuse.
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
  // A number must be plain digits within range, with no sign, space, trailing letter or empty
  // value. A control character in an unknown option shows as '?', and an option without its value
  // says "after it".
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
      {{"a.png", "-o"}, "-o needs a file name after it"},
      {{"--rgb="}, "--rgb needs a file name, not ''"},
      {{"-o", ""}, "-o needs a file name, not ''"},
      {{"-ocube.txt"},
       "unknown option '-ocube.txt' (a file whose name starts with '-' goes "
       "after --)"},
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
  // 100 is out of range, so turns keeps its default of 20.
  EXPECT_EQ(parse({"--max-turns", "100"}).turns, 20);
}

TEST(CommandLine, ATableWithoutAnOptionRefusesIt) {
  // With no tables given, every option is unknown.
  const CommandLine line = parseCommandLine({"--max-turns", "5"});
  EXPECT_EQ(line.misuse,
            "unknown option '--max-turns' (a file whose name starts with '-' "
            "goes after --)");
}

}  // namespace
}  // namespace vestrel::tools
