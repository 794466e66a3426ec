#pragma once
// Runs the real vestrel executable in a temporary folder.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vestrel::e2e {

struct RunOptions {
  // Another program to run in the workspace instead of the executable
  // under test, directly (no VESTREL_RUNNER), such as a build tool or a
  // second build of vestrel.
  std::optional<std::string> program;
  // Put on the command line after the executable (the program ignores them).
  std::vector<std::string> arguments;
  // Limits the child's address space (bytes), to make allocations fail.
  // Under QEMU's user-mode emulator this is the size of the emulated
  // program's whole address space (the emulator's option -R), which also
  // holds its stack and the room the emulator keeps for its heap.
  std::optional<unsigned long long> addressSpaceLimit;
  // Limits the size of any file the child writes (bytes). Writing past it
  // fails with an error instead of ending the child, as a full disk would.
  std::optional<unsigned long long> fileSizeLimit;
  // When the tests run as root, for whom file permissions do not hold, the
  // child runs as an ordinary user instead and the workspace is handed to
  // that user, so that permission bits mean what they say. No effect
  // otherwise.
  bool unprivileged = false;
  // A run still going after this is killed and reported as timed out.
  std::chrono::milliseconds timeout{std::chrono::seconds(120)};
  // Kill the child as soon as "outcub.txt" has grown to this many bytes:
  // the point where what the program writes before its search is in the
  // file, whatever the speed of the machine or of the build.
  std::optional<std::uintmax_t> killWhenReportHolds;
};

// Options with one setting made, the rest as by default.
RunOptions asUnprivilegedUser();
RunOptions withAddressSpaceLimit(unsigned long long bytes);
RunOptions withFileSizeLimit(unsigned long long bytes);

struct RunResult {
  int exitStatus = -1;  // -1 when the child did not exit normally
  int signal = 0;       // the signal that ended it, if any
  bool timedOut = false;
  bool killed = false;  // ended by one of the kill options
  // The child's largest resident set size. It counts from the fork, so it
  // is never below what the test process itself held then: tests that
  // measure it keep nothing large alive while they run the program.
  long peakMemoryKiB = 0;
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
  std::filesystem::path path(const std::string& name) const {
    return dir_ / name;
  }

  void writeFile(const std::string& name, const std::string& bytes) const;
  // The file's bytes, or nothing when it does not exist or cannot be read.
  std::optional<std::string> readFile(const std::string& name) const;

  // Things other than plain files standing under a name.
  void makeFolder(const std::string& name) const;
  void makeSymlink(const std::string& name,
                   const std::filesystem::path& target) const;
  void makeFifo(const std::string& name) const;
  void setPermissions(const std::string& name,
                      std::filesystem::perms perms) const;
  void setFolderPermissions(std::filesystem::perms perms) const;

  // Runs the executable under test (or options.program) with this folder as
  // its working directory.
  RunResult run(const RunOptions& options = {}) const;

 private:
  void handToUnprivilegedUser() const;

  std::filesystem::path dir_;
  std::filesystem::path consoleFile_;
};

// True when the executable runs directly on this machine rather than through
// VESTREL_RUNNER (such as Wine or an emulator): only then are the figures of
// the child process, such as its peak memory, the program's own.
bool runsNatively();

// True when the executable's system calls are this system's own: it runs
// directly, or through QEMU's user-mode emulator (a VESTREL_RUNNER named
// qemu-<machine>, such as qemu-i386), which translates the program's
// instructions and hands its system calls to this system unchanged. Faults
// that only this system can make (permissions, pipes, /dev/full, file-size
// and address-space limits, a kill at a chosen point) are tested only then;
// under Wine they are not.
bool callsThisSystem();

// How long a run may take before it is killed as timed out: the given time,
// times VESTREL_TIMEOUT_FACTOR from the environment when that is a whole
// number above 1. A runner whose every process start is slow, such as
// 32-bit Wine under emulation (some 45 s each), sets it.
std::chrono::milliseconds runTimeout(std::chrono::milliseconds given);

// True when this build (and so the executable beside it) carries a
// sanitizer, whose shadow memory rules out address-space limits and makes
// memory figures meaningless.
bool builtWithSanitizer();

// The folder of example cube files.
std::filesystem::path examplesDir();

// The bytes of a file; empty when it cannot be read.
std::string fileBytes(const std::filesystem::path& file);

}  // namespace vestrel::e2e
