// Which skipped words the checker takes for slips: colour words in another
// case, with characters glued on, one letter away, or full colour names; and
// which it leaves alone as notes.

#include "check/near_miss.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vestrel::check {
namespace {

struct Case {
  std::string word;
  std::optional<NearMissKind> kind;  // nothing: an ordinary note
  std::vector<std::string_view> targets;
  int stickers = 1;
};

TEST(CheckNearMiss, SlipsAreFoundAndNotesLeftAlone) {
  using K = NearMissKind;
  const Case cases[] = {
      // Another case.
      {"be", K::kOtherCase, {"Be"}},
      {"BE", K::kOtherCase, {"Be"}},
      {"bK", K::kOtherCase, {"Bk"}},
      {"RD", K::kOtherCase, {"Rd"}},
      // Full colour names, in any case.
      {"Blue", K::kColourName, {"Blue"}},
      {"RED", K::kColourName, {"Red"}},
      {"yellow", K::kColourName, {"Yellow"}},
      // Glued on: punctuation, brackets, digits, bytes of other scripts,
      // several colour words in one.
      {"Be,", K::kGlued, {"Be"}},
      {"(Rd)", K::kGlued, {"Rd"}},
      {"gn.", K::kGlued, {"Gn"}},
      {"Pk1", K::kGlued, {"Pk"}},
      {"Yw\xC2\xA0", K::kGlued, {"Yw"}},
      {"Front:Gn", K::kGlued, {"Gn"}},
      {"Blue;", K::kGlued, {"Blue"}},
      {"Be,Bk,Gn", K::kGlued, {"Be", "Bk", "Gn"}, 3},
      {"BeBk", K::kGlued, {"Be", "Bk"}, 2},
      {"(BeRd)", K::kGlued, {"Be", "Rd"}, 2},
      // One letter added, lost, changed or two swapped, keeping the first.
      {"Bl", K::kOneLetterAway, {"Be", "Bk"}},
      {"B", K::kOneLetterAway, {"Be", "Bk"}},
      {"Blu", K::kOneLetterAway, {"Blue"}},
      {"Gren", K::kOneLetterAway, {"Green"}},
      {"Pnik", K::kOneLetterAway, {"Pink"}},
      {"Rdd", K::kOneLetterAway, {"Rd", "Red"}},
      {"Grn", K::kOneLetterAway, {"Gn"}},
      {"Ywl", K::kOneLetterAway, {"Yw"}},
      {"Blak", K::kOneLetterAway, {"Black"}},
      // Notes: face names (Back is one letter from Black), labels, numbers.
      {"Front", std::nullopt, {}},
      {"Back", std::nullopt, {}},
      {"BACK", std::nullopt, {}},
      {"Back:", std::nullopt, {}},
      {"Top", std::nullopt, {}},
      {"Bottom", std::nullopt, {}},
      {"Left", std::nullopt, {}},
      {"Right", std::nullopt, {}},
      {"Face", std::nullopt, {}},
      {":", std::nullopt, {}},
      {"1", std::nullopt, {}},
      {"Row", std::nullopt, {}},
      {"F1", std::nullopt, {}},
      // One letter from a colour word but not starting like it.
      {"he", std::nullopt, {}},
      {"we", std::nullopt, {}},
      {"eB", std::nullopt, {}},
      // Two letters away, or misspelt with more glued on.
      {"Bluish", std::nullopt, {}},
      {"Gren1", std::nullopt, {}},
      // Longer than any word examined.
      {std::string(kLongestExaminedWord, ',') + "Be", std::nullopt, {}},
  };
  for (const Case& c : cases) {
    const auto found = nearMiss(c.word);
    ASSERT_EQ(found.has_value(), c.kind.has_value()) << c.word;
    if (!found) continue;
    EXPECT_EQ(found->kind, *c.kind) << c.word;
    EXPECT_EQ(found->targets, c.targets) << c.word;
    EXPECT_EQ(found->stickers, c.stickers) << c.word;
  }
}

// What a slip was meant as is the colour it stands for: one letter from a
// colour word and from its name is one colour, from two colours none.
TEST(CheckNearMiss, TheColourMeantCountsColoursNotMatches) {
  struct Meant {
    std::string word;
    std::optional<std::vector<ColourCode>> colours;
  };
  const ColourCode be = colourCodeOf("Be"), bk = colourCodeOf("Bk"),
                   pk = colourCodeOf("Pk"), rd = colourCodeOf("Rd"),
                   gn = colourCodeOf("Gn");
  const Meant cases[] = {
      {"Pnk", {{pk}}},     {"Rid", {{rd}}},
      {"Rod", {{rd}}},     {"Rdd", {{rd}}},
      {"Pnik", {{pk}}},    {"Bl", std::nullopt},
      {"B", std::nullopt}, {"Be,Bk,Gn", {{be, bk, gn}}},
      {"RED", {{rd}}},
  };
  for (const Meant& c : cases) {
    const auto miss = nearMiss(c.word);
    ASSERT_TRUE(miss.has_value()) << c.word;
    EXPECT_EQ(meantColours(*miss), c.colours) << c.word;
  }
  EXPECT_EQ(possibleColours(*nearMiss("Bl")),
            (std::vector<ColourCode>{be, bk}));
  EXPECT_EQ(possibleColours(*nearMiss("Rdd")), std::vector<ColourCode>{rd});
}

// A byte order mark glued to a colour word is named as the mark only where
// an editor puts it, at the start of the file; anywhere else, and glued to
// anything but one colour word, the word is judged as any other.
TEST(CheckNearMiss, AByteOrderMarkIsNamedAtTheStartOfTheFile) {
  using K = NearMissKind;
  struct Marked {
    std::string word;
    bool first;
    std::optional<NearMissKind> kind;
    std::vector<std::string_view> targets;
  };
  const Marked cases[] = {
      {"\xEF\xBB\xBFRd", true, K::kByteOrderMark, {"Rd"}},
      {"\xEF\xBB\xBFPk", true, K::kByteOrderMark, {"Pk"}},
      {"\xEF\xBB\xBFRd", false, K::kGlued, {"Rd"}},
      {"\xEF\xBB\xBFRd,", true, K::kGlued, {"Rd"}},
      {"\xEF\xBB\xBFRdBe", true, K::kGlued, {"Rd", "Be"}},
      {"\xEF\xBBRd", true, K::kGlued, {"Rd"}},  // not the whole mark
      {"\xEF\xBB\xBF"
       "Front",
       true,
       std::nullopt,
       {}},
      {"\xEF\xBB\xBF", true, std::nullopt, {}},
  };
  for (const Marked& c : cases) {
    const auto found = nearMiss(c.word, c.first);
    ASSERT_EQ(found.has_value(), c.kind.has_value()) << c.word;
    if (!found) continue;
    EXPECT_EQ(found->kind, *c.kind) << c.word;
    EXPECT_EQ(found->targets, c.targets) << c.word;
    EXPECT_EQ(found->stickers, static_cast<int>(c.targets.size())) << c.word;
  }
  EXPECT_EQ(meantColours(*nearMiss("\xEF\xBB\xBFGn", true)),
            std::vector<ColourCode>{colourCodeOf("Gn")});
}

// The reader hands over each word in bytes it reuses for the next, and the
// answer reads a skipped word's near miss once the whole file is read: what
// a word resembles never points into the word's own bytes.
TEST(CheckNearMiss, OutlivesTheBytesOfItsWord) {
  for (const std::string_view text :
       {"\xEF\xBB\xBFGn", "rd", "Pnk", "RdBe", "Rd,Be", "BLUE", "Pink"}) {
    const std::string kept(text);
    const auto expected = nearMiss(kept, true);
    std::string bytes(text);
    const auto found = nearMiss(bytes, true);
    ASSERT_TRUE(expected && found) << text;
    std::fill(bytes.begin(), bytes.end(), 'x');
    EXPECT_EQ(found->targets, expected->targets) << text;
    EXPECT_EQ(meantColours(*found), meantColours(*expected)) << text;
  }
}

TEST(CheckNearMiss, FaceLabelsAreKnownInAnyCaseWithAColon) {
  for (const char* label : {"Front", "back:", "TOP", "Face", "Right:"})
    EXPECT_TRUE(isFaceLabel(label)) << label;
  for (const char* word : {"Yel", "Fronts", "::", "Row", "Top::"})
    EXPECT_FALSE(isFaceLabel(word)) << word;
}

TEST(CheckNearMiss, TheLongestExaminedWordIsStillExamined) {
  const std::string word = std::string(kLongestExaminedWord - 2, ',') + "Be";
  ASSERT_TRUE(nearMiss(word).has_value());
  EXPECT_EQ(nearMiss(word)->kind, NearMissKind::kGlued);
}

}  // namespace
}  // namespace vestrel::check
