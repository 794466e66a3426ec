// "cub0.txt" missing, empty, read-only, unreadable or something other than
// a plain file: the run must end, say so in the report and leave the cube
// file as it was (runAndCheck checks that for every case).

#include <gtest/gtest.h>

#include <functional>

#include "run_checks.h"
#include "support/expected_report.h"
#include "support/program_run.h"
#include "support/sample_cubes.h"

namespace vestrel::e2e {
namespace {

namespace fs = std::filesystem;

std::string cubeFile() { return cubeFileText(oneX0FromSolved()); }

// For inputs that would keep a reader waiting or reading for ever: a hang
// shows as a timeout long before the default one.
RunOptions watchingForAHang() {
  RunOptions options;
  options.timeout = std::chrono::seconds(60);
  return options;
}

const fs::perms kReadOnly =
    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;

auto linkTo(const char* target) {
  return [target](const Workspace& w) { w.makeSymlink("cub0.txt", target); };
}

INSTANTIATE_TEST_SUITE_P(
    CubeFile, FileFault,
    ::testing::Values(
        // runAndCheck also checks that the file now exists and is empty.
        FileFaultCase{"MissingFileIsCreatedEmpty",
                      nullptr,
                      [](const Workspace&) {},
                      {1, incompleteReport(0)},
                      {}},
        FileFaultCase{"EmptyFile",
                      nullptr,
                      [](const Workspace& w) { w.writeFile("cub0.txt", ""); },
                      {1, incompleteReport(0)},
                      {}},
        FileFaultCase{"FolderUnderTheName",
                      nullptr,
                      [](const Workspace& w) {
                        w.makeFolder("cub0.txt");
                        w.writeFile("cub0.txt/inside.txt", cubeFile());
                      },
                      {1, unreadableReport(), {"cub0.txt/inside.txt"}},
                      {}},
        // The program only ever reads the cube file.
        FileFaultCase{"ReadOnlyFileIsReadNormally",
                      "file permissions are this system's own",
                      [](const Workspace& w) {
                        w.writeFile("cub0.txt", cubeFile());
                        w.setPermissions("cub0.txt", kReadOnly);
                      },
                      {0, oneX0FromSolvedReport()},
                      asUnprivilegedUser()},
        FileFaultCase{"FileWithoutReadRights",
                      "file permissions are this system's own",
                      [](const Workspace& w) {
                        w.writeFile("cub0.txt", cubeFile());
                        w.setPermissions("cub0.txt", fs::perms::owner_write);
                      },
                      {1, unreadableReport()},
                      asUnprivilegedUser()},
        // Opening a pipe for reading waits for a writer that never comes.
        FileFaultCase{"PipeUnderTheName",
                      "named pipes are this system's own",
                      [](const Workspace& w) { w.makeFifo("cub0.txt"); },
                      {1, unreadableReport()},
                      watchingForAHang()},
        // A device never ends (or never starts): reading it would never finish.
        FileFaultCase{"LinkToEndlessZeros",
                      "devices are this system's own",
                      linkTo("/dev/zero"),
                      {1, unreadableReport()},
                      watchingForAHang()},
        FileFaultCase{"LinkToEndlessRandomBytes",
                      "devices are this system's own",
                      linkTo("/dev/urandom"),
                      {1, unreadableReport()},
                      watchingForAHang()},
        FileFaultCase{"LinkToATerminal",
                      "devices are this system's own",
                      linkTo("/dev/tty"),
                      {1, unreadableReport()},
                      watchingForAHang()},
        FileFaultCase{"LinkToAPlainFileIsFollowed",
                      "symbolic links are this system's own",
                      [](const Workspace& w) {
                        w.writeFile("cube-elsewhere.txt", cubeFile());
                        w.makeSymlink("cub0.txt", "cube-elsewhere.txt");
                      },
                      {0, oneX0FromSolvedReport(), {"cube-elsewhere.txt"}},
                      {}},
        // Creating the missing file would create it where the link points.
        FileFaultCase{"LinkToNothingCreatesNothing",
                      "symbolic links are this system's own",
                      linkTo("nowhere.txt"),
                      {1, unreadableReport(), {"nowhere.txt"}},
                      {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vestrel::e2e
