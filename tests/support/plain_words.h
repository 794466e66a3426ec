#pragma once
// The one word splitter of the tests, the benchmarks and the fuzzers: a
// plain split of a text into words, written apart from the reader so that
// what the reader hears can be held against it (the expected reports and
// the runner's VESTREL_RUNNER use it too); the words a listener of the
// reader must hear, and a listener that records them; random texts that
// look like cube files to split.

#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "cubefile/cube_reader.h"

namespace vestrel::model {

struct PlainWord {
  std::string text;
  long long line;   // from 1; a line feed ends a line
  std::size_t end;  // the offset in the text just past the word
};

// The runs of bytes between the six white-space bytes (space, tab, line
// feed, vertical tab, form feed, carriage return), in order.
std::vector<PlainWord> plainWords(std::string_view text);

// A word as a listener of the reader must hear it (HeardWord in
// cubefile/cube_reader.h).
struct ListenedWord {
  std::string head;    // its first 256 bytes
  bool cut = false;    // it is longer
  long long line = 0;  // from 1
  int colour = 0;      // 1..6 for a colour word
  int sticker = -1;    // 0..53, 54 for a colour word after the 54th, -1
  friend bool operator==(const ListenedWord&, const ListenedWord&) = default;
};

// Every word of the text, in order, as a listener must hear it.
std::vector<ListenedWord> listenedWords(std::string_view text);

// The line of the text's last byte, as a listener hears the file end: 0 for
// an empty text; a line feed at the very end starts none.
long long lastLineOf(std::string_view text);

// A listener that keeps every word it hears and the file's end. It asks for
// the words after the 54th colour word until it has heard colourWordsWanted
// colour words.
class WordRecorder final : public WordListener {
 public:
  explicit WordRecorder(int colourWordsWanted = 1 << 30)
      : wanted_(colourWordsWanted) {}

  bool heard(const HeardWord& word) override;
  void fileEnded(long long line) override;

  std::vector<ListenedWord> words;
  int endings = 0;
  long long lastLine = -1;

 private:
  int wanted_;
  int colourWords_ = 0;
};

// Colour words, slips, notes, face names, words just under and over 256
// bytes and stray bytes, between white space of every kind, sometimes with
// none: up to 140 of them.
std::string randomCubeText(std::mt19937& rng);

}  // namespace vestrel::model
