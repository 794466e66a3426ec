#pragma once
// Runs the real vestrel-solve in a folder and keeps what it wrote to
// standard output and standard error apart.
//
// VESTREL_SOLVE_EXE names another build of the solver (such as the Windows
// one) and VESTREL_RUNNER a command put in front of it (such as "wine"). A
// runner without VESTREL_SOLVE_EXE is meant for another program: the
// solver's end-to-end tests then skip themselves.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vestrel::solve::e2e {

struct SolveOptions {
  std::vector<std::string> arguments;
  std::chrono::seconds timeout{120};
};

struct SolveResult {
  int exitStatus = -1;  // -1 when the solver did not exit normally
  bool timedOut = false;
  std::string out;
  std::string err;
  long peakMemoryKiB = 0;
};

// Runs the solver with dir as its working folder; standard input is empty.
SolveResult runSolver(const std::filesystem::path& dir,
                      const SolveOptions& options = {});

// Why the solver's end-to-end tests cannot run here, if they cannot.
std::optional<std::string> solverUnavailable();

// The executable under test.
std::string solverPath();

// True when the solver runs directly on this machine, not through a runner.
bool solverRunsNatively();

// The folder of case folders, tests/cases/solve.
std::filesystem::path solveCasesDir();

std::string readBytes(const std::filesystem::path& file);

}  // namespace vestrel::solve::e2e
