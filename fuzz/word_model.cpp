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

std::vector<ModelWord> modelAllWords(std::string_view text) {
  std::vector<ModelWord> words;
  long long line = 1;
  int colourWords = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    if (isSeparator(text[at])) {
      if (text[at++] == '\n') ++line;
      continue;
    }
    const std::size_t start = at;
    while (at < text.size() && !isSeparator(text[at])) ++at;
    const std::string_view word = text.substr(start, at - start);
    ModelWord heard{std::string(word.substr(0, 256)), word.size() > 256, line,
                    colourOf(word), -1};
    if (heard.colour != 0) {
      heard.sticker =
          colourWords < kColourWordsWanted ? colourWords++ : kColourWordsWanted;
    }
    words.push_back(std::move(heard));
  }
  return words;
}

long long modelLastLine(std::string_view text) {
  long long lines = 0;
  for (const char c : text) lines += c == '\n' ? 1 : 0;
  return lines + (!text.empty() && text.back() != '\n' ? 1 : 0);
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
