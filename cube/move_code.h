#pragma once
// The nine layer moves: axis code / 3 (X, Y, Z), layer code % 3.

#include <array>
#include <cstdint>

namespace vestrel {

using MoveCode = std::uint8_t;

inline constexpr int kMoveCount = 9;
inline constexpr MoveCode kLastMove = 8;

inline constexpr MoveCode X0 = 0, X1 = 1, X2 = 2;
inline constexpr MoveCode Y0 = 3, Y1 = 4, Y2 = 5;
inline constexpr MoveCode Z0 = 6, Z1 = 7, Z2 = 8;
static_assert(kLastMove == kMoveCount - 1 && Z2 == kLastMove);

constexpr char moveAxisLetter(MoveCode code) {
  return static_cast<char>('X' + code / 3);
}

constexpr char moveLayerDigit(MoveCode code) {
  return static_cast<char>('0' + code % 3);
}

// "X0" .. "Z2".
constexpr std::array<char, 2> moveName(MoveCode code) {
  return {moveAxisLetter(code), moveLayerDigit(code)};
}

}  // namespace vestrel
