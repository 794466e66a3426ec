/*
 * Splits the file's bytes into words as they arrive, in chunks of any size. Each colour word
 * becomes the next sticker, with its line. Each other word read while the cube still lacks
 * stickers is put to nearMiss, and any slip found is listed or counted. consume may be called many
 * times and finish once at the end, so a word split across chunks still ends whole. The first
 * colour word past the 54th stops all reading.
 */
#include "check/word_scan.h"

#include <algorithm>
#include <string_view>

#include "cubefile/cube_reader.h"

namespace vestrel::check {

bool WordScanner::consume(const char* data, std::size_t size) {
  for (std::size_t i = 0; i < size && !extra_; ++i) {
    takeByte(static_cast<unsigned char>(data[i]));
  }
  return !extra_;
}

void WordScanner::finish() { endWord(); }

void WordScanner::takeByte(unsigned char c) {
  if (isWordSpace(c)) {
    endWord();
  } else {
    // Lines count from 1: the line feeds seen before the word's first byte, plus one.
    if (wordLength_ == 0) wordLine_ = lineFeeds_ + 1;
    // One byte past kLongestExaminedWord is kept, so a word longer than that has more length than
    // kept bytes and counts as cut.
    if (word_.size() <= kLongestExaminedWord)
      word_.push_back(static_cast<char>(c));
    ++wordLength_;
  }
  if (c == '\n') {
    ++lineFeeds_;
    openLine_ = false;
  } else {
    openLine_ = true;
  }
}

void WordScanner::endWord() {
  if (wordLength_ == 0) return;
  const std::string_view word(word_);
  // A cut word is never looked up, so its kept prefix cannot pass as a colour word.
  const ColourCode code = wordLength_ == word.size() ? colourCodeOf(word) : 0;
  if (code != 0) {
    if (colourWords_ < kStickerCount) {
      codes_[colourWords_] = code;
      lines_[colourWords_] = wordLine_;
      ++colourWords_;
    } else {
      extra_ = ExtraColourWord{code, wordLine_};
    }
  } else if (colourWords_ < kStickerCount) {
    const bool cut = wordLength_ > kLongestExaminedWord;
    if (auto resemblance = cut ? std::nullopt : nearMiss(word)) {
      // Taken before this word's own stickers are added: 20 colour words read and one earlier slip
      // standing for 2 stickers give sticker 22.
      const int sticker = colourWords_ + skippedStickers_;
      // Bounded: a file of nothing but slips must not overflow the sum.
      skippedStickers_ =
          std::min(skippedStickers_ + resemblance->stickers, kStickerCount);
      if (static_cast<int>(skipped_.size()) < kListedSkippedWords) {
        skipped_.push_back({std::string(word), wordLine_, sticker, colourWords_,
                            skippedStickers_, std::move(*resemblance)});
      } else {
        ++unlisted_;
      }
    }
  }
  word_.clear();
  wordLength_ = 0;
}

}  // namespace vestrel::check
