/*
 * Finds and checks the folders of end-to-end cases. Paths start from directories fixed when the
 * build is configured, and each case folder's name becomes a test name by replacing every
 * non-alphanumeric character with an underscore. caseFolderFaults reports stray files, folders
 * whose test names collide, and files outside the allowed set. caseArguments reads a case's args
 * file as one argument per line.
 */
#include "support/case_folders.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace vestrel::e2e {
namespace fs = std::filesystem;

fs::path casesDir(const std::string& tool) {
  return fs::path(VESTREL_CASES_DIR) / tool;
}

fs::path examplesDir() { return VESTREL_EXAMPLES_DIR; }

std::string fileBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> caseFolders(const fs::path& dir) {
  std::vector<std::string> names;
  std::error_code error;
  // With the error_code overload, a missing or unreadable folder gives an empty list instead of
  // throwing.
  for (const auto& entry : fs::directory_iterator(dir, error)) {
    if (entry.is_directory()) names.push_back(entry.path().filename().string());
  }
  // Sorting makes the cases come out in the same order whatever order the directory lists them in.
  std::sort(names.begin(), names.end());
  return names;
}

// For example, "two-turns.x" becomes "two_turns_x", so "a-b" and "a.b" collide; caseFolderFaults
// reports that.
std::string testNameOf(std::string folder) {
  for (char& c : folder) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) c = '_';
  }
  return folder;
}

std::vector<std::string> caseFolderFaults(
    const fs::path& dir, const std::set<std::string>& allowed) {
  std::vector<std::string> faults;
  // Returning here keeps the throwing iterators below from ever reaching a missing folder.
  if (!fs::is_directory(dir)) return {dir.string() + " is missing"};
  std::set<std::string> testNames;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_directory()) {
      if (name != "README.md") {
        faults.push_back(name + ": only case folders belong here");
      }
      continue;
    }
    if (!testNames.insert(testNameOf(name)).second) {
      faults.push_back(name + ": another folder gives the same test name");
    }
    for (const fs::directory_entry& file : fs::directory_iterator(entry)) {
      if (allowed.count(file.path().filename().string()) == 0) {
        faults.push_back(file.path().string() +
                         ": not one of the files a case folder holds");
      }
    }
  }
  return faults;
}

const std::set<std::string>& caseExpectationFiles() {
  static const std::set<std::string> files = {"args", "stdout.txt",
                                              "stderr.txt", "status"};
  return files;
}

std::vector<std::string> caseArguments(const fs::path& folder) {
  std::vector<std::string> arguments;
  std::istringstream lines(fileBytes(folder / "args"));
  // A trailing newline adds no empty argument, but an empty line in the middle of the file does.
  for (std::string line; std::getline(lines, line);) arguments.push_back(line);
  return arguments;
}

}  // namespace vestrel::e2e
