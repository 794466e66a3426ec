/*
 * Parses a text of 54 red-green-blue lines into CubeSamples, or into one sentence naming the first
 * fault. readRgbText cuts the text into lines and drops a final CR; wordsOf strips the comment and
 * blanks. readSticker demands three words and valueOf turns each into 0..255. A running count
 * fills the samples face by face, nine to a face, and reading stops at the first fault.
 */
#include "scan/rgb_text.h"

#include <array>
#include <vector>

#include "cube/index.h"

namespace vestrel::scan {
namespace {

constexpr int kMostValue = 255;
// A word of text quoted in a message is cut to this many bytes.
constexpr std::size_t kQuotedBytes = 20;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string lineName(long long line) { return "line " + std::to_string(line); }

std::string quoted(std::string_view word) {
  std::string text = "\"";
  for (const char c : word.substr(0, kQuotedBytes)) {
    const auto byte = static_cast<unsigned char>(c);
    // Control bytes and DEL print as '?', so a quoted word cannot break the message; bytes above
    // 0x7F pass unchanged.
    text += byte < 0x20 || byte == 0x7F ? '?' : c;
  }
  return text + (word.size() > kQuotedBytes ? "...\"" : "\"");
}

// The line's words, white space and comment taken off.
std::vector<std::string_view> wordsOf(std::string_view line) {
  // A '#' anywhere ends the line's content, so "12#3" reads as the single word "12".
  if (const std::size_t hash = line.find('#'); hash != std::string_view::npos)
    line = line.substr(0, hash);
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && isBlank(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !isBlank(line[i])) ++i;
    // Skips the empty word that trailing blanks would leave.
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// A value 0..255, or the sentence that says what is wrong with it.
std::optional<float> valueOf(std::string_view word, long long line,
                             std::string& error) {
  int value = 0;
  for (const char c : word) {
    if (c < '0' || c > '9') {
      error = lineName(line) + ": " + quoted(word) +
              " is not a number; each line holds three whole numbers from 0 "
              "to 255 (red, green and blue).";
      return std::nullopt;
    }
    // Kept from growing past what the test needs.
    value = std::min(10 * value + (c - '0'), kMostValue + 1);
  }
  // The cap in the loop keeps int from overflowing and still fails this test: "300" runs 3, 30,
  // then min(300, 256) = 256, and is refused.
  if (value > kMostValue) {
    error = lineName(line) + ": " + quoted(word) +
            " is out of range; each value is from 0 to 255.";
    return std::nullopt;
  }
  return static_cast<float>(value);
}

// Reads one sticker's line into rgb, or says why not.
bool readSticker(const std::vector<std::string_view>& words, long long line,
                 Rgb& rgb, std::string& error) {
  if (words.size() != 3) {
    error = lineName(line) + ": " + std::to_string(words.size()) +
            (words.size() == 1 ? " value" : " values") +
            "; each sticker's line holds three (red, green and blue).";
    return false;
  }
  std::array<float, 3> values{};
  for (std::size_t i = 0; i < values.size(); ++i) {
    const std::optional<float> value = valueOf(words[i], line, error);
    if (!value) return false;
    values[i] = *value;
  }
  rgb = {values[0], values[1], values[2]};
  return true;
}

// Zero gives "no stickers", one "only 1 sticker", more "only N stickers".
std::string stickerCountError(int count) {
  return (count == 0 ? std::string("no stickers")
                     : "only " + std::to_string(count) +
                           (count == 1 ? " sticker" : " stickers")) +
         ": 54 lines of red, green and blue are needed, nine for each face "
         "in the order Front, Back, Top, Bottom, Left, Right.";
}

}  // namespace

RgbTextReading readRgbText(std::string_view text) {
  RgbTextReading reading;
  // The size is refused before any line is split, so a huge text costs no parsing.
  if (text.size() > kLongestRgbText) {
    reading.error =
        "the text is larger than 16 MiB; 54 lines of red, green and blue "
        "take a few hundred bytes.";
    return reading;
  }
  CubeSamples samples{};
  int count = 0;
  long long line = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    ++line;
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view content = text.substr(start, end - start);
    // Past the last newline, start exceeds the size and the loop ends, so a trailing LF adds no
    // line.
    start = end + 1;
    // Only a CR just before the LF is dropped; any other CR stays inside a word and fails as not a
    // number.
    if (!content.empty() && content.back() == '\r') content.remove_suffix(1);
    const std::vector<std::string_view> words = wordsOf(content);
    if (words.empty()) continue;
    // The check comes before parsing, so any 55th non-blank line is refused, even a malformed one.
    if (count == kStickerCount) {
      reading.error =
          lineName(line) + ": a 55th sticker; the text holds 54, one a line.";
      return reading;
    }
    // Sticker 10 goes to face 1, place 1.
    Rgb& rgb =
        samples[at(count / kStickersPerFace)][at(count % kStickersPerFace)];
    if (!readSticker(words, line, rgb, reading.error)) return reading;
    ++count;
  }
  if (count < kStickerCount) {
    reading.error = stickerCountError(count);
    return reading;
  }
  // Samples are set only when all 54 lines are read, so error stays empty exactly then.
  reading.samples = samples;
  return reading;
}

}  // namespace vestrel::scan
