#pragma once
// What vestrel-check notes about the words of a cube file as vestrel's
// reader (cubefile/cube_reader.h) hears them: the line of each colour word,
// the colour word after the 54th, the skipped words that look like colour
// words, and the skipped words between each two colour words.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "check/near_miss.h"
#include "cube/colours.h"
#include "cube/cube_state.h"
#include "cubefile/cube_reader.h"

namespace vestrel::check {

// A skipped word that looks like one or more colour words.
struct SkippedWord {
  std::string text;  // its bytes (longer words are never flagged)
  long long line = 0;
  // The sticker this word would have given if it, and every such word
  // before it, had been read as the colour words it resembles: the colour
  // words read before it plus what the earlier skipped words stand for. 54
  // or more when that lies beyond the cube.
  int sticker = 0;
  // The colour words read before it.
  int colourWordsBefore = 0;
  // By how many places every later sticker has shifted under that reading:
  // what this word and the earlier skipped words stand for.
  int shift = 0;
  NearMiss nearMiss;
};

// A word as heard, for showing: its first bytes, and whether there are more.
struct ShownWord {
  std::string head;
  bool cut = false;
  long long line = 0;
};

// The skipped words between two colour words: how many, and the first.
struct Gap {
  long long words = 0;
  ShownWord first;
};

// Skipped words listed one by one; further ones are only counted.
inline constexpr int kListedSkippedWords = 10;

// The colour words the checker hears: the 54 of the cube and the one after.
inline constexpr int kHeardColourWords = kStickerCount + 1;

class FileWords final : public WordListener {
 public:
  bool heard(const HeardWord& word) override;
  void fileEnded(long long lastLine) override { lastLine_ = lastLine; }

  // Colour words read as stickers, at most 54.
  int colourWords() const { return std::min(heardColourWords_, kStickerCount); }
  // Colour word i (i < 55, and < colourWords() or the one after the 54th)
  // and its line.
  ColourCode code(int i) const { return codes_[static_cast<std::size_t>(i)]; }
  long long line(int i) const { return lines_[static_cast<std::size_t>(i)]; }
  // The colour words heard, the one after the 54th included.
  int heardColourWords() const { return heardColourWords_; }
  bool hasExtraColourWord() const { return heardColourWords_ > kStickerCount; }

  const std::vector<SkippedWord>& skippedWords() const { return skipped_; }
  // Skipped words that look like colour words beyond the listed ones.
  long long unlistedSkippedWords() const { return unlisted_; }
  // The skipped words just before colour word i (i <= 54), of any kind.
  const Gap& gap(int i) const { return gaps_[static_cast<std::size_t>(i)]; }
  // The last line of the file (a line feed at the very end starts none);
  // 0 for an empty file. Known once the file has ended.
  long long lastLine() const { return lastLine_; }

 private:
  void skippedWord(const HeardWord& word, bool first);

  std::array<ColourCode, kHeardColourWords> codes_{};
  std::array<long long, kHeardColourWords> lines_{};
  int heardColourWords_ = 0;
  std::vector<SkippedWord> skipped_;
  long long unlisted_ = 0;
  int skippedStickers_ = 0;  // what the skipped words so far stand for
  std::array<Gap, kHeardColourWords> gaps_{};
  long long lastLine_ = 0;
  bool wordHeard_ = false;
};

}  // namespace vestrel::check
