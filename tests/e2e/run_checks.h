#pragma once
// The checks every end-to-end run shares: exit status, the whole report,
// silence on the console and an untouched cube file.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "support/program_run.h"

namespace vestrel::e2e {

struct Expectation {
  Expectation(int status, std::optional<std::string> bytes,
              std::vector<std::string> keptNames = {})
      : exitStatus(status),
        report(std::move(bytes)),
        kept(std::move(keptNames)) {}

  int exitStatus = 0;
  // The report's bytes; nothing when the test checks the report itself.
  std::optional<std::string> report;
  // Names in the workspace whose entries the run must leave as they were:
  // what stands there (or that nothing does), its bytes, rights and, for a
  // link, where it points.
  std::vector<std::string> kept;
};

// Runs the program in workspace and checks, besides the expectation, that
// it ended by itself, wrote nothing to the console (when it runs natively:
// a runner such as Wine writes notes of its own) and left "cub0.txt" as it
// was, except that a missing one must now exist and be empty.
RunResult runAndCheck(const Workspace& workspace, const Expectation& expected,
                      const RunOptions& options = {});

// A run whose files are not as they should be: one row of the fault tables
// of "cub0.txt" (cube_file_fault_test.cpp) and "outcub.txt"
// (report_fault_test.cpp), which share the test FileFault.EndsAsItMust.
struct FileFaultCase {
  const char* name;
  // Why the case runs only natively (a fault that a runner such as Wine
  // cannot show); nullptr when it runs everywhere.
  const char* nativeOnly;
  // Puts the files the case needs in the workspace (nothing, for a missing
  // cube file).
  std::function<void(const Workspace&)> make;
  Expectation expected;
  RunOptions options;
};

void PrintTo(const FileFaultCase& c, std::ostream* out);

class FileFault : public ::testing::TestWithParam<FileFaultCase> {};

}  // namespace vestrel::e2e
