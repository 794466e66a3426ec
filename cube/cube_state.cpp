#include "cube/cube_state.h"

namespace vestrel {
namespace {

constexpr std::uint32_t kAllNibbles = 0x11111111u;
static_assert(kStickersPerFace == 9,
              "a face is four whole bytes and one nibble");

std::uint32_t fourBytesAt(const CubeState& position, std::size_t offset) {
  std::uint32_t word;
  std::memcpy(&word, position.bytes.data() + offset, sizeof word);
  return word;
}

// A face begins at nibble 9f. Faces 0, 2, 4 start on a high nibble: their
// first eight stickers fill four whole bytes and the ninth is the high nibble
// of the next byte. Faces 1, 3, 5 start on a low nibble: that nibble is their
// first sticker and the other eight fill the four bytes after it. Either way
// the four whole bytes are compared at once against the remaining sticker's
// code copied into all eight nibbles (the same in any byte order).
bool faceIsUniform(const CubeState& position, std::size_t face) {
  const std::size_t firstNibble = 9 * face;
  if (face % 2 == 0) {
    const std::size_t start = firstNibble / 2;
    const std::uint32_t last = position.bytes[start + 4] >> 4;
    return fourBytesAt(position, start) == last * kAllNibbles;
  }
  const std::size_t start = (firstNibble + 1) / 2;
  const std::uint32_t first = position.bytes[start - 1] & 0xFu;
  return fourBytesAt(position, start) == first * kAllNibbles;
}

}  // namespace

bool isSolved(const CubeState& position) {
  return faceIsUniform(position, 0) && faceIsUniform(position, 1) &&
         faceIsUniform(position, 2) && faceIsUniform(position, 3) &&
         faceIsUniform(position, 4) && faceIsUniform(position, 5);
}

}  // namespace vestrel
