#pragma once
// Golden case folders (tests/cases/<program>/<case>/), found the one way
// every tool's tests find them: listed when the test program starts, so a
// new folder is a new test at the next ctest run, without a rebuild.

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace vestrel::e2e {

// The names of the folders in dir, sorted; files beside them are left out.
std::vector<std::string> caseFolders(const std::filesystem::path& dir);

// A folder name as a test name: letters and digits kept, anything else '_'.
std::string testNameOf(std::string folder);

// What is wrong with the folders of dir: a file beside them, a file in one of
// them that is not among allowed (a misspelt "status" would go unread), two
// folders that give one test name. Empty when nothing is.
std::vector<std::string> caseFolderFaults(const std::filesystem::path& dir,
                                          const std::set<std::string>& allowed);

}  // namespace vestrel::e2e
