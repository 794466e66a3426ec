#include "solve/phase1_tables.h"

#include <stdexcept>

#include "solve/table_building.h"

namespace vestrel::solve {
namespace {

// Where symmetries send each face, in FaceIndex order Front, Back, Top,
// Bottom, Left, Right. A quarter turn about Top-Bottom: Front to Left to
// Back to Right.
constexpr std::array<FaceIndex, kFaceCount> kQuarterAboutTop = {4, 5, 2,
                                                                3, 1, 0};
// A half turn about Front-Back: Top and Bottom, Left and Right exchanged.
constexpr std::array<FaceIndex, kFaceCount> kHalfAboutFront = {0, 1, 3,
                                                               2, 5, 4};
// The mirror between Left and Right.
constexpr std::array<FaceIndex, kFaceCount> kLeftRightMirror = {0, 1, 2,
                                                                3, 5, 4};

// A position with only the slice set: the middle layer's edges in those
// slots, the other edges in order, nothing turned.
PieceMap withSlice(int slice) {
  PieceMap map = identityMap();
  setGroupPlaces(map, kMiddleGroup, slice * kGroupOrders);
  return map;
}

int sliceOf(const PieceMap& map) {
  return groupPlacesOf(map, kMiddleGroup) / kGroupOrders;
}

}  // namespace

std::array<PieceMap, kSymmetries> axisSymmetries() {
  const PieceMap quarter = symmetryOf(kQuarterAboutTop, false);
  const PieceMap half = symmetryOf(kHalfAboutFront, false);
  const PieceMap mirror = symmetryOf(kLeftRightMirror, true);
  std::array<PieceMap, kSymmetries> list{};
  for (int s = 0; s < kSymmetries; ++s) {
    PieceMap map = identityMap();
    if (s / 2 % 2 == 1) map = then(map, mirror);
    if (s / 4 % 2 == 1) map = then(map, half);
    const int quarters = 2 * (s % 2) + s / 8;
    for (int q = 0; q < quarters; ++q) map = then(map, quarter);
    list[at(s)] = map;
  }
  return list;
}

std::array<int, kSymmetries> symmetryInverses(
    const std::array<PieceMap, kSymmetries>& symmetries) {
  std::array<int, kSymmetries> inverse{};
  for (int s = 0; s < kSymmetries; ++s) {
    while (!(then(symmetries[at(s)], symmetries[at(inverse[at(s)])]) ==
             identityMap())) {
      ++inverse[at(s)];
    }
  }
  return inverse;
}

Phase1Tables::Phase1Tables(
    const std::array<PieceMap, kFaceTurns>& turnMaps,
    const std::array<PieceMap, kSymmetries>& symmetries) {
  twistMove = building::moveTable(kTwists, [&](int n, int turn) {
    PieceMap map = identityMap();
    setTwist(map, n);
    return twistOf(then(map, turnMaps[at(turn)]));
  });
  flipMove = building::moveTable(kFlips, [&](int n, int turn) {
    PieceMap map = identityMap();
    setFlip(map, n);
    return flipOf(then(map, turnMaps[at(turn)]));
  });
  sliceMove = building::moveTable(kSlotSets, [&](int n, int turn) {
    return sliceOf(then(withSlice(n), turnMaps[at(turn)]));
  });

  twistConjugate.resize(at(kTwists) * kSymmetries);
  flipConjugate.resize(at(kFlips) * kSymmetries);
  sliceFlips.resize(at(kSlotSets) * kSymmetries);
  sliceConjugate.resize(at(kSlotSets) * kSymmetries);
  for (int s = 0; s < kSymmetries; ++s) {
    const PieceMap& symmetry = symmetries[at(s)];
    for (int n = 0; n < kTwists; ++n) {
      PieceMap map = identityMap();
      setTwist(map, n);
      twistConjugate[at(n * kSymmetries + s)] =
          static_cast<std::uint16_t>(twistOf(conjugate(map, symmetry)));
    }
    for (int n = 0; n < kFlips; ++n) {
      PieceMap map = identityMap();
      setFlip(map, n);
      flipConjugate[at(n * kSymmetries + s)] =
          static_cast<std::uint16_t>(flipOf(conjugate(map, symmetry)));
    }
    for (int n = 0; n < kSlotSets; ++n) {
      const PieceMap map = conjugate(withSlice(n), symmetry);
      sliceFlips[at(n * kSymmetries + s)] =
          static_cast<std::uint16_t>(flipOf(map));
      sliceConjugate[at(n * kSymmetries + s)] =
          static_cast<std::uint16_t>(sliceOf(map));
    }
  }

  // The classes: numbers taken in order, so each class is found at its
  // least number, and every number it holds is found from there.
  const std::array<int, kSymmetries> inverse = symmetryInverses(symmetries);
  constexpr std::uint32_t kNone = 0xFFFFFFFF;
  flipSliceClass.assign(at(kFlipSlices), kNone);
  representative.reserve(at(kFlipSliceClasses));
  keptBy.reserve(at(kFlipSliceClasses));
  for (int n = 0; n < kFlipSlices; ++n) {
    if (flipSliceClass[at(n)] != kNone) continue;
    const auto c = static_cast<std::uint32_t>(representative.size());
    representative.push_back(static_cast<std::uint32_t>(n));
    unsigned kept = 0;
    for (int s = 0; s < kSymmetries; ++s) {
      const int image = conjugateFlipSlice(n, s);
      if (image == n) kept |= 1u << s;
      if (flipSliceClass[at(image)] == kNone) {
        flipSliceClass[at(image)] =
            kSymmetries * c + static_cast<std::uint32_t>(inverse[at(s)]);
      }
    }
    keptBy.push_back(static_cast<std::uint16_t>(kept));
  }
  if (representative.size() != at(kFlipSliceClasses)) {
    throw std::logic_error(
        "flip and slice fall into an unexpected number of classes");
  }
}

}  // namespace vestrel::solve
