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
#include "tools/exit_status.h"
#include "tools/tool_run.h"

namespace vestrel::solve {

// What answers a position: Solver::solve, or a stand-in in tests.
using SolveFunction = std::function<std::optional<std::vector<FaceTurn>>(
    const PieceArrangement& arrangement, int maxTurns)>;

// A cube file as vestrel reads it: the stickers past colourWords are 0.
struct CubeRead {
  CubeState record{};
  int colourWords = 0;
  // What the file's start tells (tools/file_start.h).
  bool emptyFile = false;
  bool markedColourWord = false;
};

// The status (tools/exit_status.h: kStatusAllGood for a solution, checked;
// kStatusFindings for none; kStatusFault when the solver broke its promise),
// the lines for standard output, and one line for standard error on a fault.
using Answer = tools::FileAnswer;

// The answer for the cube read from the file shown as name.
Answer answerCube(const std::string& name, const CubeRead& cube,
                  const SolveFunction& solve, int maxTurns);

}  // namespace vestrel::solve
