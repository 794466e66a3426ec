#include "solve/command_line.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <new>
#include <optional>
#include <string_view>

#include "cubefile/cube_file.h"
#include "cubefile/cube_reader.h"
#include "vestrel_version.h"

namespace vestrel::solve {
namespace {

constexpr std::string_view kUsage =
    "usage: vestrel-solve [--help] [--version] [--max-turns N] [FILE...]\n";

constexpr std::string_view kHelp =
    "usage: vestrel-solve [--help] [--version] [--max-turns N] [FILE...]\n"
    "\n"
    "Solves the cube in each FILE (cub0.txt in the working folder when no\n"
    "FILE is given), read exactly as vestrel reads it, and shows the\n"
    "solution as face turns (U D F B L R: Top, Bottom, Front, Back, Left,\n"
    "Right, each a quarter turn clockwise as seen looking at that face; '\n"
    "for a counter turn, 2 for a half turn) and as vestrel's nine moves, one\n"
    "per quarter turn, alone on the line after \"Nine moves\". Each solution\n"
    "is replayed with vestrel's own move code on the cube as read before it\n"
    "is shown. A file that is not a real cube gets its verdict and no\n"
    "solution: vestrel-check FILE says what is wrong. Writes no file.\n"
    "\n"
    "  --max-turns N  stop at the first solution of at most N face turns,\n"
    "                 N from 0 to 99 (default 20, enough for every real "
    "cube)\n"
    "  --version      show the version of vestrel this solver belongs to\n"
    "\n"
    "Exit status, the highest of all files:\n"
    "  0  every cube solved, each solution checked\n"
    "  1  a cube is not real, or has no solution within --max-turns\n"
    "  2  a file cannot be read, or the command line is wrong\n"
    "  3  internal fault: a solution failed its check and was not shown\n";

constexpr int kLargestMaxTurns = 99;

std::optional<int> turnLimit(std::string_view text) {
  int value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0 ||
      value > kLargestMaxTurns) {
    return std::nullopt;
  }
  return value;
}

struct Request {
  bool help = false;
  bool version = false;
  bool misuse = false;
  int maxTurns = kMaxFaceTurns;
  std::vector<std::string> files;
};

Request parse(const std::vector<std::string>& arguments) {
  Request request;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool option =
        !optionsEnded && argument.size() > 1 && argument[0] == '-';
    if (!option) {
      request.files.push_back(argument);
    } else if (argument == "--") {
      optionsEnded = true;
    } else if (argument == "--help") {
      request.help = true;
    } else if (argument == "--version") {
      request.version = true;
    } else if (argument == "--max-turns" ||
               argument.starts_with("--max-turns=")) {
      std::optional<std::string_view> value;
      if (argument.size() > 11) {
        value = std::string_view(argument).substr(12);
      } else if (i + 1 < arguments.size()) {
        value = arguments[++i];
      }
      const auto limit = value ? turnLimit(*value) : std::nullopt;
      if (limit) {
        request.maxTurns = *limit;
      } else {
        request.misuse = true;
      }
    } else {
      request.misuse = true;
    }
  }
  if (request.files.empty()) request.files.emplace_back("cub0.txt");
  return request;
}

// Reads the file as vestrel does; the failure message, if it could not.
std::optional<std::string> readCube(const std::string& path, CubeRead& cube) {
  ReadResult result{};
  if (auto failure = readNamedCubeFile(path, cube.record, result))
    return failure;
  cube.colourWords = result.colourWords;
  return std::nullopt;
}

}  // namespace

int runSolve(const std::vector<std::string>& arguments, std::ostream& out,
             std::ostream& err, const SolveFunction& solve) {
  const Request request = parse(arguments);
  if (request.misuse) {
    err << kUsage << std::flush;
    return kStatusUnreadable;
  }
  if (request.help) {
    out << kHelp << std::flush;
    return kStatusSolved;
  }
  if (request.version) {
    out << "vestrel-solve " << kVersion << '\n' << std::flush;
    return kStatusSolved;
  }
  int status = kStatusSolved;
  bool answered = false;
  for (const std::string& file : request.files) {
    const std::string name = nameOnOneLine(file);
    CubeRead cube;
    Answer answer;
    if (const auto failure = readCube(file, cube)) {
      answer = {kStatusUnreadable, "",
                "vestrel-solve: " + name + ": " + *failure + '\n'};
    } else {
      try {
        answer = answerCube(name, cube, solve, request.maxTurns);
      } catch (const std::bad_alloc&) {
        answer = {kStatusFault, "",
                  "vestrel-solve: " + name +
                      ": internal fault: not enough memory for the solver's "
                      "tables; no solution is shown.\n"};
      }
    }
    if (!answer.out.empty()) {
      if (answered) out << '\n';
      out << answer.out << std::flush;
      answered = true;
    }
    err << answer.err << std::flush;
    status = std::max(status, answer.status);
  }
  return status;
}

SolveFunction builtOnFirstUse() {
  auto solver = std::make_shared<std::unique_ptr<Solver>>();
  return [solver](const PieceArrangement& arrangement, int maxTurns) {
    if (!*solver) *solver = std::make_unique<Solver>();
    return (*solver)->solve(arrangement, maxTurns);
  };
}

}  // namespace vestrel::solve
