/*
 * Runs the checker as a child process and collects what it leaves behind. The command is the words
 * of VESTREL_RUNNER, then the checker's path, then the options' arguments. The environment is the
 * test's own without NO_COLOR, followed by the options' settings. The child reads an empty input,
 * works in the given folder and writes its two outputs to files beside that folder. The parent
 * polls every 2 ms until the child exits or the timeout passes, then reads both files and deletes
 * them.
 */
#include "check_run.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace vestrel::check::e2e {
namespace fs = std::filesystem;

namespace {

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

std::vector<std::string> splitWords(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// The test's environment without NO_COLOR, then the options' settings.
std::vector<std::string> childEnvironment(const CheckOptions& options) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (std::strncmp(*entry, "NO_COLOR=", 9) != 0) entries.emplace_back(*entry);
  }
  for (const auto& [name, value] : options.environment)
    entries.push_back(name + '=' + value);
  return entries;
}

// The pointers point into the strings themselves, so strings must outlive them and must not change
// size. The final null ends the list, as exec requires.
std::vector<char*> pointersTo(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

}  // namespace

std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::string checkerPath() {
  const std::string given = variable("VESTREL_CHECK_EXE");
  // A relative path is made absolute here because the child changes into the run's folder before
  // exec, and the path would no longer resolve from there.
  return given.empty() ? std::string(VESTREL_CHECK_DEFAULT_EXE)
                       : fs::absolute(given).string();
}

std::optional<std::string> checkerUnavailable() {
  if (!variable("VESTREL_RUNNER").empty() &&
      variable("VESTREL_CHECK_EXE").empty()) {
    return "VESTREL_RUNNER is set without VESTREL_CHECK_EXE: no checker for "
           "that runner";
  }
  return std::nullopt;
}

bool checkerRunsNatively() { return variable("VESTREL_RUNNER").empty(); }

fs::path checkCasesDir() { return VESTREL_CHECK_CASES_DIR; }

CheckResult runChecker(const fs::path& dir, const CheckOptions& options) {
  // When the runner is empty this gives no words, so the checker's own path becomes argv[0].
  std::vector<std::string> command = splitWords(variable("VESTREL_RUNNER"));
  command.push_back(checkerPath());
  command.insert(command.end(), options.arguments.begin(),
                 options.arguments.end());
  std::vector<std::string> environment = childEnvironment(options);
  std::vector<char*> argv = pointersTo(command);
  std::vector<char*> envp = pointersTo(environment);

  // The output files sit next to dir, not inside it, so they never show up in the folder's
  // snapshot.
  const fs::path outFile = dir.string() + ".out",
                 errFile = dir.string() + ".err";
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int nothing = open("/dev/null", O_RDONLY);
    // Exit status 126 means the child could not be set up, and 127 (below) means exec failed. The
    // parent reads both as the checker's ordinary exit status.
    if (out < 0 || err < 0 || nothing < 0 || chdir(dir.c_str()) != 0)
      _exit(126);
    dup2(nothing, 0);
    dup2(out, 1);
    dup2(err, 2);
    // execvpe searches PATH for argv[0], so a runner given as a bare command name is found. envp
    // becomes the child's whole environment.
    execvpe(argv[0], argv.data(), envp.data());
    _exit(127);
  }

  CheckResult result;
  const auto start = std::chrono::steady_clock::now();
  int status = 0;
  rusage usage{};
  // With WNOHANG, wait4 returns 0 while the child is still running.
  while (wait4(child, &status, WNOHANG, &usage) != child) {
    if (std::chrono::steady_clock::now() - start >=
        vestrel::e2e::runTimeout(options.timeout)) {
      result.timedOut = true;
      kill(child, SIGKILL);
      // This blocking wait reaps the killed child, so status and usage are filled in.
      wait4(child, &status, 0, &usage);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // A child ended by a signal, such as the SIGKILL above, leaves exitStatus at -1.
  if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
  result.peakMemoryKiB = usage.ru_maxrss;
  result.out = readBytes(outFile);
  result.err = readBytes(errFile);
  // The error code absorbs failures, so a missing output file does not throw.
  std::error_code ignored;
  fs::remove(outFile, ignored);
  fs::remove(errFile, ignored);
  return result;
}

}  // namespace vestrel::check::e2e
