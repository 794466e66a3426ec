// What vestrel-scan says about a resolution, for the forms its golden
// cases cannot reach from real inputs: a real cube that is not sure as a
// whole though every sticker is, and a reading that is not real though
// vestrel-check finds nothing wrong with it; and the status of each form.

#include "scan/scan_answer.h"

#include <gtest/gtest.h>

#include <string>

#include "scan/cube_file_text.h"
#include "support/cube_builders.h"

namespace vestrel::scan {
namespace {

Resolution sureRealCube() {
  Resolution r;
  r.problem = ScanProblem::kNone;
  r.cube = cubes::solvedPosition();
  r.sure = true;
  r.sureness = 1;
  r.stickerSureness.fill(1);
  return r;
}

TEST(ScanAnswer, ASureRealCubeAsGivenHasNoNotes) {
  const ScanAnswer answer = scanAnswer(sureRealCube());
  EXPECT_EQ(answer.status, 0);
  EXPECT_EQ(answer.cubeFile, cubeFileText(cubes::solvedPosition()));
  EXPECT_EQ(answer.notes, "");
}

TEST(ScanAnswer, ARealCubeSaysWhatWasChangedAndWhatIsLeastSure) {
  Resolution r = sureRealCube();
  r.arrangement.turnOf[2] = 1;
  r.stickerSureness[5] = 0.25F;
  r.otherColour[5] = 4;
  r.sure = false;
  const ScanAnswer answer = scanAnswer(r);
  EXPECT_EQ(answer.status, 0);
  EXPECT_EQ(answer.notes,
            "Top was given turned a quarter turn clockwise; read as turned "
            "back.\n"
            "Least sure of: Front row 2 column 3 (read as Be, else Yw).\n");
}

TEST(ScanAnswer, ARealCubeNotSureAsAWholeSaysSo) {
  Resolution r = sureRealCube();
  r.sure = false;
  r.sureness = 0.5F;
  EXPECT_EQ(scanAnswer(r).notes,
            "Not sure of the reading as a whole: the photos' colours fit it "
            "only loosely; compare it with the cube.\n");
}

TEST(ScanAnswer, NoRealCubeGivesTheBestReadingAndTheFindings) {
  Resolution r = sureRealCube();
  r.problem = ScanProblem::kNoRealCubeNear;
  r.findings = "- a finding\n";
  const ScanAnswer answer = scanAnswer(r);
  EXPECT_EQ(answer.status, 1);
  EXPECT_EQ(answer.cubeFile, cubeFileText(r.cube));
  EXPECT_EQ(answer.notes,
            "Not a real cube: no real cube is near these colours; the best "
            "reading is written, each sticker read as its nearest colour.\n"
            "vestrel-check's findings for it:\n- a finding\n");
}

TEST(ScanAnswer, CentresOfOneColourGiveTheBestReading) {
  Resolution r = sureRealCube();
  r.problem = ScanProblem::kCentresAlike;
  // The nearest colours may make a real cube whose colours still lie far
  // from the photos'.
  r.findings = "";
  const ScanAnswer answer = scanAnswer(r);
  EXPECT_EQ(answer.status, 1);
  EXPECT_EQ(answer.notes,
            "Not a real cube: two centres show one colour, so the photos do "
            "not show six colours; the best reading is written, centres of "
            "one colour read as one.\n"
            "vestrel-check finds nothing wrong with it, but its colours lie "
            "far from the photos': compare it with the cube.\n");
}

}  // namespace
}  // namespace vestrel::scan
