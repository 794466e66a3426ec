/*
 * Runs the solver in a forked child whose working folder is dir and whose standard input is
 * /dev/null. The command is the words of VESTREL_RUNNER, then the solver's path, then the options'
 * arguments. Standard output and standard error go to two files beside dir. The parent polls the
 * child every 2 ms and kills it at the timeout. It then reads both files into the result and
 * deletes them.
 */
#include "solve_run.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "support/program_run.h"

namespace vestrel::solve::e2e {
namespace fs = std::filesystem;

namespace {

// An unset variable and an empty one both give the empty string.
std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : std::string(value);
}

}  // namespace

std::string solverPath() {
  const std::string given = variable("VESTREL_SOLVE_EXE");
  // A relative path is made absolute against the test's folder, because the child changes into dir
  // before exec.
  return given.empty() ? std::string(VESTREL_SOLVE_DEFAULT_EXE)
                       : fs::absolute(given).string();
}

std::string readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::optional<std::string> solverUnavailable() {
  if (!variable("VESTREL_RUNNER").empty() &&
      variable("VESTREL_SOLVE_EXE").empty()) {
    return "VESTREL_RUNNER is set without VESTREL_SOLVE_EXE: no solver for "
           "that runner";
  }
  return std::nullopt;
}

bool solverRunsNatively() { return variable("VESTREL_RUNNER").empty(); }

fs::path solveCasesDir() { return VESTREL_SOLVE_CASES_DIR; }

SolveResult runSolver(const fs::path& dir, const SolveOptions& options) {
  std::vector<std::string> command;
  std::istringstream runner(variable("VESTREL_RUNNER"));
  // The runner is split at whitespace only; quotes are not understood.
  for (std::string word; runner >> word;) command.push_back(word);
  command.push_back(solverPath());
  command.insert(command.end(), options.arguments.begin(),
                 options.arguments.end());
  std::vector<char*> argv;
  for (std::string& word : command) argv.push_back(word.data());
  argv.push_back(nullptr);

  // The files go beside the folder, not in it, so they do not change what the solver's folder
  // holds.
  const fs::path outFile = dir.string() + ".out",
                 errFile = dir.string() + ".err";
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int nothing = open("/dev/null", O_RDONLY);
    if (out < 0 || err < 0 || nothing < 0 || chdir(dir.c_str()) != 0)
      _exit(126);
    dup2(nothing, 0);
    dup2(out, 1);
    dup2(err, 2);
    execvp(argv[0], argv.data());
    _exit(127);
  }

  SolveResult result;
  const auto start = std::chrono::steady_clock::now();
  int status = 0;
  rusage usage{};
  // WNOHANG lets the loop check the clock; wait4 fills usage only once it reaps the child.
  while (wait4(child, &status, WNOHANG, &usage) != child) {
    if (std::chrono::steady_clock::now() - start >=
        vestrel::e2e::runTimeout(options.timeout)) {
      result.timedOut = true;
      kill(child, SIGKILL);
      // The blocking wait reaps the killed child so that status and usage are filled.
      wait4(child, &status, 0, &usage);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  // A child ended by a signal, as after the kill, leaves exitStatus at -1.
  if (WIFEXITED(status)) result.exitStatus = WEXITSTATUS(status);
  result.peakMemoryKiB = usage.ru_maxrss;
  result.out = readBytes(outFile);
  result.err = readBytes(errFile);
  std::error_code ignored;
  // The error_code overloads keep a missing file from throwing.
  fs::remove(outFile, ignored);
  fs::remove(errFile, ignored);
  return result;
}

}  // namespace vestrel::solve::e2e
