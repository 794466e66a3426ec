// The skipped words read as the colours they look like (check/readings.h):
// in real cubes typed one word to a line, slips put in place of colour words
// must be read back as the colours they replaced, and only those readings
// under which the file is a real cube are kept.

#include "check/readings.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "check/file_reading.h"
#include "cube/colours.h"
#include "support/cube_builders.h"
#include "support/cube_model.h"

namespace vestrel::check {
namespace {

// Sticker s of a real cube is on line s + 1; the slips replace whole lines.
struct Typed {
  model::Stickers cube;
  std::vector<std::string> lines;
};

Typed typedCube(std::mt19937& rng) {
  Typed typed{cubes::randomRealCube(rng), {}};
  for (int c : typed.cube)
    typed.lines.emplace_back(colourText(static_cast<ColourCode>(c)));
  return typed;
}

FileWords heard(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + '\n';
  FileReading reading;
  readCubeText(text, reading);
  return reading.words;
}

// The first sticker of the cube with the colour, from sticker from on.
StickerIndex firstOf(const model::Stickers& cube, int colour, int from = 0) {
  for (StickerIndex s = from; s < kStickerCount; ++s)
    if (cube[s] == colour) return s;
  return -1;
}

std::string lower(std::string_view word) {
  std::string text(word);
  for (char& c : text) c = static_cast<char>(c | 0x20);
  return text;
}

TEST(CheckReadings, ASlipIsReadAsTheColourItReplaced) {
  std::mt19937 rng(31);
  for (int round = 0; round < 50; ++round) {
    Typed typed = typedCube(rng);
    const StickerIndex s = std::uniform_int_distribution<int>(0, 53)(rng);
    const auto colour = static_cast<ColourCode>(typed.cube[s]);
    typed.lines[s] = lower(colourText(colour));  // "be" for Be
    const FileWords words = heard(typed.lines);
    EXPECT_EQ(heardColours(words).size(), kStickerCount - 1u);
    const std::vector<SlipReading> working = workingReadings(words);
    ASSERT_EQ(working.size(), 1u) << "round " << round;
    EXPECT_EQ(working[0], SlipReading{{colour}}) << "round " << round;
  }
}

// "Bl" is one letter from Be and from Bk: both are tried, and the cube
// keeps the one it needs.
TEST(CheckReadings, AnUnclearSlipIsTriedAsEachColourItMayStandFor) {
  std::mt19937 rng(32);
  const ColourCode be = colourCodeOf("Be"), bk = colourCodeOf("Bk");
  for (int round = 0; round < 20; ++round) {
    Typed typed = typedCube(rng);
    const ColourCode colour = round % 2 == 0 ? be : bk;
    const StickerIndex s = firstOf(typed.cube, colour);
    typed.lines[s] = "Bl";
    const std::vector<SlipReading> working =
        workingReadings(heard(typed.lines));
    ASSERT_EQ(working.size(), 1u) << "round " << round;
    EXPECT_EQ(working[0], SlipReading{{colour}}) << "round " << round;
  }
}

// A word that holds two colour words stands for two stickers; with the
// colour word after the 54th, the file holds one word too many, which the
// reading leaves out.
TEST(CheckReadings, AGluedSlipStandsForEachColourWordItHolds) {
  std::mt19937 rng(33);
  Typed typed = typedCube(rng);
  const std::string pair = std::string(colourText(typed.cube[10])) +
                           std::string(colourText(typed.cube[11]));
  typed.lines[10] = pair;
  typed.lines.erase(typed.lines.begin() + 11);
  typed.lines.emplace_back("Rd");  // after the 54th: never a sticker
  const std::vector<SlipReading> working = workingReadings(heard(typed.lines));
  ASSERT_EQ(working.size(), 1u);
  EXPECT_EQ(working[0],
            (SlipReading{{static_cast<ColourCode>(typed.cube[10]),
                          static_cast<ColourCode>(typed.cube[11])}}));
}

TEST(CheckReadings, NothingIsTriedWhenTheSlipsAreTooManyOrNone) {
  std::mt19937 rng(34);
  const Typed real = typedCube(rng);
  // No skipped word at all.
  EXPECT_TRUE(workingReadings(heard(real.lines)).empty());
  // Seven unclear words: 128 readings, more than are tried.
  Typed unclear = real;
  for (int k = 0, from = 0; k < 7; ++k) {
    const StickerIndex s = firstOf(unclear.cube, colourCodeOf("Be"), from);
    const StickerIndex t = firstOf(unclear.cube, colourCodeOf("Bk"), from);
    const StickerIndex at = s < 0 ? t : t < 0 ? s : std::min(s, t);
    ASSERT_GE(at, 0);
    unclear.lines[at] = "Bl";
    from = at + 1;
  }
  EXPECT_TRUE(workingReadings(heard(unclear.lines)).empty());
  // Eleven clear slips: one is only counted, not listed, so it has no
  // reading.
  Typed many = real;
  for (StickerIndex s = 0; s < 11; ++s) many.lines[s] = lower(many.lines[s]);
  EXPECT_TRUE(workingReadings(heard(many.lines)).empty());
  many.lines[10] = real.lines[10];
  EXPECT_EQ(workingReadings(heard(many.lines)).size(), 1u);
}

// A slip that no colour makes real: nothing is kept.
TEST(CheckReadings, NoReadingIsKeptWhenNoneMakesTheCubeReal) {
  std::mt19937 rng(35);
  Typed typed = typedCube(rng);
  const auto colour = static_cast<ColourCode>(typed.cube[0]);
  const ColourCode other = colour == kLastColour
                               ? kFirstColour
                               : static_cast<ColourCode>(colour + 1);
  typed.lines[0] = lower(colourText(other));  // the wrong colour, mistyped
  EXPECT_TRUE(workingReadings(heard(typed.lines)).empty());
}

}  // namespace
}  // namespace vestrel::check
