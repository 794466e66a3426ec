// The checker reads the words of a cube file twice over: vestrel's own reader
// fills the record that is drawn and analysed, the word scanner says where
// each word stands. On any text, handed over in any pieces, the two must
// agree on the colour words, and the scanner's lines and skipped words must
// be those of an independent split of the text into words.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "check/file_reading.h"
#include "cube/colours.h"

namespace vestrel::check {
namespace {

struct Word {
  std::string text;
  long long line;
};

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
         c == '\r';
}

std::vector<Word> splitIntoWords(std::string_view text) {
  std::vector<Word> words;
  long long line = 1;
  std::size_t i = 0;
  while (i < text.size()) {
    if (isSpace(text[i])) {
      if (text[i] == '\n') ++line;
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && !isSpace(text[end])) ++end;
    words.push_back({std::string(text.substr(i, end - i)), line});
    i = end;
  }
  return words;
}

// Cube-file-like text: colour words, slips, notes and stray bytes, between
// white space of every kind, sometimes with none.
std::string randomText(std::mt19937& rng) {
  static const std::vector<std::string> tokens = {
      "Be",   "Bk",   "Gn",         "Yw",
      "Pk",   "Rd",   "Be",         "Bk",
      "Gn",   "Yw",   "Pk",         "Rd",
      "be",   "BK",   "Be,",        "(Rd)",
      "Bl",   "Blu",  "Blue",       "Front",
      "Back", "Top",  ":",          "1",
      "Face", "BeBk", "Gn\xC2\xA0", std::string(300, 'x') + "Be"};
  static const std::vector<std::string> spaces = {
      " ", "  ", "\t", "\n", "\r\n", "\v", "\f", "\r", ""};
  const int count = std::uniform_int_distribution<int>(0, 140)(rng);
  std::string text;
  for (int i = 0; i < count; ++i) {
    if (std::uniform_int_distribution<int>(0, 9)(rng) == 0) {
      text +=
          static_cast<char>(std::uniform_int_distribution<int>(0, 255)(rng));
    } else {
      text += tokens[std::uniform_int_distribution<std::size_t>(
          0, tokens.size() - 1)(rng)];
    }
    text += spaces[std::uniform_int_distribution<std::size_t>(
        0, spaces.size() - 1)(rng)];
  }
  return text;
}

void feedInPieces(std::string_view text, FileReading& reading,
                  std::mt19937& rng) {
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t piece =
        std::min(text.size() - at,
                 std::uniform_int_distribution<std::size_t>(0, 9)(rng));
    if (!reading.consume(text.data() + at, piece)) break;
    at += piece;
  }
  reading.finish();
}

TEST(CheckWordScan, AgreesWithVestrelsReaderAndAPlainSplitOnAnyText) {
  std::mt19937 rng(11);
  for (int round = 0; round < 3000; ++round) {
    const std::string text = randomText(rng);
    FileReading reading;
    feedInPieces(text, reading, rng);
    const WordScanner& scanner = reading.words();

    // The scanner's colour words are the reader's record.
    ASSERT_EQ(scanner.colourWords(), reading.colourWords()) << round;
    CubeState fromScanner{};
    for (StickerIndex s = 0; s < scanner.colourWords(); ++s) {
      setSticker(fromScanner, s, scanner.code(s));
    }
    ASSERT_EQ(fromScanner, reading.record()) << round;

    // Lines, skipped words and the 55th colour word, from a plain split.
    int colourWords = 0;
    int skippedStickers = 0;
    std::vector<SkippedWord> skipped;
    long long unlisted = 0;
    std::optional<ExtraColourWord> extra;
    for (const Word& word : splitIntoWords(text)) {
      const ColourCode code = colourCodeOf(word.text);
      if (code != 0 && colourWords == kStickerCount) {
        extra = ExtraColourWord{code, word.line};
        break;
      }
      if (code != 0) {
        ASSERT_EQ(scanner.line(colourWords), word.line) << round;
        ++colourWords;
      } else if (auto miss = nearMiss(word.text);
                 miss && colourWords < kStickerCount) {
        // Each slip would have given the stickers after those of the colour
        // words and of the slips before it.
        const int sticker = colourWords + skippedStickers;
        skippedStickers =
            std::min(skippedStickers + miss->stickers, kStickerCount);
        if (skipped.size() < static_cast<std::size_t>(kListedSkippedWords)) {
          skipped.push_back({word.text, word.line, sticker, colourWords,
                             skippedStickers, *miss});
        } else {
          ++unlisted;
        }
      }
    }
    ASSERT_EQ(scanner.skippedWords().size(), skipped.size()) << round;
    for (std::size_t i = 0; i < skipped.size(); ++i) {
      EXPECT_EQ(scanner.skippedWords()[i].text, skipped[i].text);
      EXPECT_EQ(scanner.skippedWords()[i].line, skipped[i].line);
      EXPECT_EQ(scanner.skippedWords()[i].sticker, skipped[i].sticker);
      EXPECT_EQ(scanner.skippedWords()[i].colourWordsBefore,
                skipped[i].colourWordsBefore);
      EXPECT_EQ(scanner.skippedWords()[i].shift, skipped[i].shift);
    }
    EXPECT_EQ(scanner.unlistedSkippedWords(), unlisted) << round;
    ASSERT_EQ(scanner.extraColourWord().has_value(), extra.has_value())
        << round;
    if (extra) {
      EXPECT_EQ(scanner.extraColourWord()->code, extra->code);
      EXPECT_EQ(scanner.extraColourWord()->line, extra->line);
    } else {
      const long long lineFeeds = std::count(text.begin(), text.end(), '\n');
      const bool openLastLine = !text.empty() && text.back() != '\n';
      EXPECT_EQ(scanner.lastLine(), lineFeeds + (openLastLine ? 1 : 0))
          << round;
    }
  }
}

TEST(CheckWordScan, LinesEndAtLineFeedsOnly) {
  struct Case {
    std::string text;
    long long firstLine, lastLine;
  };
  const Case cases[] = {
      {"Be", 1, 1},           {"\nBe\n", 2, 2}, {"\r\n\r\nBe\r\n", 3, 3},
      {"\r\rBe", 1, 1},  // a lone carriage return ends no line
      {"\n\n\nBe\n\n", 4, 5},
  };
  for (const Case& c : cases) {
    FileReading reading;
    readCubeText(c.text, reading);
    ASSERT_EQ(reading.words().colourWords(), 1) << c.text;
    EXPECT_EQ(reading.words().line(0), c.firstLine) << c.text;
    EXPECT_EQ(reading.words().lastLine(), c.lastLine) << c.text;
  }
}

TEST(CheckWordScan, StopsAtTheFirstColourWordAfterTheFiftyFourth) {
  std::string text;
  for (int i = 0; i < 54; ++i) text += "Rd\n";
  text += "be Gn\nPk";
  FileReading reading;
  EXPECT_FALSE(reading.consume(text.data(), text.size()));
  reading.finish();
  EXPECT_TRUE(reading.complete());
  ASSERT_TRUE(reading.words().extraColourWord().has_value());
  EXPECT_EQ(reading.words().extraColourWord()->line, 55);
  EXPECT_EQ(reading.words().extraColourWord()->code, colourCodeOf("Gn"));
  // A slip after the 54th colour word moves no sticker.
  EXPECT_TRUE(reading.words().skippedWords().empty());
}

}  // namespace
}  // namespace vestrel::check
