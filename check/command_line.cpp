/*
 * Builds vestrel-check as a tools::Tool and runs it on the command line. checkTool pairs the usage
 * and help texts with a per-file handler made by tools::eachFileInTurn, and runCheck hands that
 * tool, the arguments and both streams to tools::runTool. For each file the handler calls
 * answerFile, which reads the path with readCubeFile and, when that succeeds, writes the report
 * through writeCheck into a string, so each file's whole answer comes back at once as a FileAnswer
 * of status, output text and error text. The colouring chosen by the caller is captured once and
 * passed unchanged to every file's report.
 */
#include "check/command_line.h"

#include <sstream>
#include <string_view>

#include "check/check_report.h"
#include "check/file_reading.h"

namespace vestrel::check {
namespace {

// The one-line usage; kHelp begins with the same text.
constexpr std::string_view kUsage =
    "usage: vestrel-check [--help] [--version] [FILE...]\n";

constexpr std::string_view kHelp =
    "usage: vestrel-check [--help] [--version] [FILE...]\n"
    "\n"
    "Shows the cube that vestrel reads from each FILE (cub0.txt in the\n"
    "working folder when no FILE is given), drawn as an unfolded net, and\n"
    "says what is wrong with it, the nearest real cube first: the one typing\n"
    "slip (a sticker, two exchanged, a word lost or one too many, a face\n"
    "turned or seen from inside) that makes it real. Then skipped words that\n"
    "look like colour words, missing or extra colour words, and pieces or\n"
    "arrangements that no turning can solve. With several files, each answer\n"
    "begins with the file's name on a line of its own. Writes no file.\n"
    "Colours are drawn on a terminal unless NO_COLOR is set.\n"
    "--version shows the version of vestrel this checker belongs to.\n"
    "\n"
    "Exit status, the highest of all files:\n"
    "  0  a real cube that the nine moves can solve\n"
    "  1  findings: the cube or the file has something wrong\n"
    "  2  a file cannot be read, the answer cannot be written, or the\n"
    "     command line is wrong\n"
    "  3  internal fault: no answer is shown for the file\n";

// path is the file that is opened, name is how the file is shown in headings and messages, and
// amongOthers is true when several files are checked, in which case the answer starts with the
// "name:" line.
tools::FileAnswer answerFile(const std::string& path, const std::string& name,
                             bool amongOthers, Colouring colouring) {
  FileReading reading;
  // On a read failure no report is written: the answer has the unreadable status, no output, and
  // one error line prefixed with the tool's and the file's names.
  if (const auto failure = readCubeFile(path, reading)) {
    return {tools::kStatusUnreadable, "",
            "vestrel-check: " + name + ": " + failure->message + '\n'};
  }
  // The report goes into a string stream so that its full text can travel back in the FileAnswer's
  // output field, together with the status writeCheck returns.
  std::ostringstream out;
  if (amongOthers) out << name << ":\n";
  const int status = writeCheck(out, reading, colouring);
  return {status, out.str(), ""};
}

}  // namespace

tools::Tool checkTool(Colouring colouring) {
  constexpr std::string_view kName = "vestrel-check";
  return {kName,
          kUsage,
          kHelp,
          {},
          {},
          tools::eachFileInTurn(
              kName, [colouring](const std::string& path,
                                 const std::string& name, bool amongOthers) {
                // colouring is captured by value, so the returned Tool holds its own copy after
                // checkTool returns.
                return answerFile(path, name, amongOthers, colouring);
              })};
}

int runCheck(const std::vector<std::string>& arguments, std::ostream& out,
             std::ostream& err, Colouring colouring) {
  // A fresh tool is built on each call, with the colouring given here.
  return tools::runTool(checkTool(colouring), arguments, out, err);
}

}  // namespace vestrel::check
