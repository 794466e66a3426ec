#include "support/program_run.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "support/plain_words.h"

extern char** environ;

namespace vestrel::e2e {
namespace fs = std::filesystem;

namespace {

// The ordinary user that unprivileged runs take on ("nobody" on most
// systems; it need not have an entry of its own).
constexpr uid_t kUnprivilegedUser = 65534;
constexpr gid_t kUnprivilegedGroup = 65534;

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

// The environment variable that names another build of the tool.
const char* exeVariable(Tool tool) {
  switch (tool) {
    case Tool::kVestrel: return "VESTREL_EXE";
    case Tool::kCheck: return "VESTREL_CHECK_EXE";
    case Tool::kSolve: return "VESTREL_SOLVE_EXE";
    case Tool::kScan: return "VESTREL_SCAN_EXE";
  }
  return "VESTREL_EXE";
}

// The executable this build made.
const char* builtExe(Tool tool) {
  switch (tool) {
    case Tool::kVestrel: return VESTREL_DEFAULT_EXE;
    case Tool::kCheck: return VESTREL_CHECK_DEFAULT_EXE;
    case Tool::kSolve: return VESTREL_SOLVE_DEFAULT_EXE;
    case Tool::kScan: return VESTREL_SCAN_DEFAULT_EXE;
  }
  return VESTREL_DEFAULT_EXE;
}

// VESTREL_RUNNER split into its words.
std::vector<std::string> runnerWords() {
  std::vector<std::string> words;
  for (const model::PlainWord& word :
       model::plainWords(variable("VESTREL_RUNNER")))
    words.push_back(word.text);
  return words;
}

// QEMU's user-mode emulators are named after the machine they emulate:
// qemu-i386, qemu-arm, ...
bool runnerIsUserModeEmulator() {
  const std::vector<std::string> words = runnerWords();
  return !words.empty() &&
         fs::path(words.front()).filename().string().starts_with("qemu-");
}

fs::path makeTempDir(const char* stem) {
  std::string pattern = (fs::temp_directory_path() / stem).string() + "XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot create a temporary folder");
  }
  return pattern;
}

// Files beside the workspace, so that they never show among its entries:
// the child's standard output and error, the copy of the executable that an
// unprivileged user runs (the build folder may lie where only root may
// look, such as a checkout under /root), the exit status of a run in a
// terminal.
fs::path besideDir(const fs::path& dir, const char* suffix) {
  return dir.string() + suffix;
}
constexpr const char* kBeside[] = {".out", ".err", ".program", ".status"};

// True when the tests run as root, for whom file permissions do not hold.
bool runningAsRoot() { return geteuid() == 0; }

std::string copyProgramForUnprivilegedUser(const fs::path& dir, Tool tool) {
  const fs::path copy = besideDir(dir, ".program");
  fs::copy_file(toolPath(tool), copy, fs::copy_options::overwrite_existing);
  fs::permissions(copy, fs::perms::owner_all | fs::perms::group_read |
                            fs::perms::group_exec | fs::perms::others_read |
                            fs::perms::others_exec);
  return copy.string();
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

// The tests' environment without NO_COLOR, then the options' settings.
std::vector<std::string> childEnvironment(const RunOptions& options) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (std::strncmp(*entry, "NO_COLOR=", 9) != 0) entries.emplace_back(*entry);
  }
  for (const auto& [name, value] : options.environment)
    entries.push_back(name + '=' + value);
  return entries;
}

std::vector<char*> pointersTo(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

void applyLimit(int resource, unsigned long long bytes) {
  // rlim_t has 32 bits in a 32-bit build: a larger limit is no limit there.
  const rlim_t value =
      bytes < RLIM_INFINITY ? static_cast<rlim_t>(bytes) : RLIM_INFINITY;
  const rlimit limit{value, value};
  setrlimit(resource, &limit);
}

// Runs in the child between fork and exec: only calls that are safe there.
[[noreturn]] void execChild(const fs::path& dir, const RunOptions& options,
                            bool dropPrivileges, char* const* argv,
                            char* const* envp) {
  const int out =
      open(besideDir(dir, ".out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int err =
      open(besideDir(dir, ".err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int nothing = open("/dev/null", O_RDONLY);
  if (out < 0 || err < 0 || nothing < 0 || chdir(dir.c_str()) != 0) _exit(126);
  dup2(nothing, 0);
  dup2(out, 1);
  dup2(err, 2);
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
  execvpe(argv[0], argv, envp);
  _exit(127);
}

// A word for the shell, as it is.
std::string shellWord(const std::string& word) {
  std::string text = "'";
  for (const char c : word)
    text += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return text + "'";
}

// Runs a shell command and returns what it printed.
std::string outputOf(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 4096> buffer;
    for (std::size_t got;
         (got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) {
      output.append(buffer.data(), got);
    }
    pclose(pipe);
  }
  return output;
}

}  // namespace

RunOptions optionsFor(Tool tool, std::vector<std::string> arguments) {
  RunOptions options;
  options.tool = tool;
  options.arguments = std::move(arguments);
  return options;
}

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

std::ostream& operator<<(std::ostream& out, const EntrySnapshot& snapshot) {
  switch (snapshot.type) {
    case fs::file_type::not_found: return out << "{nothing}";
    case fs::file_type::regular: out << "{file"; break;
    case fs::file_type::directory: out << "{folder"; break;
    case fs::file_type::symlink: out << "{link"; break;
    case fs::file_type::fifo: out << "{pipe"; break;
    default: out << "{type " << static_cast<int>(snapshot.type); break;
  }
  out << ", rights 0" << std::oct << static_cast<unsigned>(snapshot.perms)
      << std::dec;
  if (snapshot.type == fs::file_type::regular) {
    out << ", " << snapshot.size << " bytes, digest " << snapshot.digest;
  }
  if (snapshot.type == fs::file_type::symlink) {
    out << ", to " << snapshot.linkTarget;
  }
  return out << '}';
}

EntrySnapshot snapshotOf(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::symlink_status(path, error);
  EntrySnapshot snapshot;
  snapshot.type = status.type();
  snapshot.perms = status.permissions();
  if (snapshot.type == fs::file_type::regular) {
    snapshot.size = fs::file_size(path, error);
    std::ifstream in(path, std::ios::binary);
    std::uint64_t hash = 14695981039346656037ull;  // 64-bit FNV-1a
    std::vector<char> chunk(1 << 16);
    while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) ||
           in.gcount() > 0) {
      for (std::streamsize i = 0; i < in.gcount(); ++i) {
        hash = (hash ^ static_cast<unsigned char>(
                           chunk[static_cast<std::size_t>(i)])) *
               1099511628211ull;
      }
    }
    snapshot.digest = hash;
  } else if (snapshot.type == fs::file_type::symlink) {
    snapshot.linkTarget = fs::read_symlink(path, error);
  }
  return snapshot;
}

Workspace::Workspace() : dir_(makeTempDir("vestrel-e2e-")) {}

Workspace::~Workspace() {
  std::error_code error;
  makeRemovable(dir_);
  fs::remove_all(dir_, error);
  for (const char* suffix : kBeside) fs::remove(besideDir(dir_, suffix), error);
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

std::map<std::string, EntrySnapshot> Workspace::snapshot() const {
  std::map<std::string, EntrySnapshot> entries;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir_)) {
    entries[entry.path().filename().string()] = snapshotOf(entry.path());
  }
  return entries;
}

RunResult Workspace::run(const RunOptions& options) const {
  const bool dropPrivileges = options.unprivileged && runningAsRoot();
  std::vector<std::string> command;
  RunOptions childOptions = options;
  if (options.program) {
    command.push_back(*options.program);
  } else {
    command = runnerWords();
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
    command.push_back(dropPrivileges
                          ? copyProgramForUnprivilegedUser(dir_, options.tool)
                          : toolPath(options.tool));
  }
  command.insert(command.end(), options.arguments.begin(),
                 options.arguments.end());
  if (options.console != Console::kFiles)
    return runInTerminal(options, command);

  std::vector<std::string> environment = childEnvironment(options);
  std::vector<char*> argv = pointersTo(command);
  std::vector<char*> envp = pointersTo(environment);

  if (dropPrivileges) handToUnprivilegedUser();

  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0)
    execChild(dir_, childOptions, dropPrivileges, argv.data(), envp.data());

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
  result.out = fileBytes(besideDir(dir_, ".out"));
  result.err = fileBytes(besideDir(dir_, ".err"));
  return result;
}

// The command runs in a pane of a tmux server of its own, on a private
// socket, ended with the run. A shell in the pane prints the exit status
// after the program's output ("EXIT:<status>"), and then waits, so that the
// screen can be read back whole; the status goes through a file when a pipe
// stands between.
RunResult Workspace::runInTerminal(
    const RunOptions& options, const std::vector<std::string>& command) const {
  if (options.unprivileged || options.addressSpaceLimit ||
      options.fileSizeLimit || options.killWhenReportHolds) {
    throw std::invalid_argument("a run in a terminal takes no limits");
  }
  static int servers = 0;
  const std::string tmux = "tmux -L vestrel-" + std::to_string(getpid()) + '-' +
                           std::to_string(++servers);
  std::string program = "env -u NO_COLOR";
  for (const auto& [name, value] : options.environment)
    program += ' ' + shellWord(name + '=' + value);
  for (const std::string& word : command) program += ' ' + shellWord(word);
  const std::string statusFile = shellWord(besideDir(dir_, ".status").string());
  std::string shell = "cd " + shellWord(dir_.string()) + " || exit; ";
  if (options.console == Console::kPipeToTerminal) {
    shell += "{ " + program + "; echo $? >" + statusFile + "; } | cat; " +
             "echo \"EXIT:$(cat " + statusFile + ")\"";
  } else {
    shell += program + "; echo \"EXIT:$?\"";
  }
  shell += "; sleep 600";
  std::system((tmux + " -f /dev/null new-session -d -x 120 -y 50 " +
               shellWord(shell) + " >/dev/null 2>&1")
                  .c_str());

  RunResult result;
  result.timedOut = true;
  const auto deadline =
      std::chrono::steady_clock::now() + runTimeout(options.timeout);
  while (std::chrono::steady_clock::now() < deadline) {
    const std::string screen =
        outputOf(tmux + " capture-pane -e -p 2>/dev/null");
    const std::size_t mark = screen.find("EXIT:");
    if (mark != std::string::npos &&
        screen.find('\n', mark) != std::string::npos) {
      result.timedOut = false;
      result.exitStatus = std::atoi(screen.c_str() + mark + 5);
      result.out = screen.substr(0, mark);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::system((tmux + " kill-server >/dev/null 2>&1").c_str());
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

std::string toolPath(Tool tool) {
  const std::string given = variable(exeVariable(tool));
  return given.empty() ? std::string(builtExe(tool))
                       : fs::absolute(given).string();
}

std::optional<std::string> toolUnavailable(Tool tool) {
  if (tool != Tool::kVestrel && !variable("VESTREL_RUNNER").empty() &&
      variable(exeVariable(tool)).empty()) {
    return std::string("VESTREL_RUNNER is set without ") + exeVariable(tool) +
           ": no such program for that runner";
  }
  return std::nullopt;
}

bool runsNatively() { return runnerWords().empty(); }

bool callsThisSystem() { return runsNatively() || runnerIsUserModeEmulator(); }

bool terminalAvailable() { return !outputOf("command -v tmux").empty(); }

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

}  // namespace vestrel::e2e
