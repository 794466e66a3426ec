/*
 * Maps between the cube's stickers and the samples as photographed, under one order and turning of
 * the photos, and lists every such arrangement with a given number of changes.
 * arrangementsWithChanges walks every permutation of the photos, counts its exchanges from its
 * cycles, and spends the remaining changes on turns through addTurns. sampleOf finds where a
 * sticker lies among the samples; arrangedCosts and sampleReading use it to carry prices and
 * classes between the two orders.
 */
#include "scan/photo_arrangement.h"

#include <algorithm>
#include <numeric>

#include "check/repair.h"
#include "cube/index.h"
#include "cube/pieces.h"

namespace vestrel::scan {
namespace {

// Six less this count is the fewest exchanges: {1, 2, 0, 3, 4, 5} has cycles (0 1 2), 3, 4 and 5,
// so 6 - 4 = 2 exchanges.
int cycleCount(const std::array<FaceIndex, kFaceCount>& permutation) {
  std::array<bool, kFaceCount> seen{};
  int cycles = 0;
  for (FaceIndex start = 0; start < kFaceCount; ++start) {
    if (seen[at(start)]) continue;
    ++cycles;
    for (FaceIndex f = start; !seen[at(f)]; f = permutation[at(f)])
      seen[at(f)] = true;
  }
  return cycles;
}

// Every way to turn exactly count of the photos, each 1 to 3 quarter turns.
void addTurns(const PhotoArrangement& placed, int count, FaceIndex from,
              std::vector<PhotoArrangement>& found) {
  if (count == 0) {
    found.push_back(placed);
    return;
  }
  // Recursing from f + 1 turns photos in increasing order only, so each set of turned photos is
  // found once; each gets 1 to 3 turns, never 0, so changes() counts exactly count.
  for (FaceIndex f = from; f < kFaceCount; ++f) {
    for (int turns = 1; turns < 4; ++turns) {
      PhotoArrangement turned = placed;
      turned.turnOf[at(f)] = turns;
      addTurns(turned, count - 1, f + 1, found);
    }
  }
}

}  // namespace

int PhotoArrangement::changes() const {
  const auto turned =
      std::count_if(turnOf.begin(), turnOf.end(), [](int t) { return t != 0; });
  return kFaceCount - cycleCount(photoAt) + static_cast<int>(turned);
}

std::vector<PhotoArrangement> arrangementsWithChanges(int changes) {
  std::vector<PhotoArrangement> found;
  PhotoArrangement placed;
  std::iota(placed.photoAt.begin(), placed.photoAt.end(), 0);
  do {
    const int exchanges = kFaceCount - cycleCount(placed.photoAt);
    // The exchanges take their share of the changes first; the rest must be turns.
    if (exchanges <= changes) addTurns(placed, changes - exchanges, 0, found);
  } while (std::next_permutation(placed.photoAt.begin(), placed.photoAt.end()));
  return found;
}

int sampleOf(const PhotoArrangement& arrangement, StickerIndex s) {
  const FaceIndex face = faceOfSticker(s);
  // The face's sticker at position p shows in the photo, which was given
  // turned, where check/repair.h's typedPosition takes it.
  const int position = check::typedPosition(s % kStickersPerFace, false,
                                            arrangement.turnOf[at(face)]);
  return kStickersPerFace * arrangement.photoAt[at(face)] + position;
}

ClassCosts arrangedCosts(const ClassCosts& bySample,
                         const PhotoArrangement& arrangement) {
  ClassCosts costs{};
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    const auto& sample = bySample[at(sampleOf(arrangement, s))];
    for (FaceIndex f = 0; f < kFaceCount; ++f)
      costs[at(s)][at(f)] = sample[at(arrangement.photoAt[at(f)])];
  }
  return costs;
}

ClassReading sampleReading(const ClassReading& byCube,
                           const PhotoArrangement& arrangement) {
  ClassReading reading{};
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    reading[at(sampleOf(arrangement, s))] =
        arrangement.photoAt[at(byCube[at(s)])];
  }
  return reading;
}

}  // namespace vestrel::scan
