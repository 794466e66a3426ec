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
    "folder when no FILE is given), drawn as an unfolded net, and says what\n"
    "is wrong with it, the nearest real cube first: the one typing slip (a\n"
    "sticker, two exchanged, a word lost or one too many, a face turned or\n"
    "seen from inside) that makes it real. Then skipped words that look like\n"
    "colour words, missing or extra colour words, and pieces or arrangements\n"
    "that no turning can solve. Writes no file. Colours are drawn on a\n"
    "terminal unless NO_COLOR is set.\n"
    "--version shows the version of vestrel this checker belongs to.\n"
    "\n"
    "Exit status:\n"
    "  0  a real cube that the nine moves can solve\n"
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
    } else if ((!optionsEnded && argument.size() > 1 && argument[0] == '-') ||
               fileGiven) {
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
    return kStatusAnswered;
  }
  if (request.version) {
    out << "vestrel-check " << kVersion << '\n';
    return kStatusAnswered;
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
