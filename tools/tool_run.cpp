/*
 * Runs a tool from main's arguments to its exit status. toolMain copies the arguments and calls
 * runTool, which catches any exception around runParsed. runParsed parses the arguments, answers a
 * misuse, --help or --version itself, and otherwise hands the command line to the tool's answer.
 * For file tools, eachFileInTurn builds that answer: answerFiles sends each file through
 * answerOrFault, which turns an exception into that file's fault answer, and the run keeps the
 * largest status.
 */
#include "tools/tool_run.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <new>
#include <utility>

#include "cubefile/cube_file.h"
#include "vestrel_version.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#endif

namespace vestrel::tools {
namespace {

// What an exception says, on one line.
std::string faultText(const std::exception& fault) {
  // The library's own wording for bad_alloc is replaced by one fixed phrase.
  if (dynamic_cast<const std::bad_alloc*>(&fault) != nullptr)
    return "not enough memory";
  return nameOnOneLine(fault.what());
}

// The answer for one file, whatever it throws.
FileAnswer answerOrFault(std::string_view toolName, const AnswerFile& answer,
                         const std::string& path, bool amongOthers) {
  const std::string name = nameOnOneLine(path);
  std::string what;
  try {
    return answer(path, name, amongOthers);
  } catch (const std::exception& fault) {
    what = faultText(fault);
  } catch (...) {
    what = "an exception of no known kind";
  }
  // An empty out means the failed file adds nothing to standard output. Its status 3 still raises
  // the run's status.
  return {kStatusFault, "",
          std::string(toolName) + ": " + name + ": internal fault: " + what +
              "; no answer is shown.\n"};
}

int answerFiles(std::string_view toolName, const AnswerFile& answer,
                const std::vector<std::string>& files, std::ostream& out,
                std::ostream& err) {
  int status = kStatusAllGood;
  bool answered = false;
  for (const std::string& file : files) {
    const FileAnswer fileAnswer =
        answerOrFault(toolName, answer, file, files.size() > 1);
    if (!fileAnswer.out.empty()) {
      // The empty line goes only between two shown answers. With A answered, B giving only an
      // error line and C answered, the output is A, an empty line, then C.
      if (answered) out << '\n';
      out << fileAnswer.out << std::flush;
      answered = true;
    }
    err << fileAnswer.err << std::flush;
    // With statuses 1 and then 2, the run's status is 2.
    status = std::max(status, fileAnswer.status);
  }
  return status;
}

int runParsed(const Tool& tool, const std::vector<std::string>& arguments,
              std::ostream& out, std::ostream& err) {
  const CommandLine line =
      parseCommandLine(arguments, tool.options, tool.textOptions);
  // Misuse is checked first, so "--help --bogus" gets the reason and status 2, not the help.
  if (!line.misuse.empty()) {
    err << tool.name << ": " << line.misuse << '\n' << tool.usage << std::flush;
    return kStatusUnreadable;
  }
  // Help wins over version when both are given.
  if (line.help) {
    out << tool.help << std::flush;
    return kStatusAllGood;
  }
  if (line.version) {
    out << tool.name << ' ' << kVersion << '\n' << std::flush;
    return kStatusAllGood;
  }
  return tool.answer(line, out, err);
}

// Makes standard output and error write bytes as given: on Windows, no line
// feed turns into CR LF.
void useByteOutput() {
#ifdef _WIN32
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
}

}  // namespace

AnswerRun eachFileInTurn(std::string_view toolName, AnswerFile answer) {
  return [toolName, answer = std::move(answer)](
             const CommandLine& line, std::ostream& out, std::ostream& err) {
    const std::vector<std::string> cubeFile = {"cub0.txt"};
    return answerFiles(toolName, answer,
                       line.files.empty() ? cubeFile : line.files, out, err);
  };
}

int runTool(const Tool& tool, const std::vector<std::string>& arguments,
            std::ostream& out, std::ostream& err) {
  std::string what;
  try {
    return runParsed(tool, arguments, out, err);
  } catch (const std::exception& fault) {
    what = faultText(fault);
  } catch (...) {
    what = "an exception of no known kind";
  }
  err << tool.name << ": internal fault: " << what << '\n' << std::flush;
  return kStatusFault;
}

int toolMain(const Tool& tool, int argc, char** argv) {
  useByteOutput();
  std::vector<std::string> arguments;
  int status = kStatusFault;
  try {
    // With argc 0 nothing is skipped, and the argument list is empty.
    arguments.assign(argv + (argc > 0 ? 1 : 0), argv + argc);
    status = runTool(tool, arguments, std::cout, std::cerr);
  } catch (...) {
    // Only the arguments' copy can get here, for want of memory.
    std::cerr << tool.name << ": internal fault: not enough memory\n";
  }
  // The flush fails if any earlier write failed. The status then becomes at least 2, and a fault's
  // 3 stays 3.
  if (!std::cout.flush()) {
    std::cerr << tool.name << ": the answer could not be written\n";
    status = std::max(status, kStatusUnreadable);
  }
  return status;
}

}  // namespace vestrel::tools
