#pragma once
// Runs the real vestrel executable in a temporary folder.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace vestrel::e2e {

struct RunOptions {
  // Limits the child's address space (bytes), to make allocations fail.
  std::optional<unsigned long long> addressSpaceLimit;
  // A run still going after this is killed and reported as timed out.
  std::chrono::milliseconds timeout{std::chrono::seconds(120)};
  // Kill the child this long after its start (an interrupted run).
  std::optional<std::chrono::milliseconds> killAfter;
};

struct RunResult {
  int exitStatus = -1;       // -1 when the child did not exit normally
  int signal = 0;            // the signal that ended it, if any
  bool timedOut = false;
  std::string consoleOutput;  // everything written to stdout and stderr
};

// A fresh folder, removed with everything in it when the workspace ends.
class Workspace {
 public:
  Workspace();
  ~Workspace();
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  const std::filesystem::path& dir() const { return dir_; }
  std::filesystem::path path(const std::string& name) const { return dir_ / name; }

  void writeFile(const std::string& name, const std::string& bytes) const;
  // The file's bytes, or nothing when it does not exist or cannot be read.
  std::optional<std::string> readFile(const std::string& name) const;

  // Runs the executable with this folder as its working directory.
  RunResult run(const RunOptions& options = {}) const;

 private:
  std::filesystem::path dir_;
  std::filesystem::path consoleFile_;
};

// The executable under test: VESTREL_EXE from the environment, else the one
// this build made.
std::string executablePath();

// True when the executable runs directly on this machine rather than through
// VESTREL_RUNNER (such as Wine); faults that only this system can make
// (permissions, /dev/full, address-space limits) are tested only then.
bool runsNatively();

// True when the tests run as root, for whom file permissions do not hold.
bool runningAsRoot();

// The folder of example cube files.
std::filesystem::path examplesDir();

}  // namespace vestrel::e2e
