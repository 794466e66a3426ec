// "cub0.txt" missing, empty, read-only, unreadable or something other than
// a plain file: the run must end, say so in the report and leave the cube
// file as it was.

#include <gtest/gtest.h>

#include "support/expected_report.h"
#include "support/program_run.h"
#include "run_checks.h"

namespace vestrel::e2e {
namespace {

namespace fs = std::filesystem;

const Stickers kCube = afterMoves(solvedStickers(), {0, 0, 0});

// For inputs that would keep a reader waiting or reading for ever: a hang
// shows as a timeout long before the default one.
RunOptions watchingForAHang() {
  RunOptions options;
  options.timeout = std::chrono::seconds(60);
  return options;
}

TEST(CubeFileFault, MissingFileIsCreatedEmptyAndReportedIncomplete) {
  Workspace workspace;
  // runAndCheck also checks that the file now exists and is empty.
  runAndCheck(workspace, {1, incompleteReport(0)});
}

TEST(CubeFileFault, EmptyFileIsReportedIncomplete) {
  Workspace workspace;
  workspace.writeFile("cub0.txt", "");
  runAndCheck(workspace, {1, incompleteReport(0)});
}

TEST(CubeFileFault, FolderUnderTheNameIsUnreadable) {
  Workspace workspace;
  workspace.makeFolder("cub0.txt");
  workspace.writeFile("cub0.txt/inside.txt", cubeFileText(kCube));
  runAndCheck(workspace, {1, unreadableReport()});
  EXPECT_EQ(workspace.readFile("cub0.txt/inside.txt"), cubeFileText(kCube));
}

TEST(CubeFileFault, ReadOnlyFileIsReadNormally) {
  if (!runsNatively()) GTEST_SKIP() << "file permissions are this system's own";
  Workspace workspace;
  workspace.writeFile("cub0.txt", cubeFileText(kCube));
  workspace.setPermissions("cub0.txt", fs::perms::owner_read | fs::perms::group_read |
                                           fs::perms::others_read);
  runAndCheck(workspace, {0, solvedReport(kCube, {0})}, asUnprivilegedUser());
}

TEST(CubeFileFault, FileWithoutReadRightsIsUnreadable) {
  if (!runsNatively()) GTEST_SKIP() << "file permissions are this system's own";
  Workspace workspace;
  workspace.writeFile("cub0.txt", cubeFileText(kCube));
  workspace.setPermissions("cub0.txt", fs::perms::owner_write);
  runAndCheck(workspace, {1, unreadableReport()}, asUnprivilegedUser());
}

TEST(CubeFileFault, PipeUnderTheNameIsUnreadableWithoutWaiting) {
  if (!runsNatively()) GTEST_SKIP() << "named pipes are this system's own";
  Workspace workspace;
  workspace.makeFifo("cub0.txt");
  runAndCheck(workspace, {1, unreadableReport()}, watchingForAHang());
}

struct LinkCase {
  const char* name;
  const char* target;
};

void PrintTo(const LinkCase& c, std::ostream* out) { *out << c.name; }

class CubeFileLinkedToDevice : public ::testing::TestWithParam<LinkCase> {};

// A device never ends (or never starts): reading it would never finish.
TEST_P(CubeFileLinkedToDevice, IsUnreadableWithoutWaiting) {
  if (!runsNatively()) GTEST_SKIP() << "symbolic links and devices are this system's own";
  Workspace workspace;
  workspace.makeSymlink("cub0.txt", GetParam().target);
  runAndCheck(workspace, {1, unreadableReport()}, watchingForAHang());
}

INSTANTIATE_TEST_SUITE_P(CubeFileFault, CubeFileLinkedToDevice,
                         ::testing::Values(LinkCase{"EndlessZeros", "/dev/zero"},
                                           LinkCase{"EndlessRandomBytes", "/dev/urandom"},
                                           LinkCase{"Terminal", "/dev/tty"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CubeFileFault, LinkToAPlainFileIsFollowed) {
  if (!runsNatively()) GTEST_SKIP() << "symbolic links are this system's own";
  Workspace workspace;
  workspace.writeFile("cube-elsewhere.txt", cubeFileText(kCube));
  workspace.makeSymlink("cub0.txt", "cube-elsewhere.txt");
  runAndCheck(workspace, {0, solvedReport(kCube, {0})});
  EXPECT_EQ(workspace.readFile("cube-elsewhere.txt"), cubeFileText(kCube));
}

// Creating the missing file would create it where the link points.
TEST(CubeFileFault, LinkToNothingIsUnreadableAndCreatesNothing) {
  if (!runsNatively()) GTEST_SKIP() << "symbolic links are this system's own";
  Workspace workspace;
  workspace.makeSymlink("cub0.txt", "nowhere.txt");
  runAndCheck(workspace, {1, unreadableReport()});
  EXPECT_FALSE(fs::exists(workspace.path("nowhere.txt")));
}

}  // namespace
}  // namespace vestrel::e2e
