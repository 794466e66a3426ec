#include "cube/cube_state.h"

namespace vestrel {
namespace {

constexpr std::uint32_t kAllNibbles = 0x11111111u;
static_assert(kStickersPerFace == 9,
              "a face is four whole bytes and one nibble");

std::uint32_t fourBytesAt(const CubeState& state, std::size_t offset) {
  std::uint32_t word;
  std::memcpy(&word, state.bytes.data() + offset, sizeof word);
  return word;
}

// A face begins at nibble 9f. Faces 0, 2, 4 start on a high nibble: their
// first eight stickers fill four whole bytes and the ninth is the high nibble
// of the next byte. Faces 1, 3, 5 start on a low nibble: that nibble is their
// first sticker and the other eight fill the four bytes after it. Either way
// the four whole bytes are compared at once against the remaining sticker's
// code copied into all eight nibbles (the same in any byte order).
bool faceIsUniform(const CubeState& state, std::size_t face) {
  const std::size_t firstNibble = 9 * face;
  if (face % 2 == 0) {
    const std::size_t start = firstNibble / 2;
    const std::uint32_t last = state.bytes[start + 4] >> 4;
    return fourBytesAt(state, start) == last * kAllNibbles;
  }
  const std::size_t start = (firstNibble + 1) / 2;
  const std::uint32_t first = state.bytes[start - 1] & 0xFu;
  return fourBytesAt(state, start) == first * kAllNibbles;
}

}  // namespace

bool isSolved(const CubeState& state) {
  return faceIsUniform(state, 0) && faceIsUniform(state, 1) &&
         faceIsUniform(state, 2) && faceIsUniform(state, 3) &&
         faceIsUniform(state, 4) && faceIsUniform(state, 5);
}

}  // namespace vestrel
