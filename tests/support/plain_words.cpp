/*
 * Splits text into words with their lines, and from that split derives what a listener of the
 * reader must hear: heads cut to 256 bytes, colour codes and sticker numbers. WordRecorder keeps
 * what a real listener hears, so that tests can compare the two. randomCubeText makes cube-like
 * input of colour words, near misses, long words and stray bytes.
 */
#include "support/plain_words.h"

#include <algorithm>
#include <utility>

namespace vestrel::model {
namespace {

// Exactly these six bytes separate words; every other byte, including bytes above 127, belongs to
// a word.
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
      // Only a line feed advances the line, so "\r\n" counts once and a lone "\r" not at all.
      if (text[i] == '\n') ++line;
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < text.size() && !isSpace(text[end])) ++end;
    words.push_back({std::string(text.substr(i, end - i)), line, end});
    i = end;
  }
  return words;
}

std::vector<ListenedWord> listenedWords(std::string_view text) {
  static constexpr std::string_view kColourTexts[] = {"Be", "Bk", "Gn",
                                                      "Yw", "Pk", "Rd"};
  constexpr std::size_t kHeadBytes = 256;
  std::vector<ListenedWord> words;
  int colourWords = 0;
  for (const PlainWord& word : plainWords(text)) {
    ListenedWord heard{word.text.substr(0, kHeadBytes),
                       word.text.size() > kHeadBytes, word.line, 0, -1};
    for (int c = 0; c < 6; ++c) {
      // The whole word is matched exactly and with case, so "be", "Be," and the 300 x's ending in
      // "Be" are not colour words.
      if (word.text == kColourTexts[c]) heard.colour = c + 1;
    }
    if (heard.colour != 0)
      heard.sticker = std::min(colourWords++, kStickerCount);
    words.push_back(std::move(heard));
  }
  return words;
}

long long lastLineOf(std::string_view text) {
  long long lines = 0;
  for (const char c : text) lines += c == '\n' ? 1 : 0;
  // Counts line feeds, plus one for a last line without one: "a\nb" gives 2, "a\n" gives 1, ""
  // gives 0.
  return lines + (!text.empty() && text.back() != '\n' ? 1 : 0);
}

bool WordRecorder::heard(const HeardWord& word) {
  words.push_back(
      {std::string(word.head), word.cut, word.line, word.colour, word.sticker});
  if (word.colour != 0) ++colourWords_;
  // Returning false once wanted_ colour words have been heard tells the reader to stop.
  return colourWords_ < wanted_;
}

void WordRecorder::fileEnded(long long line) {
  ++endings;
  lastLine = line;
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
    // About one word in ten is a single random byte, which may itself be white space or a byte
    // above 127.
    if (std::uniform_int_distribution<int>(0, 9)(rng) == 0) {
      text +=
          static_cast<char>(std::uniform_int_distribution<int>(0, 255)(rng));
    } else {
      text += tokens[std::uniform_int_distribution<std::size_t>(
          0, tokens.size() - 1)(rng)];
    }
    // The empty separator lets neighbours run together into one word.
    text += spaces[std::uniform_int_distribution<std::size_t>(
        0, spaces.size() - 1)(rng)];
  }
  return text;
}

}  // namespace vestrel::model
