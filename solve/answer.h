#pragma once
// vestrel-solve's answer for one cube file, a few lines of plain text:
//
//   NAME: a real cube, solved in 18 face turns.
//   Face turns (18): D2 R' F U2 ...
//   Nine moves (26), one per quarter turn, on the next line:
//   Y2 Y2 X2 Z2 ...
//   Checked: these 26 moves, made on the cube as read with vestrel's own
//   move code, leave every face one colour.
//
// (the last sentence is one line). The fourth line holds nothing but the
// nine-move sequence, so that a script can take it as it is. Every solution
// is replayed with applyMove on the cube as read before any line of it is
// written; one that fails is never shown.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cube/cube_analysis.h"
#include "cube/cube_state.h"
#include "solve/solver.h"

namespace vestrel::solve {

// Exit statuses of vestrel-solve; with several files, the highest wins.
inline constexpr int kStatusSolved = 0;      // a solution, checked
inline constexpr int kStatusNoSolution = 1;  // not a real cube, or none found
inline constexpr int kStatusUnreadable = 2;  // a file not read, or misuse
inline constexpr int kStatusFault = 3;       // the solver failed its promise

// What answers a position: Solver::solve, or a stand-in in tests.
using SolveFunction = std::function<std::optional<std::vector<FaceTurn>>(
    const PieceArrangement& arrangement, int maxTurns)>;

// A cube file as vestrel reads it: the stickers past colourWords are 0.
struct CubeRead {
  CubeState record{};
  int colourWords = 0;
};

struct Answer {
  int status = kStatusSolved;
  std::string out;  // the lines for standard output
  std::string err;  // one line for standard error, on an internal fault
};

// The answer for the cube read from the file shown as name.
Answer answerCube(const std::string& name, const CubeRead& cube,
                  const SolveFunction& solve, int maxTurns);

}  // namespace vestrel::solve
