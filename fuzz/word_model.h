#pragma once
// A second, deliberately plain reading of the word rules of "cub0.txt",
// written apart from the reader so that the two can be held against each
// other: split the whole text at the six white-space bytes (the plain split
// of tests/support/plain_words.h, which also gives every word as a listener
// must hear it), keep the words that equal a colour text byte for byte, stop
// at the 54th.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vestrel::fuzz {

inline constexpr int kColourWordsWanted = 54;

struct WordModel {
  // Codes 1..6 of the first colour words, at most 54.
  std::vector<int> codes;
  // How many bytes a reader may take: up to the end of the 54th colour word
  // (the white-space byte after it stays unread), or the whole text when it
  // holds fewer.
  std::size_t end = 0;

  bool complete() const { return codes.size() == kColourWordsWanted; }
};

WordModel modelWords(std::string_view text);

// The 28-byte record the codes pack into: sticker s in byte s / 2, high
// nibble for even s; stickers not given stay 0, as does byte 27.
std::array<std::uint8_t, 28> packedRecord(const std::vector<int>& codes);

// Each face's nine stickers equal (54 codes needed).
bool showsOneColourPerFace(const std::vector<int>& codes);

}  // namespace vestrel::fuzz
