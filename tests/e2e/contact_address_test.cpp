// The contact address is a build setting (VESTREL_CONTACT_ADDRESS) that the
// build writes into the program as a C++ string. The probe beside this test
// is the report writer built with an address full of bytes that CMake, a C++
// string or a format string would take for something else
// (odd_contact_address.txt): quotes, backslashes (one before a letter that
// C++ would read as an escape), format directives, shell and CMake
// expansions, list separators, a CMake substitution of the address itself,
// two-byte UTF-8 letters and a lone byte that is no UTF-8 at all. An address
// that the escaping lets through wrongly fails the build of the probe; one
// that the build changes on the way fails this test.

#include "cubefile/contact_address.h"

#include <gtest/gtest.h>

#include <string>

#include "support/expected_report.h"
#include "support/program_run.h"

namespace vestrel::e2e {
namespace {

TEST(ContactAddress, CharactersThatNeedCareReachTheBannerAsTheyAre) {
  const std::string address = fileBytes(VESTREL_ODD_CONTACT_ADDRESS_FILE);
  ASSERT_NE(address, std::string(kContactAddress));
  Workspace workspace;
  RunOptions probe;
  probe.program = VESTREL_CONTACT_PROBE;
  const RunResult result = workspace.run(probe);
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.out, bannerBytes(address));
  EXPECT_EQ(result.err, "");
}

}  // namespace
}  // namespace vestrel::e2e
