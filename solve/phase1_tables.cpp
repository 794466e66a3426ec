#include "solve/phase1_tables.h"

#include <stdexcept>
#include <utility>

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

std::vector<std::uint8_t> nearPhase1Table(const Phase1Tables& p) {
  const std::array<int, kSymmetries> undo = symmetryInverses(axisSymmetries());
  std::vector<std::uint8_t> table(kPhase1TableBytes, 0xFF);
  // The entries found at the last distance, and at this one.
  std::vector<std::uint32_t> level;
  std::vector<std::uint32_t> next;
  // Sets the entry of class c and twist t, found at distance d, and those
  // that the symmetries keeping the class's representative make of it;
  // lists those that were unknown in `next` unless d is the last distance.
  const auto set = [&](std::uint32_t c, int t, int d) {
    const int kept = p.keptBy[c];
    for (int s = 0; kept >> s != 0; ++s) {
      if ((kept >> s & 1) == 0) continue;
      const std::uint32_t entry =
          c * kTwists + p.twistConjugate[at(t * kSymmetries + s)];
      std::uint8_t& byte = table[entry / 4];
      const int shift = 2 * static_cast<int>(entry % 4);
      if ((byte >> shift & 3) != kPhase1Beyond) continue;
      byte =
          static_cast<std::uint8_t>((byte & ~(3 << shift)) | (d % 3) << shift);
      if (d < kPhase1NearMost) next.push_back(entry);
    }
  };
  const auto twistAfter = [&](int t, int k) {
    return p.twistMove[at(t * kFaceTurns + k)];
  };
  // Each entry found at the distance before, turned every way.
  const auto fromEach = [&](int d) {
    for (const std::uint32_t entry : level) {
      const int row = static_cast<int>(p.representative[entry / kTwists]);
      for (int k = 0; k < kFaceTurns; ++k) {
        const std::uint32_t packed =
            p.flipSliceClass[at(p.moveFlipSlice(row, k))];
        const auto s = static_cast<int>(packed % kSymmetries);
        const int moved = twistAfter(static_cast<int>(entry % kTwists), k);
        set(packed / kSymmetries, p.twistConjugate[at(moved * kSymmetries + s)],
            d);
      }
    }
  };
  // Row by row, with the entries found at the distance before listed row by
  // row: an entry is found when a turn takes it to one of those, as that
  // turn's undoing takes that one back to it. The entries set then lie in
  // one row, which the processor's caches hold, where turning each entry
  // found before would scatter them over the whole table. It pays for the
  // last distance, where most entries are found.
  const auto rowByRow = [&](int d) {
    // The twists found before, row by row: rowStart[c] is where row c's
    // begin.
    std::vector<std::uint32_t> rowStart(kFlipSliceClasses + 1);
    for (const std::uint32_t entry : level) ++rowStart[entry / kTwists + 1];
    for (std::size_t c = 0; c < kFlipSliceClasses; ++c) {
      rowStart[c + 1] += rowStart[c];
    }
    std::vector<std::uint16_t> twists(level.size());
    std::vector<std::uint32_t> placed(rowStart.begin(), rowStart.end() - 1);
    for (const std::uint32_t entry : level) {
      twists[placed[entry / kTwists]++] =
          static_cast<std::uint16_t>(entry % kTwists);
    }
    // backTwist[(s * kFaceTurns + k) * kTwists + t]: twist t undergoes
    // symmetry s's undoing, then turn k's undoing.
    std::vector<std::uint16_t> backTwist(static_cast<std::size_t>(kSymmetries) *
                                         kFaceTurns * kTwists);
    for (int s = 0; s < kSymmetries; ++s) {
      for (int k = 0; k < kFaceTurns; ++k) {
        for (int t = 0; t < kTwists; ++t) {
          backTwist[at((s * kFaceTurns + k) * kTwists + t)] =
              twistAfter(p.twistConjugate[at(t * kSymmetries + undo[at(s)])],
                         undoingTurn(k));
        }
      }
    }
    for (std::uint32_t c = 0; c < kFlipSliceClasses; ++c) {
      const int row = static_cast<int>(p.representative[c]);
      for (int k = 0; k < kFaceTurns; ++k) {
        const std::uint32_t packed =
            p.flipSliceClass[at(p.moveFlipSlice(row, k))];
        const std::uint32_t from = packed / kSymmetries;
        const std::uint16_t* back = &backTwist[at(
            (static_cast<int>(packed % kSymmetries) * kFaceTurns + k) *
            kTwists)];
        for (std::uint32_t i = rowStart[from]; i < rowStart[from + 1]; ++i) {
          set(c, back[twists[i]], d);
        }
      }
    }
  };
  set(0, 0, 0);
  for (int d = 1; d <= kPhase1NearMost; ++d) {
    std::swap(level, next);
    next.clear();
    if (d < kPhase1NearMost) {
      fromEach(d);
    } else {
      rowByRow(d);
    }
  }
  return table;
}

namespace {

// True when some sequence of `turns` turns, no face after itself and of
// two opposite faces only the lower first, brings the position within the
// near table's reach.
bool reachesWithin(const Phase1Tables& p, const std::uint8_t* table, int twist,
                   int flip, int slice, int turns, int lastFace) {
  for (int turn = 0; turn < kFaceTurns; ++turn) {
    const int face = faceOfTurn(turn);
    if (face == lastFace || (face / 2 == lastFace / 2 && face < lastFace)) {
      continue;
    }
    const int t = p.twistMove[at(twist * kFaceTurns + turn)];
    const int f = p.flipMove[at(flip * kFaceTurns + turn)];
    const int s = p.sliceMove[at(slice * kFaceTurns + turn)];
    if (turns == 1 ? phase1Mod3(table, p.entryOf(t, f, s)) != kPhase1Beyond
                   : reachesWithin(p, table, t, f, s, turns - 1, face)) {
      return true;
    }
  }
  return false;
}

}  // namespace

int phase1DistanceIn(const Phase1Tables& p, const std::uint8_t* table,
                     int twist, int flip, int slice) {
  int mod3 = phase1Mod3(table, p.entryOf(twist, flip, slice));
  if (mod3 == kPhase1Beyond) {
    for (int turns = 1; kPhase1NearMost + turns <= kMaxPhase1Turns; ++turns) {
      // No face turned yet: kFaceCount is no face, nor opposite to one.
      if (reachesWithin(p, table, twist, flip, slice, turns, kFaceCount)) {
        return kPhase1NearMost + turns;
      }
    }
    throw std::logic_error("phase 1's near table is never reached");
  }
  int distance = 0;
  // Every step down leads to an entry one less, modulo 3: there is one from
  // every position outside the group.
  while (twist != 0 || flip != 0 || slice != 0) {
    bool stepped = false;
    for (int turn = 0; turn < kFaceTurns && !stepped; ++turn) {
      const int t = p.twistMove[at(twist * kFaceTurns + turn)];
      const int f = p.flipMove[at(flip * kFaceTurns + turn)];
      const int s = p.sliceMove[at(slice * kFaceTurns + turn)];
      const int m = phase1Mod3(table, p.entryOf(t, f, s));
      if (m != (mod3 + 2) % 3) continue;
      twist = t;
      flip = f;
      slice = s;
      mod3 = m;
      stepped = true;
    }
    if (!stepped || ++distance > kMaxPhase1Turns) {
      throw std::logic_error("phase 1's distance table has no way down");
    }
  }
  return distance;
}

}  // namespace vestrel::solve
