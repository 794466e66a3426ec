#include "support/program_run.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace vestrel::e2e {
namespace fs = std::filesystem;

namespace {

// The ordinary user that unprivileged runs take on ("nobody" on most
// systems; it need not have an entry of its own).
constexpr uid_t kUnprivilegedUser = 65534;
constexpr gid_t kUnprivilegedGroup = 65534;

fs::path makeTempDir(const char* stem) {
  std::string pattern = (fs::temp_directory_path() / stem).string() + "XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot create a temporary folder");
  }
  return pattern;
}

std::vector<std::string> splitWords(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The executable under test: VESTREL_EXE from the environment, else the one
// this build made.
std::string executablePath() {
  const char* value = std::getenv("VESTREL_EXE");
  if (value != nullptr && *value != '\0') return fs::absolute(value).string();
  return VESTREL_DEFAULT_EXE;
}

// True when the tests run as root, for whom file permissions do not hold.
bool runningAsRoot() { return geteuid() == 0; }

// Where the unprivileged user runs the executable from: a copy beside the
// workspace, since the build folder may lie where only root may look, such
// as a checkout under /root.
fs::path programCopyBeside(const fs::path& dir) {
  return dir.string() + ".program";
}

std::string copyProgramForUnprivilegedUser(const fs::path& dir) {
  const fs::path copy = programCopyBeside(dir);
  fs::copy_file(executablePath(), copy, fs::copy_options::overwrite_existing);
  fs::permissions(copy, fs::perms::owner_all | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read |
                            fs::perms::others_exec);
  return copy.string();
}

std::string runner() {
  const char* value = std::getenv("VESTREL_RUNNER");
  return value == nullptr ? std::string() : std::string(value);
}

// QEMU's user-mode emulators are named after the machine they emulate:
// qemu-i386, qemu-arm, ...
bool runnerIsUserModeEmulator() {
  const std::vector<std::string> words = splitWords(runner());
  return !words.empty() &&
         fs::path(words.front()).filename().string().starts_with("qemu-");
}

// Restores write rights everywhere below dir, so that a test that took them
// away still leaves nothing behind.
void makeRemovable(const fs::path& dir) {
  std::error_code error;
  fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, error);
  for (auto it = fs::recursive_directory_iterator(dir, error);
       it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (it->is_directory(error) && !it->is_symlink(error)) {
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add,
                      error);
    }
  }
}

// The size of "outcub.txt" in dir so far; 0 while there is none.
std::uintmax_t reportSize(const fs::path& dir) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(dir / "outcub.txt", error);
  return error ? 0 : size;
}

void applyLimit(int resource, unsigned long long bytes) {
  // rlim_t has 32 bits in a 32-bit build: a larger limit is no limit there.
  const rlim_t value =
      bytes < RLIM_INFINITY ? static_cast<rlim_t>(bytes) : RLIM_INFINITY;
  const rlimit limit{value, value};
  setrlimit(resource, &limit);
}

// Runs in the child between fork and exec: only calls that are safe there.
[[noreturn]] void execChild(const fs::path& dir, const fs::path& consoleFile,
                            const RunOptions& options, bool dropPrivileges,
                            char* const* argv) {
  const int console =
      open(consoleFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int nothing = open("/dev/null", O_RDONLY);
  if (console < 0 || nothing < 0 || chdir(dir.c_str()) != 0) _exit(126);
  dup2(nothing, 0);
  dup2(console, 1);
  dup2(console, 2);
  if (options.addressSpaceLimit)
    applyLimit(RLIMIT_AS, *options.addressSpaceLimit);
  if (options.fileSizeLimit) {
    // An ignored SIGXFSZ stays ignored across exec, so a write past the
    // limit fails with EFBIG instead of ending the child.
    signal(SIGXFSZ, SIG_IGN);
    applyLimit(RLIMIT_FSIZE, *options.fileSizeLimit);
  }
  if (dropPrivileges &&
      (setgroups(0, nullptr) != 0 || setgid(kUnprivilegedGroup) != 0 ||
       setuid(kUnprivilegedUser) != 0)) {
    _exit(125);
  }
  execvp(argv[0], argv);
  _exit(127);
}

}  // namespace

RunOptions asUnprivilegedUser() {
  RunOptions options;
  options.unprivileged = true;
  return options;
}

RunOptions withAddressSpaceLimit(unsigned long long bytes) {
  RunOptions options;
  options.addressSpaceLimit = bytes;
  return options;
}

RunOptions withFileSizeLimit(unsigned long long bytes) {
  RunOptions options;
  options.fileSizeLimit = bytes;
  return options;
}

Workspace::Workspace()
    : dir_(makeTempDir("vestrel-e2e-")),
      consoleFile_(dir_.string() + ".console") {}

Workspace::~Workspace() {
  std::error_code error;
  makeRemovable(dir_);
  fs::remove_all(dir_, error);
  fs::remove(consoleFile_, error);
  fs::remove(programCopyBeside(dir_), error);
}

void Workspace::writeFile(const std::string& name,
                          const std::string& bytes) const {
  std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + name);
}

std::optional<std::string> Workspace::readFile(const std::string& name) const {
  std::error_code error;
  if (!fs::is_regular_file(dir_ / name, error)) return std::nullopt;
  std::ifstream in(dir_ / name, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

RunResult Workspace::run(const RunOptions& options) const {
  const bool dropPrivileges = options.unprivileged && runningAsRoot();
  std::vector<std::string> command;
  RunOptions childOptions = options;
  if (options.program) {
    command.push_back(*options.program);
  } else {
    command = splitWords(runner());
    if (options.addressSpaceLimit && runnerIsUserModeEmulator()) {
      // The emulator reserves the program's whole address space up front, 4
      // GiB for a 32-bit one, and ignores the limits the program sets
      // itself: an address-space limit on the emulator's process would only
      // stop the emulator from starting. Its option -R makes the program's
      // address space that size instead.
      command.insert(command.begin() + 1,
                     {"-R", std::to_string(*options.addressSpaceLimit)});
      childOptions.addressSpaceLimit.reset();
    }
    command.push_back(dropPrivileges ? copyProgramForUnprivilegedUser(dir_)
                                     : executablePath());
  }
  command.insert(command.end(), options.arguments.begin(),
                 options.arguments.end());
  std::vector<char*> argv;
  for (std::string& word : command) argv.push_back(word.data());
  argv.push_back(nullptr);

  if (dropPrivileges) handToUnprivilegedUser();

  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0)
    execChild(dir_, consoleFile_, childOptions, dropPrivileges, argv.data());

  RunResult result;
  const auto start = std::chrono::steady_clock::now();
  int status = 0;
  rusage usage{};
  for (;;) {
    const pid_t done = wait4(child, &status, WNOHANG, &usage);
    if (done == child) break;
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const bool interrupt = options.killWhenReportHolds &&
                           reportSize(dir_) >= *options.killWhenReportHolds;
    if (interrupt || elapsed >= runTimeout(options.timeout)) {
      result.timedOut = !interrupt;
      result.killed = interrupt;
      kill(child, SIGKILL);
      wait4(child, &status, 0, &usage);
      break;
    }
    // Watching the report needs a short look-out: the search that follows
    // the write lasts some tens of milliseconds.
    std::this_thread::sleep_for(options.killWhenReportHolds
                                    ? std::chrono::microseconds(100)
                                    : std::chrono::microseconds(2000));
  }
  if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);
  result.peakMemoryKiB = usage.ru_maxrss;

  std::ifstream console(consoleFile_, std::ios::binary);
  std::ostringstream text;
  text << console.rdbuf();
  result.consoleOutput = text.str();
  return result;
}

void Workspace::makeFolder(const std::string& name) const {
  fs::create_directory(dir_ / name);
}

void Workspace::makeSymlink(const std::string& name,
                            const fs::path& target) const {
  fs::create_symlink(target, dir_ / name);
}

void Workspace::makeFifo(const std::string& name) const {
  if (mkfifo((dir_ / name).c_str(), 0644) != 0) {
    throw std::runtime_error("cannot make the pipe " + name);
  }
}

void Workspace::setPermissions(const std::string& name, fs::perms perms) const {
  fs::permissions(dir_ / name, perms);
}

void Workspace::setFolderPermissions(fs::perms perms) const {
  fs::permissions(dir_, perms);
}

// Makes the unprivileged user the owner of the folder and of everything in
// it, so that the owner's permission bits are the ones that count.
void Workspace::handToUnprivilegedUser() const {
  if (lchown(dir_.c_str(), kUnprivilegedUser, kUnprivilegedGroup) != 0) {
    throw std::runtime_error("cannot hand the workspace over");
  }
  for (const fs::directory_entry& entry :
       fs::recursive_directory_iterator(dir_)) {
    if (lchown(entry.path().c_str(), kUnprivilegedUser, kUnprivilegedGroup) !=
        0) {
      throw std::runtime_error("cannot hand over " + entry.path().string());
    }
  }
}

bool runsNatively() { return runner().empty(); }

bool callsThisSystem() { return runsNatively() || runnerIsUserModeEmulator(); }

bool builtWithSanitizer() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || \
    __has_feature(memory_sanitizer)
  return true;
#else
  return false;
#endif
#else
  return false;
#endif
}

std::chrono::milliseconds runTimeout(std::chrono::milliseconds given) {
  const char* value = std::getenv("VESTREL_TIMEOUT_FACTOR");
  const long factor = value == nullptr ? 1 : std::strtol(value, nullptr, 10);
  return factor > 1 ? given * factor : given;
}

fs::path examplesDir() { return VESTREL_EXAMPLES_DIR; }

std::string fileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

}  // namespace vestrel::e2e
