#include "check/file_words.h"

#include <algorithm>

namespace vestrel::check {

bool FileWords::heard(const HeardWord& word) {
  const bool first = !wordHeard_;
  wordHeard_ = true;
  if (word.colour == 0) {
    skippedWord(word, first);
    return true;
  }
  const auto i = static_cast<std::size_t>(heardColourWords_++);
  codes_[i] = word.colour;
  lines_[i] = word.line;
  // Enough once the colour word after the 54th is known.
  return heardColourWords_ < kHeardColourWords;
}

void FileWords::skippedWord(const HeardWord& word, bool first) {
  Gap& gap = gaps_[static_cast<std::size_t>(heardColourWords_)];
  if (gap.words++ == 0) {
    gap.first = {std::string(word.head), word.cut, word.line};
  }
  // Only words before the 54th colour word could have moved a sticker.
  if (heardColourWords_ >= kStickerCount || word.cut) return;
  auto resemblance = nearMiss(word.head, first);
  if (!resemblance) return;
  const int sticker = heardColourWords_ + skippedStickers_;
  // Bounded: a file of nothing but slips must not overflow the sum.
  skippedStickers_ =
      std::min(skippedStickers_ + resemblance->stickers, kStickerCount);
  if (static_cast<int>(skipped_.size()) < kListedSkippedWords) {
    skipped_.push_back({std::string(word.head), word.line, sticker,
                        heardColourWords_, skippedStickers_,
                        std::move(*resemblance)});
  } else {
    ++unlisted_;
  }
}

}  // namespace vestrel::check
