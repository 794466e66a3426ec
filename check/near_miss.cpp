#include "check/near_miss.h"

#include <algorithm>
#include <array>
#include <string>

#include "cube/colours.h"
#include "tools/file_start.h"

namespace vestrel::check {
namespace {

bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char x, char y) { return lower(x) == lower(y); });
}

// Words people write beside the stickers: face names and "Face".
bool isKnownNote(std::string_view word) {
  if (sameIgnoringCase(word, "Face")) return true;
  return std::any_of(
      kFaceNames.begin(), kFaceNames.end(),
      [&](std::string_view name) { return sameIgnoringCase(word, name); });
}

// The colour text or name equal to word in any case, if any.
std::optional<std::string_view> colourInAnyCase(std::string_view word) {
  for (int i = 0; i < kColourCount; ++i) {
    if (sameIgnoringCase(word, kColourTexts[i])) return kColourTexts[i];
    if (sameIgnoringCase(word, kColourNames[i])) return kColourNames[i];
  }
  return std::nullopt;
}

// Optimal string alignment distance of at most one, ignoring case: one
// letter added, lost, changed, or two neighbours swapped.
bool oneEditApart(std::string_view a, std::string_view b) {
  if (a.size() > b.size()) std::swap(a, b);
  if (b.size() - a.size() > 1) return false;
  std::size_t i = 0;
  while (i < a.size() && lower(a[i]) == lower(b[i])) ++i;
  if (i == a.size()) return b.size() - a.size() == 1;
  if (a.size() == b.size()) {
    const std::string_view restA = a.substr(i + 1), restB = b.substr(i + 1);
    const bool changed = sameIgnoringCase(restA, restB);
    const bool swapped = i + 1 < a.size() && lower(a[i]) == lower(b[i + 1]) &&
                         lower(a[i + 1]) == lower(b[i]) &&
                         sameIgnoringCase(a.substr(i + 2), b.substr(i + 2));
    return changed || swapped;
  }
  return sameIgnoringCase(a.substr(i), b.substr(i + 1));
}

// Colour texts and names one edit from word that start with its letter: a
// slip rarely changes the first letter, while words such as "he" or "we"
// are one letter from "Be" too.
std::vector<std::string_view> oneLetterFrom(std::string_view word) {
  std::vector<std::string_view> targets;
  for (int i = 0; i < kColourCount; ++i) {
    for (std::string_view target : {kColourTexts[i], kColourNames[i]}) {
      if (lower(word[0]) == lower(target[0]) && oneEditApart(word, target)) {
        targets.push_back(target);
      }
    }
  }
  return targets;
}

// The colour texts that letters, made of nothing but colour texts in any
// case, splits into ("BeBk" -> Be, Bk); empty when it is not such a word.
std::vector<std::string_view> colourTextsIn(std::string_view letters) {
  std::vector<std::string_view> texts;
  if (letters.size() % 2 != 0) return {};
  for (std::size_t i = 0; i < letters.size(); i += 2) {
    const auto text = colourInAnyCase(letters.substr(i, 2));
    if (!text) return {};
    texts.push_back(*text);
  }
  return texts;
}

// The colour words and names that the letter runs of word hold.
std::vector<std::string_view> colourWordsInRuns(std::string_view word) {
  std::vector<std::string_view> found;
  std::size_t i = 0;
  while (i < word.size()) {
    if (!isLetter(word[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < word.size() && isLetter(word[end])) ++end;
    const std::string_view run = word.substr(i, end - i);
    if (const auto colour = colourInAnyCase(run)) {
      found.push_back(*colour);
    } else {
      const auto texts = colourTextsIn(run);
      found.insert(found.end(), texts.begin(), texts.end());
    }
    i = end;
  }
  return found;
}

bool isKnownColourText(std::string_view text) {
  return std::find(kColourTexts.begin(), kColourTexts.end(), text) !=
         kColourTexts.end();
}

std::optional<NearMiss> lettersOnly(std::string_view word) {
  if (isKnownNote(word)) return std::nullopt;
  if (const auto colour = colourInAnyCase(word)) {
    return NearMiss{isKnownColourText(*colour) ? NearMissKind::kOtherCase
                                               : NearMissKind::kColourName,
                    {*colour},
                    1};
  }
  if (const auto texts = colourTextsIn(word); texts.size() > 1) {
    return NearMiss{NearMissKind::kGlued, texts,
                    static_cast<int>(texts.size())};
  }
  if (auto targets = oneLetterFrom(word); !targets.empty()) {
    return NearMiss{NearMissKind::kOneLetterAway, std::move(targets), 1};
  }
  return std::nullopt;
}

// The colour of a colour text or name.
ColourCode colourOf(std::string_view target) {
  for (int i = 0; i < kColourCount; ++i) {
    if (target == kColourTexts[i] || target == kColourNames[i]) {
      return static_cast<ColourCode>(i + 1);
    }
  }
  return 0;
}

}  // namespace

std::optional<NearMiss> nearMiss(std::string_view word, bool firstInFile) {
  if (word.empty() || word.size() > kLongestExaminedWord) return std::nullopt;
  if (firstInFile && tools::isMarkedColourWord(word)) {
    // The colour word's own text: the word's bytes are the reader's, which
    // it reuses for the next word, and the answer reads this after the file.
    return NearMiss{
        NearMissKind::kByteOrderMark,
        {*colourInAnyCase(word.substr(tools::kByteOrderMark.size()))},
        1};
  }
  if (std::all_of(word.begin(), word.end(), isLetter)) return lettersOnly(word);
  auto held = colourWordsInRuns(word);
  if (held.empty()) return std::nullopt;
  const int stickers = static_cast<int>(held.size());
  return NearMiss{NearMissKind::kGlued, std::move(held), stickers};
}

bool isFaceLabel(std::string_view word) {
  if (!word.empty() && word.back() == ':') word.remove_suffix(1);
  return isKnownNote(word);
}

std::optional<std::vector<ColourCode>> meantColours(const NearMiss& miss) {
  std::vector<ColourCode> colours;
  for (std::string_view target : miss.targets)
    colours.push_back(colourOf(target));
  if (miss.kind == NearMissKind::kOneLetterAway) {
    // One letter from a colour word and from its name ("Pnk" from Pk and
    // Pink) still means one colour; from two colours ("Bl") it is unclear.
    if (std::any_of(colours.begin(), colours.end(),
                    [&](ColourCode c) { return c != colours[0]; })) {
      return std::nullopt;
    }
    colours.resize(1);
  }
  return colours;
}

std::vector<ColourCode> possibleColours(const NearMiss& miss) {
  std::vector<ColourCode> colours;
  for (std::string_view target : miss.targets) {
    const ColourCode colour = colourOf(target);
    if (std::find(colours.begin(), colours.end(), colour) == colours.end())
      colours.push_back(colour);
  }
  return colours;
}

}  // namespace vestrel::check
