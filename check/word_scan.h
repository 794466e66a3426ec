#pragma once
// The words of a cube file with their lines: which word gave each sticker,
// which words that look like colour words were skipped, and where the file
// goes on past the 54th colour word.
//
// Words and colour words follow vestrel's reader (cubefile/cube_reader.h):
// runs of bytes between white space, a colour word being exactly one of the
// six colour texts. Lines end at line feeds, so a CR LF ends one line.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "check/near_miss.h"
#include "cube/colours.h"
#include "cube/cube_state.h"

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

// The first colour word after the 54th: it and everything after are unread.
struct ExtraColourWord {
  ColourCode code = 0;
  long long line = 0;
};

// Skipped words listed one by one; further ones are only counted.
inline constexpr int kListedSkippedWords = 10;

class WordScanner {
 public:
  // Takes the next bytes of the file; false once the first colour word
  // after the 54th has been met, after which nothing more is needed.
  bool consume(const char* data, std::size_t size);
  // The file has ended: a word still open ends here.
  void finish();

  int colourWords() const { return colourWords_; }
  // Sticker s (s < colourWords()) came from a word of this colour on this line.
  ColourCode code(StickerIndex s) const { return codes_[s]; }
  long long line(StickerIndex s) const { return lines_[s]; }
  const std::vector<SkippedWord>& skippedWords() const { return skipped_; }
  // Skipped words that look like colour words beyond the listed ones.
  long long unlistedSkippedWords() const { return unlisted_; }
  const std::optional<ExtraColourWord>& extraColourWord() const {
    return extra_;
  }
  // The last line of the file (a line feed at the very end starts none);
  // 0 for an empty file. Meaningful once finish() has been called.
  long long lastLine() const { return lineFeeds_ + (openLine_ ? 1 : 0); }

 private:
  void takeByte(unsigned char c);
  void endWord();

  std::array<ColourCode, kStickerCount> codes_{};
  std::array<long long, kStickerCount> lines_{};
  int colourWords_ = 0;
  std::vector<SkippedWord> skipped_;
  long long unlisted_ = 0;
  int skippedStickers_ = 0;  // what the skipped words so far stand for
  std::optional<ExtraColourWord> extra_;

  long long lineFeeds_ = 0;
  bool openLine_ = false;  // bytes seen since the last line feed
  std::string word_;       // the open word, up to kLongestExaminedWord + 1
  std::size_t wordLength_ = 0;
  long long wordLine_ = 0;
};

}  // namespace vestrel::check
