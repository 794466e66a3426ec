#pragma once
// The files tests read: golden case folders (tests/cases/<tool>/<case>/),
// found the one way every tool's tests find them (listed when the test
// program starts, so a new folder is a new test at the next ctest run,
// without a rebuild), and the example cube files of examples/.

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace vestrel::e2e {

// tests/cases/<tool>: "report" (vestrel), "check" or "solve".
std::filesystem::path casesDir(const std::string& tool);

// The folder of example cube files, examples/.
std::filesystem::path examplesDir();

// The bytes of a file; empty when it cannot be read.
std::string fileBytes(const std::filesystem::path& file);

// The names of the folders in dir, sorted; files beside them are left out.
std::vector<std::string> caseFolders(const std::filesystem::path& dir);

// A folder name as a test name: letters and digits kept, anything else '_'.
std::string testNameOf(std::string folder);

// The files of a tool's case folder that say what the run must give: args
// (the arguments, one per line), stdout.txt, stderr.txt and status; every
// other file of the folder is an input, copied to where the tool runs.
const std::set<std::string>& caseExpectationFiles();

// The arguments of the case in folder, one per line of its args file; none
// without one.
std::vector<std::string> caseArguments(const std::filesystem::path& folder);

// What is wrong with the folders of dir: a file beside them, a file in one of
// them that is not among allowed (a misspelt "status" would go unread), two
// folders that give one test name. Empty when nothing is.
std::vector<std::string> caseFolderFaults(const std::filesystem::path& dir,
                                          const std::set<std::string>& allowed);

}  // namespace vestrel::e2e
