// The contact address is a build setting (VESTREL_CONTACT_ADDRESS) that the
// build writes into the program as a C++ string. This test configures and
// builds a second vestrel, with an address full of characters that CMake,
// a C++ string or a format string would take for something else, and runs
// it: the banner must show the address byte for byte.

#include "cubefile/contact_address.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_checks.h"
#include "support/expected_report.h"
#include "support/program_run.h"

namespace vestrel::e2e {
namespace {

// Quotes, backslashes (one before a letter that C++ would read as an
// escape), format directives, shell and CMake expansions, list separators,
// a CMake substitution of the address itself, two-byte UTF-8 letters and a
// lone byte that is no UTF-8 at all.
const std::string kOddAddress =
    "q\"uo'te \\back\\slash\\n %s %% %n $HOME ${HOME} $(id) `id` ; semi;colon "
    "\xC3\xA9t\xC3\xA9 \xFF @VESTREL_CONTACT_ADDRESS@ <odd@example.com>";

RunOptions command(const std::string& program,
                   std::vector<std::string> arguments) {
  RunOptions options;
  options.program = program;
  options.arguments = std::move(arguments);
  options.timeout = std::chrono::minutes(10);  // a build on a busy machine
  return options;
}

// The report of the default build with the banner's address replaced.
std::string withAddress(std::string report, const std::string& address) {
  const std::string from = "\t< " + std::string(kContactAddress) + " >\r\n";
  const std::size_t at = report.find(from);
  if (at != std::string::npos)
    report.replace(at, from.size(), "\t< " + address + " >\r\n");
  return report;
}

TEST(ContactAddress, CharactersThatNeedCareReachTheBannerAsTheyAre) {
  if (!runsNatively())
    GTEST_SKIP() << "the test builds and runs a program for this system";
  ASSERT_NE(kOddAddress, std::string(kContactAddress));
  // Every argument reaches CMake as it is: no shell comes in between.
  Workspace build;
  const RunResult configured = build.run(command(
      VESTREL_CMAKE_COMMAND,
      {"-S", VESTREL_SOURCE_DIR, "-B", build.path("odd").string(), "-G",
       VESTREL_CMAKE_GENERATOR,
       "-DCMAKE_MAKE_PROGRAM=" VESTREL_CMAKE_MAKE_PROGRAM,
       "-DCMAKE_CXX_COMPILER=" VESTREL_CXX_COMPILER, "-DCMAKE_BUILD_TYPE=Debug",
       "-DVESTREL_BUILD_TESTS=OFF", "-DVESTREL_BUILD_BENCHMARKS=OFF",
       "-DVESTREL_CONTACT_ADDRESS=" + kOddAddress}));
  ASSERT_EQ(configured.exitStatus, 0) << configured.consoleOutput;
  const RunResult built = build.run(
      command(VESTREL_CMAKE_COMMAND, {"--build", build.path("odd").string(),
                                      "--target", "vestrel", "-j", "1"}));
  ASSERT_EQ(built.exitStatus, 0) << built.consoleOutput;

  Workspace workspace;
  workspace.writeFile("cub0.txt", cubeFileText(solvedStickers()));
  RunOptions odd;
  odd.program = build.path("odd/vestrel").string();
  runAndCheck(workspace,
              {0, withAddress(solvedReport(solvedStickers(), {}), kOddAddress)},
              odd);
}

}  // namespace
}  // namespace vestrel::e2e
