// The RGB text: 54 lines of red, green and blue in vestrel's sticker
// order, with comments, blank lines, spaces and tabs, LF or CR LF; and a
// clear sentence naming the line for everything else.

#include "scan/rgb_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vestrel::scan {
namespace {

// Sticker s as "s 2s 255-s", one to a line, each line ending with eol.
std::string stickerLines(int count, const std::string& eol = "\n") {
  // With count 54 the lines run from "0 0 255" to "53 106 202": green never passes 106 and blue
  // never drops below 202, so every line of the full text is valid.
  std::string text;
  for (int s = 0; s < count; ++s) {
    text += std::to_string(s) + " " + std::to_string(2 * s) + " " +
            std::to_string(255 - s) + eol;
  }
  return text;
}

// Checks a reading against the pattern of stickerLines. Sticker s is looked up as face s /
// kStickersPerFace and place s % kStickersPerFace. With nine to a face, sticker 10 is face 1,
// place 1, and must hold {10, 20, 245}.
void expectStickers(const RgbTextReading& reading) {
  // ASSERT, not EXPECT, so a reading without samples ends the test before the dereference below.
  // The error sentence is printed with the failure.
  ASSERT_TRUE(reading.samples) << reading.error;
  EXPECT_EQ(reading.error, "");
  for (int s = 0; s < kStickerCount; ++s) {
    // The values are whole numbers well inside float's exact range, so EXPECT_EQ on floats is
    // exact here.
    const Rgb expected = {static_cast<float>(s), static_cast<float>(2 * s),
                          static_cast<float>(255 - s)};
    EXPECT_EQ((*reading.samples)[s / kStickersPerFace][s % kStickersPerFace],
              expected)
        << "sticker " << s;
  }
}

TEST(RgbText, FiftyFourLinesInStickerOrder) {
  expectStickers(readRgbText(stickerLines(54)));
}

// Mixes every allowed form: CR LF ends, a leading comment, an empty line, a line of only spaces
// and a tab, a comment line before each face, and a trailing comment after the values.
TEST(RgbText, CrLfCommentsBlankLinesAndSpacing) {
  // Built up in place: GCC 12 at -O3 warns falsely of overlapping copies in
  // a literal added to a string.
  std::string text = "# a colour sensor's reading\r\n\r\n   \t\r\n";
  for (int s = 0; s < kStickerCount; ++s) {
    if (s % kStickersPerFace == 0) {
      text += "# face ";
      text += std::to_string(s / kStickersPerFace);
      text += "\r\n";
    }
    text += '\t';
    text += std::to_string(s);
    // Green is written with leading zeros, as in "0012" or "000", which must still read as 12 or
    // 0.
    text += "  \t00";
    text += std::to_string(2 * s);
    text += ' ';
    text += std::to_string(255 - s);
    text += "  # sticker\r\n";
  }
  // The text switches to a bare LF here. Its last line is a comment with no line end, so neither
  // form nor an unterminated final line may break the reading.
  text += "\n# done";  // no line end after the last line
  expectStickers(readRgbText(text));
}

TEST(RgbText, TheLastLineNeedsNoLineEnd) {
  std::string text = stickerLines(54);
  // Drops the final '\n', so sticker 53's line ends the text unterminated.
  text.pop_back();
  expectStickers(readRgbText(text));
}

struct Fault {
  const char* name;
  std::string text;
  std::string error;
};

std::string withLine(int at, const std::string& line) {
  std::string text;
  for (int s = 0; s < kStickerCount; ++s)
    text += (s == at ? line : "1 2 3") + "\n";
  return text;
}

class RgbTextFault : public testing::TestWithParam<Fault> {};

// A faulty text must give no samples at all and exactly the table's sentence.
TEST_P(RgbTextFault, IsOneSentenceNamingTheLine) {
  const RgbTextReading reading = readRgbText(GetParam().text);
  EXPECT_FALSE(reading.samples);
  EXPECT_EQ(reading.error, GetParam().error);
}

// Built up in place: GCC 12 at -O3 warns falsely of overlapping copies in
// a literal added to a string.
std::string notANumber(const char* head) {
  std::string text = head;
  text +=
      " is not a number; each line holds three whole numbers from 0 to 255 "
      "(red, green and blue).";
  return text;
}

INSTANTIATE_TEST_SUITE_P(
    Table, RgbTextFault,
    testing::Values(
        Fault{"Letters", withLine(2, "12 1a 3"), notANumber("line 3: \"1a\"")},
        Fault{"Negative", withLine(0, "-5 0 0"), notANumber("line 1: \"-5\"")},
        Fault{"Fraction", withLine(9, "1 2.5 3"),
              notANumber("line 10: \"2.5\"")},
        Fault{"Comma", withLine(4, "1,2,3"),
              "line 5: 1 value; each sticker's "
              "line holds three (red, green and "
              "blue)."},
        Fault{"LoneCarriageReturn", withLine(1, "1 2\r 3"),
              notANumber("line 2: \"2?\"")},
        Fault{"TooLarge", withLine(53, "1 2 256"),
              "line 54: \"256\" is out of range; each value is from 0 to 255."},
        Fault{"HugeNumber", withLine(7, "99999999999999999999 0 0"),
              "line 8: \"99999999999999999999\" is out of range; each value "
              "is from 0 to 255."},
        Fault{"LongWordCut", withLine(0, "1 2 " + std::string(30, 'x')),
              notANumber("line 1: \"xxxxxxxxxxxxxxxxxxxx...\"")},
        Fault{"TwoValues", withLine(3, "10 20 # blue lost"),
              "line 4: 2 values; each sticker's line holds three (red, green "
              "and blue)."},
        Fault{"FourValues", withLine(3, "10 20 30 40"),
              "line 4: 4 values; each sticker's line holds three (red, green "
              "and blue)."},
        Fault{"Empty", "",
              "no stickers: 54 lines of red, green and blue are needed, nine "
              "for each face in the order Front, Back, Top, Bottom, Left, "
              "Right."},
        Fault{"CommentsAlone", "# nothing\n\n# measured\n",
              "no stickers: 54 lines of red, green and blue are needed, nine "
              "for each face in the order Front, Back, Top, Bottom, Left, "
              "Right."},
        Fault{"OneSticker", "1 2 3\n",
              "only 1 sticker: 54 lines of red, green and blue are needed, "
              "nine for each face in the order Front, Back, Top, Bottom, "
              "Left, Right."},
        Fault{"FiftyThree", stickerLines(53),
              "only 53 stickers: 54 lines of red, green and blue are needed, "
              "nine for each face in the order Front, Back, Top, Bottom, "
              "Left, Right."},
        Fault{"FiftyFive", "# 55\n" + stickerLines(55),
              "line 56: a 55th sticker; the text holds 54, one a line."},
        Fault{"LargerThanTheCap",
              stickerLines(54) + std::string(kLongestRgbText, '#'),
              "the text is larger than 16 MiB; 54 lines of red, green and "
              "blue take a few hundred bytes."}),
    [](const testing::TestParamInfo<Fault>& info) { return info.param.name; });

}  // namespace
}  // namespace vestrel::scan
