/*
 * Reads cub0.txt the plain way: modelWords walks the words of the plain split and keeps each
 * colour text's code, stopping at the 54th with end set to that word's end. packedRecord and
 * showsOneColourPerFace work only on the resulting code list.
 */
#include "word_model.h"

#include "support/plain_words.h"

namespace vestrel::fuzz {
namespace {

constexpr std::string_view kColourTexts[] = {"Be", "Bk", "Gn",
                                             "Yw", "Pk", "Rd"};

// 1..6 for a colour word, 0 for any other word.
int colourOf(std::string_view word) {
  for (int i = 0; i < 6; ++i) {
    if (word == kColourTexts[i]) return i + 1;
  }
  return 0;
}

}  // namespace

WordModel modelWords(std::string_view text) {
  WordModel found;
  for (const model::PlainWord& word : model::plainWords(text)) {
    const int code = colourOf(word.text);
    if (code != 0) found.codes.push_back(code);
    if (found.complete()) {
      found.end = word.end;
      return found;
    }
  }
  // With fewer than 54 colour words a reader may take every byte, so end is the whole size.
  found.end = text.size();
  return found;
}

std::array<std::uint8_t, 28> packedRecord(const std::vector<int>& codes) {
  std::array<std::uint8_t, 28> bytes{};
  for (std::size_t s = 0; s < codes.size(); ++s) {
    const int shift = s % 2 == 0 ? 4 : 0;
    // Codes {3, 5} give byte 0 = 3 << 4 | 5 = 0x35.
    bytes[s / 2] = static_cast<std::uint8_t>(bytes[s / 2] | codes[s] << shift);
  }
  return bytes;
}

bool showsOneColourPerFace(const std::vector<int>& codes) {
  if (codes.size() != kColourWordsWanted) return false;
  for (std::size_t s = 0; s < codes.size(); ++s) {
    // s - s % 9 is the first sticker of s's face, so s = 20 is compared with codes[18].
    if (codes[s] != codes[s - s % 9]) return false;
  }
  return true;
}

}  // namespace vestrel::fuzz
