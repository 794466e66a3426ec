/*
 * Builds and combines piece maps: for each slot, the slot its piece comes from and that piece's
 * turn or flip, plus whether the map mirrors the cube. positionOf checks an arrangement before
 * making it a map, and symmetryOf derives a map from where a symmetry sends each face. then,
 * inverse and conjugate compose maps, and a mirrored map reverses the sense of the corner turns it
 * carries.
 */
#include "solve/piece_map.h"

#include <cstddef>

namespace vestrel::solve {
namespace {

// Copies homes and turns when the homes are a permutation of 0..N-1 and
// every turn is below its limit.
template <std::size_t N>
bool takePieces(const std::array<int, N>& homes,
                const std::array<int, N>& turns, int turnLimit,
                std::array<std::uint8_t, N>& source,
                std::array<std::uint8_t, N>& turn) {
  // A repeated home fails, so N distinct homes below N form a permutation.
  std::array<bool, N> taken{};
  for (std::size_t i = 0; i < N; ++i) {
    const int home = homes[i];
    if (home < 0 || home >= static_cast<int>(N) ||
        taken[static_cast<std::size_t>(home)] || turns[i] < 0 ||
        turns[i] >= turnLimit) {
      // source and turn may already be partly written; positionOf discards the map on false.
      return false;
    }
    taken[static_cast<std::size_t>(home)] = true;
    source[i] = static_cast<std::uint8_t>(home);
    turn[i] = static_cast<std::uint8_t>(turns[i]);
  }
  return true;
}

// Where a piece's sticker k lands, from the faces its slot's stickers lie on
// and the faces the symmetry sends them to.
template <std::size_t N, std::size_t Count>
void placeSymmetry(const std::array<std::array<StickerIndex, N>, Count>& slots,
                   const std::array<FaceIndex, kFaceCount>& faceImage,
                   int (*slotOnFaces)(const std::array<FaceIndex, N>&),
                   std::array<std::uint8_t, Count>& source,
                   std::array<std::uint8_t, Count>& turn) {
  for (std::size_t i = 0; i < Count; ++i) {
    std::array<FaceIndex, N> image{};
    for (std::size_t k = 0; k < N; ++k) {
      image[k] =
          faceImage[static_cast<std::size_t>(faceOfSticker(slots[i][k]))];
    }
    // j is the slot on the faces that slot i's stickers are sent to; first is which of j's
    // stickers receives sticker 0 of piece i.
    const auto j = static_cast<std::size_t>(slotOnFaces(image));
    std::size_t first = 0;
    while (faceOfSticker(slots[j][first]) != image[0]) ++first;
    source[j] = static_cast<std::uint8_t>(i);
    turn[j] = static_cast<std::uint8_t>(first);
  }
}

}  // namespace

PieceMap identityMap() {
  PieceMap map;
  for (std::size_t i = 0; i < kCornerCount; ++i) {
    map.cornerSource[i] = static_cast<std::uint8_t>(i);
  }
  for (std::size_t i = 0; i < kEdgeCount; ++i) {
    map.edgeSource[i] = static_cast<std::uint8_t>(i);
  }
  return map;
}

std::optional<PieceMap> positionOf(const PieceArrangement& arrangement) {
  PieceMap map;
  if (!takePieces(arrangement.cornerHome, arrangement.cornerTurn, 3,
                  map.cornerSource, map.cornerTurn) ||
      !takePieces(arrangement.edgeHome, arrangement.edgeFlip, 2, map.edgeSource,
                  map.edgeFlip)) {
    return std::nullopt;
  }
  // Even when every piece is valid alone, the arrangement is rejected if brokenSums flags any sum.
  if (brokenSums(arrangement).any()) return std::nullopt;
  return map;
}

PieceMap then(const PieceMap& a, const PieceMap& b) {
  PieceMap result;
  result.mirrored = a.mirrored != b.mirrored;
  for (std::size_t l = 0; l < kCornerCount; ++l) {
    const std::size_t j = b.cornerSource[l];
    result.cornerSource[l] = a.cornerSource[j];
    // A mirrored b reverses the turn a left: a's turn 1 with b's own turn 0 gives (3 - 1 + 0) % 3
    // = 2, and 3 - 0 wraps back to 0.
    const int carried = b.mirrored ? 3 - a.cornerTurn[j] : a.cornerTurn[j];
    result.cornerTurn[l] =
        static_cast<std::uint8_t>((carried + b.cornerTurn[l]) % 3);
  }
  for (std::size_t l = 0; l < kEdgeCount; ++l) {
    const std::size_t j = b.edgeSource[l];
    result.edgeSource[l] = a.edgeSource[j];
    result.edgeFlip[l] =
        static_cast<std::uint8_t>(a.edgeFlip[j] ^ b.edgeFlip[l]);
  }
  return result;
}

PieceMap inverse(const PieceMap& map) {
  PieceMap result;
  result.mirrored = map.mirrored;
  for (std::size_t j = 0; j < kCornerCount; ++j) {
    const std::size_t i = map.cornerSource[j];
    result.cornerSource[i] = static_cast<std::uint8_t>(j);
    const int turn = map.cornerTurn[j];
    // A mirrored map's turn t undoes itself, because then reverses it: then(map, inverse(map))
    // gives (3 - t + t) % 3 = 0, and an unmirrored pair gives t + (3 - t) % 3 ≡ 0.
    result.cornerTurn[i] =
        static_cast<std::uint8_t>(map.mirrored ? turn : (3 - turn) % 3);
  }
  for (std::size_t j = 0; j < kEdgeCount; ++j) {
    const std::size_t i = map.edgeSource[j];
    result.edgeSource[i] = static_cast<std::uint8_t>(j);
    result.edgeFlip[i] = map.edgeFlip[j];
  }
  return result;
}

PieceMap conjugate(const PieceMap& map, const PieceMap& s) {
  // inverse(s) first, then map, then s: what symmetry s makes of map, as the phase 2 tables use
  // it.
  return then(then(inverse(s), map), s);
}

PieceMap symmetryOf(const std::array<FaceIndex, kFaceCount>& faceImage,
                    bool mirrored) {
  PieceMap map;
  map.mirrored = mirrored;
  placeSymmetry(kCornerSlots, faceImage, cornerSlotOnFaces, map.cornerSource,
                map.cornerTurn);
  placeSymmetry(kEdgeSlots, faceImage, edgeSlotOnFaces, map.edgeSource,
                map.edgeFlip);
  return map;
}

}  // namespace vestrel::solve
