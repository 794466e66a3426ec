/*
 * Finds the corner or edge slot lying on a given set of faces by comparing sorted face lists, so
 * the caller may name the faces in any order.
 */
#include "cube/pieces.h"

#include <algorithm>

namespace vestrel {
namespace {

template <std::size_t N>
std::array<FaceIndex, N> sortedFaces(const std::array<StickerIndex, N>& slot) {
  std::array<FaceIndex, N> faces{};
  std::transform(slot.begin(), slot.end(), faces.begin(), faceOfSticker);
  std::sort(faces.begin(), faces.end());
  return faces;
}

template <std::size_t N, std::size_t Count>
int slotOnFaces(const std::array<std::array<StickerIndex, N>, Count>& slots,
                std::array<FaceIndex, N> faces) {
  // A repeated or opposite face makes a sorted list that matches no slot's, so the search falls
  // through to -1.
  std::sort(faces.begin(), faces.end());
  for (std::size_t i = 0; i < Count; ++i) {
    if (sortedFaces(slots[i]) == faces) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace

int cornerSlotOnFaces(const std::array<FaceIndex, 3>& faces) {
  return slotOnFaces(kCornerSlots, faces);
}

int edgeSlotOnFaces(const std::array<FaceIndex, 2>& faces) {
  return slotOnFaces(kEdgeSlots, faces);
}

}  // namespace vestrel
