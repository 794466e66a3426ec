// What the checker notes about the words that vestrel's reader hears: on any
// text, the lines of the colour words, the colour word after the 54th, the
// skipped words that look like colour words and the skipped words between
// colour words must be those of an independent split of the text into
// words.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "check/file_reading.h"
#include "cube/colours.h"
#include "cubefile/cube_reader.h"
#include "support/plain_words.h"

namespace vestrel::check {
namespace {

using model::plainWords;
using Word = model::PlainWord;

void feedInPieces(std::string_view text, FileReading& reading,
                  std::mt19937& rng) {
  CubeReader reader(reading.record, &reading.words);
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t piece =
        std::min(text.size() - at,
                 std::uniform_int_distribution<std::size_t>(0, 9)(rng));
    if (reader.consume(text.data() + at, piece) < piece) break;
    at += piece;
  }
  reader.finish();
}

TEST(CheckFileWords, AreThoseOfAPlainSplitOnAnyText) {
  std::mt19937 rng(11);
  for (int round = 0; round < 3000; ++round) {
    const std::string text = model::randomCubeText(rng);
    FileReading reading;
    feedInPieces(text, reading, rng);
    const FileWords& heard = reading.words;

    int colourWords = 0;
    int skippedStickers = 0;
    std::vector<SkippedWord> skipped;
    long long unlisted = 0;
    std::vector<long long> gapWords(kHeardColourWords, 0);
    std::vector<Word> gapFirst(kHeardColourWords);
    for (const Word& word : plainWords(text)) {
      const ColourCode code = colourCodeOf(word.text);
      if (code != 0) {
        ASSERT_EQ(heard.code(colourWords), code) << round;
        ASSERT_EQ(heard.line(colourWords), word.line) << round;
        // Nothing after the colour word after the 54th is needed.
        if (++colourWords == kHeardColourWords) break;
        continue;
      }
      if (gapWords[colourWords]++ == 0) gapFirst[colourWords] = word;
      if (colourWords >= kStickerCount) continue;
      if (auto miss = nearMiss(word.text)) {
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
    ASSERT_EQ(heard.heardColourWords(), colourWords) << round;
    ASSERT_EQ(reading.colourWords(), std::min(colourWords, kStickerCount));
    ASSERT_EQ(heard.skippedWords().size(), skipped.size()) << round;
    for (std::size_t i = 0; i < skipped.size(); ++i) {
      EXPECT_EQ(heard.skippedWords()[i].text, skipped[i].text);
      EXPECT_EQ(heard.skippedWords()[i].line, skipped[i].line);
      EXPECT_EQ(heard.skippedWords()[i].sticker, skipped[i].sticker);
      EXPECT_EQ(heard.skippedWords()[i].colourWordsBefore,
                skipped[i].colourWordsBefore);
      EXPECT_EQ(heard.skippedWords()[i].shift, skipped[i].shift);
    }
    EXPECT_EQ(heard.unlistedSkippedWords(), unlisted) << round;
    for (int gap = 0; gap < kHeardColourWords; ++gap) {
      ASSERT_EQ(heard.gap(gap).words, gapWords[gap]) << round;
      if (gapWords[gap] == 0) continue;
      const std::string& first = gapFirst[gap].text;
      EXPECT_EQ(heard.gap(gap).first.head, first.substr(0, kHeardWordBytes));
      EXPECT_EQ(heard.gap(gap).first.cut, first.size() > kHeardWordBytes);
      EXPECT_EQ(heard.gap(gap).first.line, gapFirst[gap].line);
    }
    if (!heard.hasExtraColourWord()) {
      const long long lineFeeds = std::count(text.begin(), text.end(), '\n');
      const bool openLastLine = !text.empty() && text.back() != '\n';
      EXPECT_EQ(heard.lastLine(), lineFeeds + (openLastLine ? 1 : 0)) << round;
    }
  }
}

TEST(CheckFileWords, LinesEndAtLineFeedsOnly) {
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
    ASSERT_EQ(reading.colourWords(), 1) << c.text;
    EXPECT_EQ(reading.words.line(0), c.firstLine) << c.text;
    EXPECT_EQ(reading.words.lastLine(), c.lastLine) << c.text;
  }
}

TEST(CheckFileWords, StopAtTheFirstColourWordAfterTheFiftyFourth) {
  std::string text;
  for (int i = 0; i < 54; ++i) text += "Rd\n";
  text += "be Gn\nPk";
  FileReading reading;
  CubeReader reader(reading.record, &reading.words);
  EXPECT_EQ(reader.consume(text.data(), text.size()), text.size() - 3);
  reader.finish();
  EXPECT_TRUE(reading.complete());
  ASSERT_TRUE(reading.words.hasExtraColourWord());
  EXPECT_EQ(reading.words.line(kStickerCount), 55);
  EXPECT_EQ(reading.words.code(kStickerCount), colourCodeOf("Gn"));
  // A slip after the 54th colour word moves no sticker.
  EXPECT_TRUE(reading.words.skippedWords().empty());
  EXPECT_EQ(reading.words.gap(kStickerCount).words, 1);
}

}  // namespace
}  // namespace vestrel::check
