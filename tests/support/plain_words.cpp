#include "support/plain_words.h"

namespace vestrel::model {
namespace {

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' ||
         c == '\r';
}

}  // namespace

std::vector<PlainWord> plainWords(std::string_view text) {
  std::vector<PlainWord> words;
  long long line = 1;
  std::size_t i = 0;
  while (i < text.size()) {
    if (isSpace(text[i])) {
      if (text[i] == '\n') ++line;
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && !isSpace(text[end])) ++end;
    words.push_back({std::string(text.substr(i, end - i)), line});
    i = end;
  }
  return words;
}

std::string randomCubeText(std::mt19937& rng) {
  static const std::vector<std::string> tokens = {"Be",
                                                  "Bk",
                                                  "Gn",
                                                  "Yw",
                                                  "Pk",
                                                  "Rd",
                                                  "Be",
                                                  "Bk",
                                                  "Gn",
                                                  "Yw",
                                                  "Pk",
                                                  "Rd",
                                                  "be",
                                                  "BK",
                                                  "Be,",
                                                  "(Rd)",
                                                  "Bl",
                                                  "Blu",
                                                  "Blue",
                                                  "Front",
                                                  "Back",
                                                  "Top",
                                                  ":",
                                                  "1",
                                                  "Face",
                                                  "BeBk",
                                                  "Gn\xC2\xA0",
                                                  std::string(256, 'x'),
                                                  std::string(257, 'y'),
                                                  std::string(300, 'x') + "Be"};
  static const std::vector<std::string> spaces = {
      " ", "  ", "\t", "\n", "\r\n", "\v", "\f", "\r", ""};
  const int count = std::uniform_int_distribution<int>(0, 140)(rng);
  std::string text;
  for (int i = 0; i < count; ++i) {
    if (std::uniform_int_distribution<int>(0, 9)(rng) == 0) {
      text +=
          static_cast<char>(std::uniform_int_distribution<int>(0, 255)(rng));
    } else {
      text += tokens[std::uniform_int_distribution<std::size_t>(
          0, tokens.size() - 1)(rng)];
    }
    text += spaces[std::uniform_int_distribution<std::size_t>(
        0, spaces.size() - 1)(rng)];
  }
  return text;
}

}  // namespace vestrel::model
