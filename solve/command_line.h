#pragma once
// vestrel-solve's command line (the plumbing is tools/tool_run.h's):
//
//   vestrel-solve                    solves the cube in cub0.txt
//   vestrel-solve FILE...            solves each file in turn
//   vestrel-solve --max-turns N ...  shows no solution of more than N face
//                                    turns (default 20; also --max-turns=N)
//   vestrel-solve --threads N ...    searches each cube with N threads
//                                    (default: the machine's cores)
//   vestrel-solve --help             prints the usage and the exit statuses
//   vestrel-solve --version          prints "vestrel-solve <version>"
//
// The answers go to out, an empty line between two; a file that cannot be
// read, an internal fault, or a command line that is wrong gets its line on
// err. Nothing else is written: the solver never creates or changes a file.

#include <ostream>
#include <string>
#include <vector>

#include "solve/answer.h"
#include "tools/tool_run.h"

namespace vestrel::solve {

// What the options set. A new option is a member here and a row in
// solveTool's table (tools/command_line.h says how).
struct SolveSettings {
  int maxTurns = kMaxFaceTurns;
  int threads = 0;  // 0: as many as the machine runs at once
};

// vestrel-solve as a tool: its options set settings, which must outlive the
// tool, and each real cube is answered by solve.
tools::Tool solveTool(SolveSettings& settings, SolveFunction solve);

// Runs vestrel-solve on the arguments after the program name and returns
// the exit status, the highest of all files. The files are answered one at
// a time, each with all the threads, and each file's answer is flushed
// before the next file is read.
int runSolve(const std::vector<std::string>& arguments, std::ostream& out,
             std::ostream& err, const SolveFunction& solve);

// Solver::solve on one solver of the settings' threads, built when the
// first real cube needs it (after the command line set them), so that files
// without one, --help and --version cost no table set-up and no thread. The
// settings must outlive the function.
SolveFunction builtOnFirstUse(const SolveSettings& settings);

}  // namespace vestrel::solve
