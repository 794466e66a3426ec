#pragma once
// The tests' one word splitter: a plain split of a text into words, written
// apart from the reader so that what the reader hears can be held against
// it (the expected reports and the runner's VESTREL_RUNNER use it too), and
// random texts that look like cube files to split.

#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace vestrel::model {

struct PlainWord {
  std::string text;
  long long line;  // from 1; a line feed ends a line
};

// The runs of bytes between the six white-space bytes (space, tab, line
// feed, vertical tab, form feed, carriage return), in order.
std::vector<PlainWord> plainWords(std::string_view text);

// Colour words, slips, notes, face names, words just under and over 256
// bytes and stray bytes, between white space of every kind, sometimes with
// none: up to 140 of them.
std::string randomCubeText(std::mt19937& rng);

}  // namespace vestrel::model
