#pragma once
// One run of a companion tool (vestrel-check, vestrel-solve, vestrel-scan),
// from main's arguments to the exit status, written once for all:
//
// - "--help" and "--version" are answered on standard output, status 0; a
//   wrong command line gets "TOOL: REASON" and the usage line on standard
//   error, status 2 (tools/command_line.h);
// - otherwise the tool answers the command line. vestrel-check and
//   vestrel-solve answer each file in turn (eachFileInTurn, cub0.txt when
//   none is given), an empty line between two answers on standard output,
//   and each answer is flushed before the next file is read; a file that
//   gets no answer gets one line on standard error instead; the status is
//   the highest of all files (tools/exit_status.h). vestrel-scan answers
//   its six photos at once;
// - nothing escapes: an exception while a file is answered in turn is that
//   file's internal fault ("TOOL: FILE: internal fault: WHAT; no answer is
//   shown.", status 3) and the other files are still answered; one
//   anywhere else ends the run with "TOOL: internal fault: WHAT", status 3;
// - an answer that could not be written to standard output (a full disk)
//   gets "TOOL: the answer could not be written", status at least 2.
//
// Standard output and error carry bytes as given, on Windows too, where no
// line feed turns into CR LF: the answer is the same on every platform.

#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/command_line.h"
#include "tools/exit_status.h"

namespace vestrel::tools {

// What a tool says about one file.
struct FileAnswer {
  int status = kStatusAllGood;
  std::string out;  // the lines for standard output, if any
  std::string err;  // the line for standard error, if any
};

// Answers the file at path, shown in messages as name (control bytes as
// '?'); amongOthers when the run answers more than one file.
using AnswerFile = std::function<FileAnswer(
    const std::string& path, const std::string& name, bool amongOthers)>;

// Answers a right command line on out and err; the exit status.
using AnswerRun = std::function<int(const CommandLine& line, std::ostream& out,
                                    std::ostream& err)>;

// Answers each file of the command line in turn, cub0.txt when none is
// given, as said above; toolName names the tool in the fault lines.
AnswerRun eachFileInTurn(std::string_view toolName, AnswerFile answer);

struct Tool {
  std::string_view name;   // "vestrel-check"
  std::string_view usage;  // the usage line, ending in a line feed
  std::string_view help;   // --help's text, the usage line first
  // The options beyond --help and --version; their values are where the
  // answer function finds them.
  std::vector<NumberOption> options;
  std::vector<TextOption> textOptions;
  AnswerRun answer;
};

// The run on the arguments after the program name; the exit status.
int runTool(const Tool& tool, const std::vector<std::string>& arguments,
            std::ostream& out, std::ostream& err);

// The whole of main: byte output, the run on std::cout and std::cerr, and
// the check that the answer was written.
int toolMain(const Tool& tool, int argc, char** argv);

}  // namespace vestrel::tools
