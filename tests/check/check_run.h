#pragma once
// Runs the real vestrel-check in a folder and keeps what it wrote to
// standard output and standard error apart.
//
// VESTREL_CHECK_EXE names another build of the checker (such as the Windows
// one) and VESTREL_RUNNER a command put in front of it (such as "wine"). A
// runner without VESTREL_CHECK_EXE is meant for vestrel alone: the checker's
// end-to-end tests then skip themselves.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/program_run.h"

namespace vestrel::check::e2e {

// A fresh folder for one run, the same one the end-to-end tests of vestrel
// use.
using CheckFolder = vestrel::e2e::Workspace;

struct CheckOptions {
  std::vector<std::string> arguments;
  // Set in the checker's environment, which never holds NO_COLOR otherwise.
  std::vector<std::pair<std::string, std::string>> environment;
  std::chrono::seconds timeout{60};
};

struct CheckResult {
  int exitStatus = -1;  // -1 when the checker did not exit normally
  bool timedOut = false;
  std::string out;
  std::string err;
  long peakMemoryKiB = 0;
};

// Runs the checker with dir as its working folder; standard input is empty.
CheckResult runChecker(const std::filesystem::path& dir,
                       const CheckOptions& options = {});

// Why the checker's end-to-end tests cannot run here, if they cannot.
std::optional<std::string> checkerUnavailable();

// True when the checker runs directly on this machine, not through a runner.
bool checkerRunsNatively();

// The executable under test.
std::string checkerPath();

// The folder of case folders, tests/cases/check.
std::filesystem::path checkCasesDir();

std::string readBytes(const std::filesystem::path& file);

}  // namespace vestrel::check::e2e
