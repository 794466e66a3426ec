/*
 * Starts the program under test as a child process inside a fresh temporary folder and collects
 * what it did. A Workspace owns that folder and a console file beside it: a test fills the folder
 * with writeFile, calls run, then inspects the folder with readFile, and the destructor removes
 * both. run forks and, in the child, reads stdin from /dev/null, sends stdout and stderr to the
 * console file, enters the folder and execs the runner words followed by the executable. The
 * parent polls until the child ends or is killed, then reads the console file into the result.
 */
#include "program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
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

fs::path makeTempDir(const char* stem) {
  std::string pattern = (fs::temp_directory_path() / stem).string() + "XXXXXX";
  // mkdtemp replaces the trailing XXXXXX in the buffer itself and creates the folder with
  // owner-only rights, so the string returned afterwards is the path that now exists.
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot create a temporary folder");
  }
  return pattern;
}

std::vector<std::string> splitWords(const std::string& text) {
  // Splits on white space with no quoting. An unset or empty VESTREL_RUNNER gives no words, which
  // leaves the executable as the whole command.
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

std::string runner() {
  const char* value = std::getenv("VESTREL_RUNNER");
  return value == nullptr ? std::string() : std::string(value);
}

// Restores write rights everywhere below dir, so that a test that took them
// away still leaves nothing behind.
void makeRemovable(const fs::path& dir) {
  std::error_code error;
  // The top folder gets its rights back before it is listed, because listing a folder without read
  // rights would fail. The error-code overloads keep this cleanup from throwing inside the
  // destructor.
  fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, error);
  for (auto it = fs::recursive_directory_iterator(dir, error);
       it != fs::recursive_directory_iterator(); it.increment(error)) {
    // Links are skipped because fs::permissions follows them and would change the rights of
    // whatever they point at, even outside the workspace.
    if (it->is_directory(error) && !it->is_symlink(error)) {
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, error);
    }
  }
}

}  // namespace

Workspace::Workspace()
    : dir_(makeTempDir("vestrel-e2e-")),
      consoleFile_(dir_.string() + ".console") {}

Workspace::~Workspace() {
  std::error_code error;
  // Rights must come back first: remove_all cannot empty a folder whose write right a test took
  // away.
  makeRemovable(dir_);
  fs::remove_all(dir_, error);
  fs::remove(consoleFile_, error);
}

void Workspace::writeFile(const std::string& name, const std::string& bytes) const {
  // Binary and trunc, so an existing file is replaced and bytes such as "\r\n" or NUL are written
  // exactly as given.
  std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // This also catches a file that could not be opened at all.
  if (!out) throw std::runtime_error("cannot write " + name);
}

std::optional<std::string> Workspace::readFile(const std::string& name) const {
  std::error_code error;
  // is_regular_file follows links and refuses folders, pipes and devices, so a pipe under the name
  // is never opened. A missing file gives false here rather than throwing.
  if (!fs::is_regular_file(dir_ / name, error)) return std::nullopt;
  std::ifstream in(dir_ / name, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

RunResult Workspace::run(const RunOptions& options) const {
  std::vector<std::string> command = splitWords(runner());
  command.push_back(executablePath());
  std::vector<char*> argv;
  // The argv pointers point into command's strings, which live until run returns. The final
  // nullptr ends the list for execvp.
  for (std::string& word : command) argv.push_back(word.data());
  argv.push_back(nullptr);

  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    const int console = open(consoleFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int nothing = open("/dev/null", O_RDONLY);
    // When setup fails the child ends with 126, and when exec fails it ends with 127; the parent
    // sees both as ordinary exit statuses. _exit skips the atexit handlers and stream buffers the
    // child copied from the test process.
    if (console < 0 || nothing < 0 || chdir(dir_.c_str()) != 0) _exit(126);
    dup2(nothing, 0);
    dup2(console, 1);
    dup2(console, 2);
    // The limit is set in the child only, so the test process keeps its own. exec keeps it too, so
    // with a runner it binds the runner as well.
    if (options.addressSpaceLimit) {
      const rlimit limit{*options.addressSpaceLimit, *options.addressSpaceLimit};
      setrlimit(RLIMIT_AS, &limit);
    }
    execvp(argv[0], argv.data());
    _exit(127);
  }

  RunResult result;
  const auto start = std::chrono::steady_clock::now();
  int status = 0;
  // Polling every 2 ms with WNOHANG lets one loop watch both deadlines. killAfter wins when both
  // have passed, so timedOut is set only by the timeout. For example, killAfter of 50 ms ends the
  // run with signal SIGKILL, exitStatus -1 and timedOut false.
  for (;;) {
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) break;
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const bool interrupt = options.killAfter && elapsed >= *options.killAfter;
    if (interrupt || elapsed >= options.timeout) {
      result.timedOut = !interrupt;
      kill(child, SIGKILL);
      // The blocking wait reaps the killed child, so status records the kill and no zombie is
      // left.
      waitpid(child, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) result.signal = WTERMSIG(status);

  std::ifstream console(consoleFile_, std::ios::binary);
  std::ostringstream text;
  text << console.rdbuf();
  result.consoleOutput = text.str();
  return result;
}

std::string executablePath() {
  const char* value = std::getenv("VESTREL_EXE");
  // A relative VESTREL_EXE is made absolute here because the child changes into the workspace
  // before execvp. An empty value falls back to the build's default.
  if (value != nullptr && *value != '\0') return fs::absolute(value).string();
  return VESTREL_DEFAULT_EXE;
}

// Also true when VESTREL_RUNNER is set but holds only white space, since runner() returns it
// unsplit.
bool runsNatively() { return runner().empty(); }

bool runningAsRoot() { return geteuid() == 0; }

fs::path examplesDir() { return VESTREL_EXAMPLES_DIR; }

}  // namespace vestrel::e2e
