#pragma once
// One cube position packed into a 28-byte record, two stickers to a byte.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "cube/colours.h"

namespace vestrel {

// Sticker number 9 * face + position, the position counted row by row.
using StickerIndex = int;

inline constexpr int kStickerCount = 54;
inline constexpr int kStickersPerFace = 9;
inline constexpr int kRecordBytes = 28;
static_assert(kStickerCount == kFaceCount * kStickersPerFace);
static_assert((kStickerCount + 1) / 2 < kRecordBytes,
              "two stickers to a byte, and the last byte stays 0");

// Bytes 0..26 hold the stickers: sticker s in byte s / 2, an even s in the
// high nibble, an odd s in the low one. Byte 27 is always 0.
struct CubeState {
  std::array<std::uint8_t, kRecordBytes> bytes{};

  friend bool operator==(const CubeState&, const CubeState&) = default;
};
static_assert(sizeof(CubeState) == kRecordBytes);

constexpr ColourCode stickerAt(const CubeState& position, StickerIndex s) {
  const std::uint8_t byte = position.bytes[static_cast<std::size_t>(s / 2)];
  return static_cast<ColourCode>(s % 2 == 0 ? byte >> 4 : byte & 0xF);
}

constexpr void setSticker(CubeState& position, StickerIndex s,
                          ColourCode code) {
  std::uint8_t& byte = position.bytes[static_cast<std::size_t>(s / 2)];
  byte = s % 2 == 0 ? static_cast<std::uint8_t>((byte & 0x0F) | (code << 4))
                    : static_cast<std::uint8_t>((byte & 0xF0) | (code & 0xF));
}

// The search reads, writes and copies records in the pieces that applyMove
// uses: three 8-byte words and the last 4 bytes. A record copied whole is
// moved as two overlapping 16-byte pieces, and a load that must gather its
// bytes from two earlier stores waits until both have reached the cache,
// which in the search, where every record was just written, is often.
struct RecordWords {
  std::uint64_t first, second, third;
  std::uint32_t last;
};
static_assert(3 * sizeof(std::uint64_t) + sizeof(std::uint32_t) == kRecordBytes,
              "the pieces cover the record exactly");

inline RecordWords wordsOf(const CubeState& position) {
  RecordWords words;
  std::memcpy(&words.first, position.bytes.data(), 8);
  std::memcpy(&words.second, position.bytes.data() + 8, 8);
  std::memcpy(&words.third, position.bytes.data() + 16, 8);
  std::memcpy(&words.last, position.bytes.data() + 24, 4);
  return words;
}

inline void setWords(CubeState& position, const RecordWords& words) {
  std::memcpy(position.bytes.data(), &words.first, 8);
  std::memcpy(position.bytes.data() + 8, &words.second, 8);
  std::memcpy(position.bytes.data() + 16, &words.third, 8);
  std::memcpy(position.bytes.data() + 24, &words.last, 4);
}

inline void copyRecord(CubeState& target, const CubeState& source) {
  setWords(target, wordsOf(source));
}

// Records are equal when all 28 bytes are equal.
inline bool sameRecord(const CubeState& a, const CubeState& b) {
  const RecordWords x = wordsOf(a);
  const RecordWords y = wordsOf(b);
  return ((x.first ^ y.first) | (x.second ^ y.second) | (x.third ^ y.third) |
          (x.last ^ y.last)) == 0;
}

// True when each face shows one code on all nine stickers; which code, and
// whether two faces share one, does not matter.
bool isSolved(const CubeState& position);

}  // namespace vestrel
