#include "check/command_line.h"

#include <string_view>

#include "check/check_report.h"
#include "check/file_reading.h"
#include "cubefile/cube_file.h"
#include "vestrel_version.h"

namespace vestrel::check {
namespace {

constexpr std::string_view kUsage =
    "usage: vestrel-check [--help] [--version] [FILE]\n";

constexpr std::string_view kHelp =
    "usage: vestrel-check [--help] [--version] [FILE]\n"
    "\n"
    "Shows the cube that vestrel reads from FILE (cub0.txt in the working\n"
    "folder when no FILE is given), drawn as an unfolded net, and says what "
    "is\n"
    "wrong with it: skipped words that look like colour words, missing or "
    "extra\n"
    "colour words, and pieces or arrangements that no turning can solve. "
    "Writes\n"
    "no file. Colours are drawn on a terminal unless NO_COLOR is set.\n"
    "--version shows the version of vestrel this checker belongs to.\n"
    "\n"
    "Exit status:\n"
    "  0  a real cube that the nine moves can solve, and nothing else found\n"
    "  1  findings: the cube or the file has something wrong\n"
    "  2  the file cannot be read, or the command line is wrong\n";

struct Request {
  bool help = false;
  bool version = false;
  bool misuse = false;
  std::string file = "cub0.txt";
};

Request parse(const std::vector<std::string>& arguments) {
  Request request;
  bool fileGiven = false;
  bool optionsEnded = false;
  for (const std::string& argument : arguments) {
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && argument == "--help") {
      request.help = true;
    } else if (!optionsEnded && argument == "--version") {
      request.version = true;
    } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
      request.misuse = true;
    } else if (fileGiven) {
      request.misuse = true;
    } else {
      request.file = argument;
      fileGiven = true;
    }
  }
  return request;
}

}  // namespace

int runCheck(const std::vector<std::string>& arguments, std::ostream& out,
             std::ostream& err, Colouring colouring) {
  const Request request = parse(arguments);
  if (request.misuse) {
    err << kUsage;
    return kStatusUnreadable;
  }
  if (request.help) {
    out << kHelp;
    return kStatusSolvable;
  }
  if (request.version) {
    out << "vestrel-check " << kVersion << '\n';
    return kStatusSolvable;
  }
  FileReading reading;
  if (const auto failure = readCubeFile(request.file, reading)) {
    err << "vestrel-check: " << nameOnOneLine(request.file) << ": "
        << failure->message << '\n';
    return kStatusUnreadable;
  }
  return writeCheck(out, reading, colouring);
}

}  // namespace vestrel::check
