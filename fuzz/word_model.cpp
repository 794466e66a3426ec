#include "word_model.h"

namespace vestrel::fuzz {
namespace {

constexpr std::string_view kColourTexts[] = {"Be", "Bk", "Gn",
                                             "Yw", "Pk", "Rd"};

bool isSeparator(char c) {
  switch (c) {
    case ' ':
    case '\t':
    case '\n':
    case '\v':
    case '\f':
    case '\r': return true;
    default: return false;
  }
}

// 1..6 for a colour word, 0 for any other word.
int colourOf(std::string_view word) {
  for (int i = 0; i < 6; ++i) {
    if (word == kColourTexts[i]) return i + 1;
  }
  return 0;
}

}  // namespace

WordModel modelWords(std::string_view text) {
  WordModel model;
  std::size_t at = 0;
  while (at < text.size() && !model.complete()) {
    if (isSeparator(text[at])) {
      ++at;
      continue;
    }
    const std::size_t start = at;
    while (at < text.size() && !isSeparator(text[at])) ++at;
    const int code = colourOf(text.substr(start, at - start));
    if (code != 0) model.codes.push_back(code);
  }
  model.end = model.complete() ? at : text.size();
  return model;
}

std::array<std::uint8_t, 28> packedRecord(const std::vector<int>& codes) {
  std::array<std::uint8_t, 28> bytes{};
  for (std::size_t s = 0; s < codes.size(); ++s) {
    const int shift = s % 2 == 0 ? 4 : 0;
    bytes[s / 2] = static_cast<std::uint8_t>(bytes[s / 2] | codes[s] << shift);
  }
  return bytes;
}

bool showsOneColourPerFace(const std::vector<int>& codes) {
  if (codes.size() != kColourWordsWanted) return false;
  for (std::size_t s = 0; s < codes.size(); ++s) {
    if (codes[s] != codes[s - s % 9]) return false;
  }
  return true;
}

}  // namespace vestrel::fuzz
