// vestrel-scan's command line and files, run for real: help and version,
// inputs that are not plain files or are far too large, inputs never
// changed, and -o FILE written whole or not at all: through a link, with
// its rights kept, refused when it names an input, and left as it was
// when the run or the writing fails. The inputs are those of the case
// folders of tests/cases/scan.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/case_folders.h"
#include "support/program_run.h"
#include "vestrel_version.h"

namespace vestrel::scan {
namespace {

namespace fs = std::filesystem;
using e2e::Workspace;
using Result = e2e::RunResult;

const std::string kUsage =
    "usage: vestrel-scan [--help] [--version] [-o FILE] FRONT BACK TOP BOTTOM "
    "LEFT RIGHT\n"
    "       vestrel-scan [--help] [--version] [-o FILE] --rgb FILE\n";

// An input of a case folder, and what the case expects.
std::string caseFile(const std::string& folder, const std::string& file) {
  return e2e::fileBytes(e2e::casesDir("scan") / folder / file);
}

// A real cube's colours, and its cube file.
const std::string kColours = caseFile("rgb-real-cube", "colours.txt");
const std::string kCube = caseFile("rgb-real-cube", "stdout.txt");

const std::vector<std::string> kPhotos = {
    "front.jpg", "back.jpg", "top.jpg", "bottom.jpg", "left.jpg", "right.jpg"};

class ScanCommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const auto reason = e2e::toolUnavailable(e2e::Tool::kScan))
      GTEST_SKIP() << *reason;
  }

  static Result run(const Workspace& workspace,
                    std::vector<std::string> arguments,
                    e2e::RunOptions options = {}) {
    options.tool = e2e::Tool::kScan;
    options.arguments = std::move(arguments);
    const Result result = workspace.run(options);
    EXPECT_FALSE(result.timedOut);
    return result;
  }

  // The photos of the case photos-jpeg in the workspace.
  static void writePhotos(const Workspace& workspace) {
    for (const std::string& photo : kPhotos)
      workspace.writeFile(photo, caseFile("photos-jpeg", photo));
  }
};

TEST_F(ScanCommandLine, HelpAndVersionGoToStandardOutput) {
  Workspace workspace;
  const Result help = run(workspace, {"--help", "a.jpg"});
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(help.out.rfind(kUsage, 0), 0u);
  // How to hold the cube for each photo, and every status.
  for (const char* text :
       {"FRONT BACK LEFT RIGHT  with Top up",
        "TOP                    from above, with Back at the top",
        "BOTTOM                 from below, with Front at the top", "\n  0  ",
        "\n  1  ", "\n  2  ", "\n  3  "}) {
    EXPECT_NE(help.out.find(text), std::string::npos) << text;
  }
  const Result version = run(workspace, {"--version"});
  EXPECT_EQ(version.exitStatus, 0);
  EXPECT_EQ(version.err, "");
  EXPECT_EQ(version.out, "vestrel-scan " + std::string(kVersion) + "\n");
  EXPECT_TRUE(workspace.snapshot().empty());
}

// A folder, a pipe or a device is refused before any read, as a photo and
// as a text: a run never waits on a pipe nor reads a device without end.
TEST_F(ScanCommandLine, WhatIsNotAPlainFileGivesOneLineAndStatusTwo) {
  const std::string notRegular =
      ": not a regular file (a folder, a device or a pipe).\n";
  struct Case {
    const char* name;
    void (*make)(const Workspace&);
    std::string message;
    bool nativeOnly;
  };
  const Case cases[] = {
      {"folder", [](const Workspace& w) { w.makeFolder("x"); }, notRegular,
       false},
      {"pipe", [](const Workspace& w) { w.makeFifo("x"); }, notRegular, true},
      {"device", [](const Workspace& w) { w.makeSymlink("x", "/dev/zero"); },
       notRegular, true},
      {"link to nothing",
       [](const Workspace& w) { w.makeSymlink("x", "nowhere"); },
       ": a link that points nowhere.\n", true},
      {"link loop",
       [](const Workspace& w) {
         w.makeSymlink("x", "y");
         w.makeSymlink("y", "x");
       },
       ": a link that leads round in a loop, never to a file.\n", true},
  };
  for (const Case& c : cases) {
    if (c.nativeOnly && !e2e::callsThisSystem()) continue;
    Workspace workspace;
    writePhotos(workspace);
    c.make(workspace);
    std::vector<std::string> photos = kPhotos;
    photos[3] = "x";
    const Result asPhoto = run(workspace, photos);
    EXPECT_EQ(asPhoto.exitStatus, 2) << c.name;
    EXPECT_EQ(asPhoto.out, "") << c.name;
    EXPECT_EQ(asPhoto.err, "vestrel-scan: x (Bottom)" + c.message) << c.name;
    const Result asText = run(workspace, {"--rgb", "x"});
    EXPECT_EQ(asText.exitStatus, 2) << c.name;
    EXPECT_EQ(asText.out, "") << c.name;
    EXPECT_EQ(asText.err, "vestrel-scan: x" + c.message) << c.name;
  }
}

// File rights do not hold for root: the tool then runs as an ordinary
// user, to whom the runner hands the folder.
TEST_F(ScanCommandLine, AFileWithoutReadRightsGivesOneLineAndStatusTwo) {
  if (!e2e::runsNatively()) GTEST_SKIP() << "file rights are this system's own";
  Workspace workspace;
  workspace.writeFile("colours.txt", kColours);
  workspace.setPermissions("colours.txt", fs::perms::owner_write);
  e2e::RunOptions options;
  options.unprivileged = true;
  const Result result = run(workspace, {"--rgb", "colours.txt"}, options);
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(result.err, "vestrel-scan: colours.txt: cannot be opened.\n");
}

// A file of 10 GB (sparse: it takes no room) is refused by its size after
// a read of 64 MiB at most, never held whole.
TEST_F(ScanCommandLine, AHugeFileIsRefusedBySizeUnreadWhole) {
  Workspace workspace;
  writePhotos(workspace);
  { std::ofstream make(workspace.path("huge.png")); }
  fs::resize_file(workspace.path("huge.png"), 10'000'000'000ULL);
  std::vector<std::string> photos = kPhotos;
  photos[0] = "huge.png";
  const Result asPhoto = run(workspace, photos);
  EXPECT_EQ(asPhoto.exitStatus, 2);
  EXPECT_EQ(asPhoto.err,
            "vestrel-scan: huge.png (Front): the image file is larger than 64 "
            "MiB, the most vestrel reads.\n");
  const Result asText = run(workspace, {"--rgb", "huge.png"});
  EXPECT_EQ(asText.exitStatus, 2);
  EXPECT_EQ(asText.err,
            "vestrel-scan: huge.png: the text is larger than 16 MiB; 54 lines "
            "of red, green and blue take a few hundred bytes.\n");
  if (e2e::runsNatively() && !e2e::builtWithSanitizer()) {
    EXPECT_LT(asPhoto.peakMemoryKiB, 200 * 1024);
    EXPECT_LT(asText.peakMemoryKiB, 100 * 1024);
  }
}

TEST_F(ScanCommandLine, OutputFileGetsTheCubeAndStandardOutputNothing) {
  Workspace workspace;
  workspace.writeFile("colours.txt", kColours);
  const Result made =
      run(workspace, {"-o", "cube.txt", "--rgb", "colours.txt"});
  EXPECT_EQ(made.exitStatus, 0) << made.err;
  EXPECT_EQ(made.out, "");
  EXPECT_EQ(made.err, "");
  EXPECT_EQ(workspace.readFile("cube.txt"), kCube);
  EXPECT_EQ(workspace.readFile("colours.txt"), kColours);
  // A file that is there is replaced whole, its rights kept; nothing else
  // is left in the folder.
  workspace.writeFile("cube.txt", std::string(5000, 'x'));
  if (e2e::callsThisSystem()) {
    workspace.setPermissions("cube.txt", fs::perms::owner_read |
                                             fs::perms::owner_write |
                                             fs::perms::group_read);
  }
  const auto rights = e2e::snapshotOf(workspace.path("cube.txt")).perms;
  const Result replaced =
      run(workspace, {"--rgb=colours.txt", "-o", "cube.txt"});
  EXPECT_EQ(replaced.exitStatus, 0) << replaced.err;
  EXPECT_EQ(workspace.readFile("cube.txt"), kCube);
  EXPECT_EQ(e2e::snapshotOf(workspace.path("cube.txt")).perms, rights);
  EXPECT_EQ(workspace.snapshot().size(), 2u);
}

// The sentences on standard error are the same with -o as without.
TEST_F(ScanCommandLine, OutputFileKeepsTheNotesOnStandardError) {
  Workspace workspace;
  workspace.writeFile("colours.txt",
                      caseFile("rgb-photo-turned", "colours.txt"));
  const Result result =
      run(workspace, {"--rgb", "colours.txt", "-o", "cube.txt"});
  EXPECT_EQ(result.exitStatus, 0);
  EXPECT_EQ(result.err, caseFile("rgb-photo-turned", "stderr.txt"));
  EXPECT_EQ(workspace.readFile("cube.txt"),
            caseFile("rgb-photo-turned", "stdout.txt"));
}

// A link is written through: the file it leads to gets the cube, and the
// link stays a link.
TEST_F(ScanCommandLine, OutputThroughALinkReplacesTheFileItLeadsTo) {
  if (!e2e::callsThisSystem()) GTEST_SKIP() << "links are this system's own";
  Workspace workspace;
  workspace.writeFile("colours.txt", kColours);
  workspace.makeFolder("cubes");
  workspace.writeFile("cubes/cub0.txt", "old");
  workspace.makeSymlink("cube.txt", "cubes/cub0.txt");
  const Result result =
      run(workspace, {"--rgb", "colours.txt", "-o", "cube.txt"});
  EXPECT_EQ(result.exitStatus, 0) << result.err;
  EXPECT_EQ(e2e::snapshotOf(workspace.path("cube.txt")).type,
            fs::file_type::symlink);
  EXPECT_EQ(workspace.readFile("cubes/cub0.txt"), kCube);
  EXPECT_EQ(workspace.snapshot().size(), 3u);
  std::size_t inCubes = 0;
  for ([[maybe_unused]] const auto& entry :
       fs::directory_iterator(workspace.path("cubes")))
    ++inCubes;
  EXPECT_EQ(inCubes, 1u);
}

// -o naming an input, by any of its names, is refused before anything is
// read: the cube would replace it.
TEST_F(ScanCommandLine, OutputNamingAnInputIsRefused) {
  struct Case {
    const char* name;
    std::string output;
    void (*make)(const Workspace&);
    bool nativeOnly;
  };
  const Case cases[] = {
      {"same name", "colours.txt", [](const Workspace&) {}, false},
      {"in another spelling", "./colours.txt", [](const Workspace&) {}, false},
      {"a link to it", "link.txt",
       [](const Workspace& w) { w.makeSymlink("link.txt", "colours.txt"); },
       true},
      {"a hard link to it", "hard.txt",
       [](const Workspace& w) {
         fs::create_hard_link(w.path("colours.txt"), w.path("hard.txt"));
       },
       true},
  };
  for (const Case& c : cases) {
    if (c.nativeOnly && !e2e::callsThisSystem()) continue;
    Workspace workspace;
    workspace.writeFile("colours.txt", kColours);
    c.make(workspace);
    const auto before = workspace.snapshot();
    const Result result =
        run(workspace, {"--rgb", "colours.txt", "-o", c.output});
    EXPECT_EQ(result.exitStatus, 2) << c.name;
    EXPECT_EQ(result.out, "") << c.name;
    EXPECT_EQ(result.err,
              "vestrel-scan: -o names 'colours.txt', an input: the cube would "
              "replace it\n" +
                  kUsage)
        << c.name;
    EXPECT_EQ(workspace.snapshot(), before) << c.name;
  }
}

// Nothing is written when the inputs give no cube: a file that was there is
// left as it was, and none is made.
TEST_F(ScanCommandLine, OutputIsLeftAsItWasWhenNoCubeIsRead) {
  Workspace workspace;
  writePhotos(workspace);
  workspace.writeFile("top.jpg", "not a photo");
  workspace.writeFile("old.txt", "an earlier cube");
  for (const std::string output : {"old.txt", "new.txt"}) {
    std::vector<std::string> arguments = {"-o", output};
    arguments.insert(arguments.end(), kPhotos.begin(), kPhotos.end());
    const auto before = workspace.snapshot();
    const Result result = run(workspace, arguments);
    EXPECT_EQ(result.exitStatus, 2) << output;
    EXPECT_EQ(result.out, "") << output;
    EXPECT_EQ(result.err,
              "vestrel-scan: top.jpg (Top): the file is not a PNG or JPEG "
              "image.\n")
        << output;
    EXPECT_EQ(workspace.snapshot(), before) << output;
  }
}

// A cube that cannot be written where -o says: one line, status 2, and the
// place left as it was, with no file of the attempt beside it.
TEST_F(ScanCommandLine, OutputThatCannotBeWrittenGivesOneLineAndStatusTwo) {
  struct Case {
    const char* name;
    std::string output;
    void (*make)(const Workspace&);
    std::string why;
    e2e::RunOptions options;
    bool nativeOnly;
  };
  e2e::RunOptions unprivileged;
  unprivileged.unprivileged = true;
  const Case cases[] = {
      {"a folder",
       "out",
       [](const Workspace& w) { w.makeFolder("out"); },
       "not a regular file (a folder, a device or a pipe)",
       {},
       false},
      {"no such folder",
       "none/cube.txt",
       [](const Workspace&) {},
       "no new file can be made in its folder",
       {},
       false},
      {"a device",
       "out",
       [](const Workspace& w) { w.makeSymlink("out", "/dev/full"); },
       "not a regular file (a folder, a device or a pipe)",
       {},
       true},
      {"a pipe",
       "out",
       [](const Workspace& w) { w.makeFifo("out"); },
       "not a regular file (a folder, a device or a pipe)",
       {},
       true},
      {"a link to nothing",
       "out",
       [](const Workspace& w) { w.makeSymlink("out", "nowhere/cube.txt"); },
       "a link that points nowhere",
       {},
       true},
      {"a read-only file", "out",
       [](const Workspace& w) {
         w.writeFile("out", "an earlier cube");
         w.setPermissions("out", fs::perms::owner_read);
       },
       "the file cannot be opened for writing", unprivileged, true},
      {"a read-only folder", "out",
       [](const Workspace& w) {
         w.setFolderPermissions(fs::perms::owner_read | fs::perms::owner_exec);
       },
       "no new file can be made in its folder", unprivileged, true},
      {"no room for the cube", "out",
       [](const Workspace& w) { w.writeFile("out", "an earlier cube"); },
       "writing it failed part way (is the disk full?)",
       e2e::withFileSizeLimit(150), true},
  };
  for (const Case& c : cases) {
    if (c.nativeOnly && !e2e::callsThisSystem()) continue;
    if (c.options.unprivileged && !e2e::runsNatively()) continue;
    Workspace workspace;
    workspace.writeFile("colours.txt", kColours);
    c.make(workspace);
    const auto before = workspace.snapshot();
    const Result result =
        run(workspace, {"--rgb", "colours.txt", "-o", c.output}, c.options);
    EXPECT_EQ(result.exitStatus, 2) << c.name;
    EXPECT_EQ(result.out, "") << c.name;
    EXPECT_EQ(result.err, "vestrel-scan: " + c.output +
                              ": the cube cannot be written there: " + c.why +
                              "; nothing was written.\n")
        << c.name;
    workspace.setFolderPermissions(fs::perms::owner_all);
    EXPECT_EQ(workspace.snapshot(), before) << c.name;
  }
}

// A full disk under standard output: said on standard error, status 2.
TEST_F(ScanCommandLine, ACubeThatCannotBeWrittenOutGivesStatusTwo) {
  if (!e2e::callsThisSystem()) GTEST_SKIP() << "file limits are this system's";
  Workspace workspace;
  workspace.writeFile("colours.txt", kColours);
  const Result result =
      run(workspace, {"--rgb", "colours.txt"}, e2e::withFileSizeLimit(60));
  EXPECT_EQ(result.exitStatus, 2);
  EXPECT_EQ(result.err, "vestrel-scan: the answer could not be written\n");
}

}  // namespace
}  // namespace vestrel::scan
