#pragma once
// Runs the real programs, vestrel, vestrel-check, vestrel-solve and
// vestrel-scan, in a temporary folder: the one runner of every tool's
// end-to-end tests and of the program fuzzer.
//
// The environment points the tests at other builds of the programs:
// VESTREL_EXE, VESTREL_CHECK_EXE, VESTREL_SOLVE_EXE and VESTREL_SCAN_EXE
// name the executables
// (such as the Windows ones), VESTREL_RUNNER a command put in front of each
// (such as Wine or qemu-i386), and VESTREL_TIMEOUT_FACTOR stretches every
// timeout. A runner without a companion tool's own variable is meant for
// vestrel alone: that tool's tests then skip themselves (toolUnavailable).

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "support/case_folders.h"

namespace vestrel::e2e {

// The programs under test.
enum class Tool { kVestrel, kCheck, kSolve, kScan };

// Where the child's standard output and standard error go.
enum class Console {
  // Each to a file of its own, read back into RunResult::out and ::err.
  kFiles,
  // A real terminal: a tmux pane of 120 x 50 whose screen, with its colour
  // codes, is read back into RunResult::out once the program has ended.
  kTerminal,
  // The same terminal, but standard output reaches it through a pipe (the
  // program writes to `cat`, which writes to the terminal).
  kPipeToTerminal,
};

struct RunOptions {
  Tool tool = Tool::kVestrel;
  // Another program to run in the workspace instead of a tool, directly
  // (no VESTREL_RUNNER), such as a probe the build made.
  std::optional<std::string> program;
  // Put on the command line after the executable.
  std::vector<std::string> arguments;
  // Set in the child's environment. The child never inherits NO_COLOR from
  // the tests, so that the environment the tests run in cannot change what
  // a tool prints.
  std::vector<std::pair<std::string, std::string>> environment;
  Console console = Console::kFiles;
  // Limits the child's address space (bytes), to make allocations fail.
  // Under QEMU's user-mode emulator this is the size of the emulated
  // program's whole address space (the emulator's option -R), which also
  // holds its stack and the room the emulator keeps for its heap.
  std::optional<unsigned long long> addressSpaceLimit;
  // Limits the size of any file the child writes (bytes). Writing past it
  // fails with an error instead of ending the child, as a full disk would.
  std::optional<unsigned long long> fileSizeLimit;
  // When the tests run as root, for whom file permissions do not hold, the
  // child runs as an ordinary user instead, from a copy of the executable
  // that user may run, and the workspace is handed to that user, so that
  // permission bits mean what they say. No effect otherwise.
  bool unprivileged = false;
  // A run still going after this (times VESTREL_TIMEOUT_FACTOR) is killed
  // and reported as timed out.
  std::chrono::milliseconds timeout{std::chrono::seconds(120)};
  // Kill the child as soon as "outcub.txt" has grown to this many bytes:
  // the point where what the program writes before its search is in the
  // file, whatever the speed of the machine or of the build.
  std::optional<std::uintmax_t> killWhenReportHolds;
};

// Options for a tool with these arguments, the rest as by default.
RunOptions optionsFor(Tool tool, std::vector<std::string> arguments = {});
// Options for vestrel with one setting made, the rest as by default.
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
  std::string out;  // standard output; in a terminal, the screen
  std::string err;  // standard error; in a terminal, empty
};

// What stands under a name, as far as a run could change it: the kind of
// entry, its rights, and a plain file's size and a digest of its bytes (so
// that files of 100 MB cost no memory), or where a link points.
struct EntrySnapshot {
  std::filesystem::file_type type = std::filesystem::file_type::none;
  std::uintmax_t size = 0;
  std::uint64_t digest = 0;
  std::filesystem::path linkTarget;
  std::filesystem::perms perms = std::filesystem::perms::unknown;

  friend bool operator==(const EntrySnapshot&, const EntrySnapshot&) = default;
};
std::ostream& operator<<(std::ostream& out, const EntrySnapshot& snapshot);

// Never opens anything but a plain file: reading a pipe would block.
EntrySnapshot snapshotOf(const std::filesystem::path& path);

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

  // Every entry of the folder, by name.
  std::map<std::string, EntrySnapshot> snapshot() const;

  // Runs the tool (or options.program) with this folder as its working
  // directory; standard input is empty.
  RunResult run(const RunOptions& options = {}) const;

 private:
  void handToUnprivilegedUser() const;
  RunResult runInTerminal(const RunOptions& options,
                          const std::vector<std::string>& command) const;

  std::filesystem::path dir_;
};

// The executable under test: VESTREL_EXE, VESTREL_CHECK_EXE,
// VESTREL_SOLVE_EXE or VESTREL_SCAN_EXE from the environment, else the one
// this build made.
std::string toolPath(Tool tool);

// Why a tool's end-to-end tests cannot run here, if they cannot: a runner
// is set without the tool's own executable.
std::optional<std::string> toolUnavailable(Tool tool);

// True when the executables run directly on this machine rather than
// through VESTREL_RUNNER (such as Wine or an emulator): only then are the
// figures of the child process, such as its peak memory, the program's own.
bool runsNatively();

// True when the executable's system calls are this system's own: it runs
// directly, or through QEMU's user-mode emulator (a VESTREL_RUNNER named
// qemu-<machine>, such as qemu-i386), which translates the program's
// instructions and hands its system calls to this system unchanged. Faults
// that only this system can make (permissions, pipes, /dev/full, file-size
// and address-space limits, a kill at a chosen point) are tested only then;
// under Wine they are not.
bool callsThisSystem();

// True when tmux, which Console::kTerminal needs, is installed.
bool terminalAvailable();

// How long a run may take before it is killed as timed out: the given time,
// times VESTREL_TIMEOUT_FACTOR from the environment when that is a whole
// number above 1. A runner whose every process start is slow, such as
// 32-bit Wine under emulation (some 45 s each), sets it.
std::chrono::milliseconds runTimeout(std::chrono::milliseconds given);

// True when this build (and so the executable beside it) carries a
// sanitizer, whose shadow memory rules out address-space limits and makes
// memory figures meaningless.
bool builtWithSanitizer();

}  // namespace vestrel::e2e
