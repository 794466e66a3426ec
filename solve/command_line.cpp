/*
 * Builds vestrel-solve as a tool from usage and help texts, two bounded integer options that write
 * into SolveSettings, and a per-file action. That action reads the file, answers it, and maps an
 * unreadable file or exhausted memory to a status with a line for standard error. runSolve gives
 * the tool settings that live for the run; builtOnFirstUse wraps one lazily built Solver that
 * every copy of the returned function shares.
 */
#include "solve/command_line.h"

#include <memory>
#include <new>
#include <string_view>
#include <utility>

#include "cubefile/cube_file.h"
#include "cubefile/cube_reader.h"
#include "solve/workers.h"
#include "tools/file_start.h"

namespace vestrel::solve {
namespace {

constexpr std::string_view kUsage =
    "usage: vestrel-solve [--help] [--version] [--max-turns N] [--threads N] "
    "[FILE...]\n";

constexpr std::string_view kHelp =
    "usage: vestrel-solve [--help] [--version] [--max-turns N] [--threads N] "
    "[FILE...]\n"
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
    "  --max-turns N  show no solution of more than N face turns, N from 0\n"
    "                 to 99 (default 20, enough for every real cube); also\n"
    "                 written --max-turns=N; more than 20 finds what 20 does\n"
    "  --threads N    search each cube with N threads, 1 to 256 (default:\n"
    "                 the machine's cores); the answer is the same for any N\n"
    "  --version      show the version of vestrel this solver belongs to\n"
    "\n"
    "Exit status, the highest of all files:\n"
    "  0  every cube solved, each solution checked\n"
    "  1  a cube is not real, or has no solution within --max-turns\n"
    "  2  a file cannot be read, the answer cannot be written, or the\n"
    "     command line is wrong\n"
    "  3  internal fault: no solution is shown for the file\n";

// The bounds the option rows enforce; they must match the ranges kHelp states.
constexpr int kLargestMaxTurns = 99;
constexpr int kMostThreads = 256;

// Reads the file as vestrel does; the failure message, if it could not.
std::optional<std::string> readCube(const std::string& path, CubeRead& cube) {
  ReadResult result{};
  tools::FileStart start;
  // On failure the reader's message is returned as is; on success the colour-word count and what
  // FileStart saw complete cube.
  if (auto failure = readNamedCubeFile(path, cube.record, result, &start))
    return failure;
  cube.colourWords = result.colourWords;
  cube.emptyFile = start.empty();
  cube.markedColourWord = start.markedColourWord();
  return std::nullopt;
}

Answer answerFile(const std::string& path, const std::string& name,
                  const SolveFunction& solve, int maxTurns) {
  CubeRead cube;
  // An unreadable file gets kStatusUnreadable and a line on standard error; answerCube is never
  // reached.
  if (const auto failure = readCube(path, cube)) {
    return {tools::kStatusUnreadable, "",
            "vestrel-solve: " + name + ": " + *failure + '\n'};
  }
  // With builtOnFirstUse's function, the solver is built inside answerCube's solve call, so
  // bad_alloc from its tables surfaces here and becomes a fault; other exceptions pass through.
  try {
    return answerCube(name, cube, solve, maxTurns);
  } catch (const std::bad_alloc&) {
    return {tools::kStatusFault, "",
            "vestrel-solve: " + name +
                ": internal fault: not enough memory for the solver's "
                "tables; no solution is shown.\n"};
  }
}

}  // namespace

tools::Tool solveTool(SolveSettings& settings, SolveFunction solve) {
  constexpr std::string_view kName = "vestrel-solve";
  // Each option row gives a name, the lowest and highest accepted values, and the int it sets.
  // --threads starts at 1, so the value 0 can only be SolveSettings' default.
  return {kName,
          kUsage,
          kHelp,
          {{"--max-turns", 0, kLargestMaxTurns, &settings.maxTurns},
           {"--threads", 1, kMostThreads, &settings.threads}},
          {},
          tools::eachFileInTurn(kName, [&settings, solve = std::move(solve)](
                                           const std::string& path,
                                           const std::string& name, bool) {
            return answerFile(path, name, solve, settings.maxTurns);
          })};
}

int runSolve(const std::vector<std::string>& arguments, std::ostream& out,
             std::ostream& err, const SolveFunction& solve) {
  SolveSettings settings;
  return tools::runTool(solveTool(settings, solve), arguments, out, err);
}

SolveFunction builtOnFirstUse(const SolveSettings& settings) {
  // The Solver sits behind a shared pointer, so every copy of the returned function sees one
  // Solver. The first call builds it, with 8 threads when settings.threads is 8, and later calls
  // reuse it.
  auto solver = std::make_shared<std::unique_ptr<Solver>>();
  return [solver, &settings](const PieceArrangement& arrangement,
                             int maxTurns) {
    // threads is read only at this first call; 0 asks Workers for the machine's count.
    if (!*solver) {
      *solver = std::make_unique<Solver>(
          settings.threads > 0 ? settings.threads : Workers::machineThreads());
    }
    return (*solver)->solve(arrangement, maxTurns);
  };
}

}  // namespace vestrel::solve
