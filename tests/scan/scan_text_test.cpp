// The texts a photo reader writes: the cube file (face names before each
// face, CR LF) that vestrel's own reader reads back as the same cube,
// vestrel-check's findings for it, what was changed in the photos, and
// the stickers least sure of.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>

#include "cube/colours.h"
#include "cubefile/cube_reader.h"
#include "scan/cube_file_text.h"
#include "scan/scan_messages.h"
#include "support/cube_builders.h"
#include "support/printers.h"
#include "support/scan_samples.h"

namespace vestrel::scan {
namespace {

// Feeds the whole text in one consume call, then finish. complete() is checked so that a text
// missing stickers fails the test. The cube starts zeroed, so anything unread stays zero.
CubeState readBack(const std::string& text) {
  CubeState cube{};
  CubeReader reader(cube);
  reader.consume(text.data(), text.size());
  reader.finish();
  EXPECT_TRUE(reader.complete());
  return cube;
}

TEST(CubeFileText, FaceNamesThenRowsWithCrLf) {
  // Front Be, Back Bk, Top Gn, Bottom Yw, Left Pk, Right Rd, and Front's
  // first row Rd Be Gn.
  CubeState cube = cubes::solvedPosition();
  // The expected text shows code 6 written as Rd and code 3 as Gn, at Front's first and third
  // stickers.
  setSticker(cube, 0, 6);
  setSticker(cube, 2, 3);
  EXPECT_EQ(cubeFileText(cube),
            "Front\r\nRd Be Gn\r\nBe Be Be\r\nBe Be Be\r\n"
            "Back\r\nBk Bk Bk\r\nBk Bk Bk\r\nBk Bk Bk\r\n"
            "Top\r\nGn Gn Gn\r\nGn Gn Gn\r\nGn Gn Gn\r\n"
            "Bottom\r\nYw Yw Yw\r\nYw Yw Yw\r\nYw Yw Yw\r\n"
            "Left\r\nPk Pk Pk\r\nPk Pk Pk\r\nPk Pk Pk\r\n"
            "Right\r\nRd Rd Rd\r\nRd Rd Rd\r\nRd Rd Rd\r\n");
}

// A fixed seed keeps the ten random positions the same on every run. Each must survive writing and
// reading back unchanged.
TEST(CubeFileText, VestrelReadsItBackAsTheSameCube) {
  std::mt19937 rng(1);
  for (int i = 0; i < 10; ++i) {
    const CubeState cube = cubes::randomPosition(rng);
    EXPECT_EQ(readBack(cubeFileText(cube)), cube);
  }
}

TEST(CubeFileText, ARealCubeHasNoFindings) {
  std::mt19937 rng(2);
  // Any real cube, here one drawn with seed 2, must give an empty findings text.
  EXPECT_EQ(checkFindingsText(scanning::randomRealCube(rng, 30)), "");
}

// The findings name the file's own lines: Front's first row is line 2.
TEST(CubeFileText, FindingsNameTheLinesOfTheFileWritten) {
  std::mt19937 rng(3);
  CubeState cube = scanning::randomRealCube(rng, 30);
  const ColourCode was = stickerAt(cube, 1);
  // Picks a colour that always differs from the one there: 2 when it was 1, else 1.
  const ColourCode other = was == 1 ? 2 : 1;
  setSticker(cube, 1, other);
  const std::string findings = checkFindingsText(cube);
  const std::string first = "- Front row 1 column 2 (line 2) reads " +
                            std::string(colourText(other)) + "; with " +
                            std::string(colourText(was)) +
                            " there the cube is real.\n";
  // Only the first finding is fixed. More may follow it, and the text must still end in a line
  // feed.
  EXPECT_EQ(findings.substr(0, first.size()), first) << findings;
  EXPECT_EQ(findings.back(), '\n');
  // The answer text for the same cube holds the findings word for word.
  EXPECT_NE(checkAnswerText(cube).find(findings), std::string::npos);
}

struct Change {
  const char* name;
  PhotoArrangement arrangement;
  std::vector<std::string> sentences;
};

// One face's turn count on an otherwise unchanged arrangement. In the table, 1 reads as a quarter
// turn clockwise, 2 as a half turn, and 3 as a quarter turn anticlockwise.
PhotoArrangement turned(FaceIndex face, int turns) {
  PhotoArrangement a;
  a.turnOf[face] = turns;
  return a;
}

PhotoArrangement exchanged(FaceIndex x, FaceIndex y) {
  PhotoArrangement a;
  std::swap(a.photoAt[x], a.photoAt[y]);
  return a;
}

PhotoArrangement exchangedAndTurned() {
  PhotoArrangement a = exchanged(4, 5);
  // The turn is set on place 4 after the exchange. The expected sentence names it "Left (the photo
  // given as Right)", so turnOf is indexed by the place read, not by the photo.
  a.turnOf[4] = 2;
  return a;
}

// Front read from the photo given as Top, Top from Left's, Left from
// Front's.
PhotoArrangement threeInTheWrongPlaces() {
  PhotoArrangement a;
  // Place 0 (Front) reads photo 2 (Top), place 2 (Top) reads photo 4 (Left), and place 4 (Left)
  // reads photo 0 (Front). Places 1, 3 and 5 keep their own photos.
  a.photoAt = {2, 1, 4, 3, 0, 5};
  return a;
}

class ChangeSentences : public testing::TestWithParam<Change> {};

TEST_P(ChangeSentences, SayWhatWasChanged) {
  EXPECT_EQ(changeSentences(GetParam().arrangement), GetParam().sentences);
}

// AsGiven uses the default arrangement and must give no sentences at all.
INSTANTIATE_TEST_SUITE_P(
    Table, ChangeSentences,
    testing::Values(
        Change{"AsGiven", {}, {}},
        Change{"QuarterClockwise",
               turned(2, 1),
               {"Top was given turned a quarter turn clockwise; read as "
                "turned back."}},
        Change{"Half",
               turned(0, 2),
               {"Front was given turned half a turn; read as turned back."}},
        Change{"QuarterAnticlockwise",
               turned(3, 3),
               {"Bottom was given turned a quarter turn anticlockwise; read "
                "as turned back."}},
        Change{"Exchanged",
               exchanged(4, 5),
               {"The Left and Right photos were exchanged; read as each in "
                "the other's place."}},
        Change{"ExchangedAndTurned",
               exchangedAndTurned(),
               {"The Left and Right photos were exchanged; read as each in "
                "the other's place.",
                "Left (the photo given as Right) was given turned half a "
                "turn; read as turned back."}},
        Change{"ThreeInTheWrongPlaces",
               threeInTheWrongPlaces(),
               {"The photos given as Top, Left and Front were in the wrong "
                "places; read as Front, Top and Left, in that order."}}),
    [](const testing::TestParamInfo<Change>& info) { return info.param.name; });

TEST(LeastSure, TheLeastSureFirstWithTheirOtherColour) {
  Resolution resolution;
  resolution.cube = cubes::solvedPosition();
  resolution.stickerSureness.fill(1);
  resolution.stickerSureness[10] = 0.5F;
  resolution.otherColour[10] = 4;
  resolution.stickerSureness[53] = 0.25F;
  resolution.otherColour[53] = 5;
  resolution.stickerSureness[0] = 0.75F;
  // Ranked from least sure: 53 at 0.25, 10 at 0.5, 0 at 0.75. Stickers at 1 are left out, so a
  // limit of 5 still gives three.
  EXPECT_EQ(leastSureStickers(resolution, 5),
            (std::vector<StickerIndex>{53, 10, 0}));
  EXPECT_EQ(leastSureStickers(resolution, 2),
            (std::vector<StickerIndex>{53, 10}));
  // Sticker 53 is Right row 3 column 3, and sticker 10 is Back row 1 column 2 (9 + 1). "read as"
  // gives the cube's colour and "else" gives otherColour, so code 5 prints as Pk and code 4 as Yw.
  EXPECT_EQ(leastSureSentence(resolution, 2),
            "Least sure of: Right row 3 column 3 (read as Rd, else Pk), Back "
            "row 1 column 2 (read as Bk, else Yw).");
  // With every sticker fully sure, the sentence is empty under the default count.
  resolution.stickerSureness.fill(1);
  EXPECT_EQ(leastSureSentence(resolution), "");
}

}  // namespace
}  // namespace vestrel::scan
