#pragma once
// The command line of the companion tools (vestrel-check, vestrel-solve,
// vestrel-scan):
//
//   TOOL [--help] [--version] [OPTION...] [--] [FILE...]
//
// Options and files may come in any order; "--" ends the options, so that a
// file whose name starts with '-' can be named. The files are given back as
// they came, none when none is; what a tool does then is its own choice
// (vestrel-check and vestrel-solve read cub0.txt, tools/tool_run.h). A wrong
// command line gets the reason, said for a person:
//
//   --max-turns needs a whole number from 0 to 99, not 'abc'
//
// A tool's options beyond --help and --version are whole numbers within
// bounds, each one NumberOption in the tool's table, or texts such as a
// file's name, each one TextOption. To add one, say --threads N from 1 to
// 64, add a member for it where the tool keeps its settings, a row to its
// table and a line to its usage and --help:
//
//   int threads = 1;
//   const NumberOption options[] = {{"--max-turns", 0, 99, &maxTurns},
//                                   {"--threads", 1, 64, &threads}};
//   const CommandLine line = parseCommandLine(arguments, options);
//
// The parser takes "--threads 4" and "--threads=4" alike and sets threads
// only when the option is given; given twice, the last one counts. A text
// option is taken alike ("-o cube.txt", "--rgb=colours.txt"); its text may
// be anything but empty.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vestrel::tools {

// An option that takes a whole number from least to most.
struct NumberOption {
  std::string_view name;  // with its dashes: "--max-turns"
  int least = 0;
  int most = 0;
  int* value = nullptr;  // set when the option is given with a good number
};

// An option that takes a text, such as the name of a file.
struct TextOption {
  std::string_view name;  // with its dashes: "-o", "--rgb"
  std::string_view what;  // what the text is, for messages: "a file name"
  std::optional<std::string>* value = nullptr;  // set when given, not empty
};

struct CommandLine {
  bool help = false;
  bool version = false;
  std::vector<std::string> files;  // as given, none when none is
  // Why the command line is wrong, the first fault found; empty when it is
  // right. One line, without the tool's name.
  std::string misuse;
};

// Parses the arguments after the program name.
CommandLine parseCommandLine(const std::vector<std::string>& arguments,
                             std::span<const NumberOption> options = {},
                             std::span<const TextOption> textOptions = {});

// A command-line word in a message: quoted, control bytes shown as '?'.
std::string quoted(std::string_view word);

}  // namespace vestrel::tools
