#pragma once
// One cube position packed into a 28-byte record, two stickers to a byte.

#include <array>
#include <cstdint>
#include <cstring>

#include "cube/colours.h"

namespace vestrel {

// Sticker number 9 * face + position, the position counted row by row.
using StickerIndex = int;

inline constexpr int kStickerCount = 54;
inline constexpr int kStickersPerFace = 9;
inline constexpr int kRecordBytes = 28;
inline constexpr int kRecordWords = kRecordBytes / 4;

// Bytes 0..26 hold the stickers: sticker s in byte s / 2, an even s in the
// high nibble, an odd s in the low one. Byte 27 is always 0.
struct CubeState {
  std::array<std::uint8_t, kRecordBytes> bytes{};

  friend bool operator==(const CubeState&, const CubeState&) = default;
};
static_assert(sizeof(CubeState) == kRecordBytes);

constexpr ColourCode stickerAt(const CubeState& state, StickerIndex s) {
  const std::uint8_t byte = state.bytes[s / 2];
  return static_cast<ColourCode>(s % 2 == 0 ? byte >> 4 : byte & 0xF);
}

constexpr void setSticker(CubeState& state, StickerIndex s, ColourCode code) {
  std::uint8_t& byte = state.bytes[s / 2];
  byte = s % 2 == 0 ? static_cast<std::uint8_t>((byte & 0x0F) | (code << 4))
                    : static_cast<std::uint8_t>((byte & 0xF0) | (code & 0xF));
}

// Word i of a record: bytes 4i..4i+3 in the machine's byte order.
inline std::uint32_t recordWord(const CubeState& state, int i) {
  std::uint32_t word;
  std::memcpy(&word, state.bytes.data() + 4 * i, sizeof word);
  return word;
}

// Records are equal when all seven 32-bit words are equal.
inline bool sameRecord(const CubeState& a, const CubeState& b) {
  return std::memcmp(a.bytes.data(), b.bytes.data(), kRecordBytes) == 0;
}

// True when each face shows one code on all nine stickers; which code, and
// whether two faces share one, does not matter.
bool isSolved(const CubeState& state);

}  // namespace vestrel
