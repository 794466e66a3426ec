#pragma once
// Which photo is read as which face, and how each was given turned.
//
// People take the six photos in the wrong order or hold the cube turned:
// the resolver reads the photos in the one arrangement that makes a real
// cube, trying the fewest changes first. A change is one photo given
// turned (a quarter turn either way, or half a turn), or two photos
// exchanged; a photo that is in another face's place and turned is two
// changes, and three photos each in the next one's place are two
// exchanges.

#include <array>
#include <vector>

#include "cube/colours.h"
#include "cube/cube_state.h"
#include "scan/class_costs.h"

namespace vestrel::scan {

struct PhotoArrangement {
  // The photo (its place in the order given) read as each face.
  std::array<FaceIndex, kFaceCount> photoAt = {0, 1, 2, 3, 4, 5};
  // How the photo read as each face was given turned: clockwise quarter
  // turns, 0 to 3; it is read turned back.
  std::array<int, kFaceCount> turnOf{};

  // The photos exchanged (six less the cycles of photoAt) and the photos
  // turned.
  int changes() const;
  bool isAsGiven() const { return changes() == 0; }

  friend bool operator==(const PhotoArrangement&,
                         const PhotoArrangement&) = default;
};

// The most changes the resolver tries.
inline constexpr int kMostChanges = 2;

// Every arrangement with exactly that many changes (0 to kMostChanges).
std::vector<PhotoArrangement> arrangementsWithChanges(int changes);

// The sample (9 * photo + position in the photo as given) read as sticker
// s of the cube.
int sampleOf(const PhotoArrangement& arrangement, StickerIndex s);

// The prices of the cube's stickers from those of the samples: the cube's
// class f is the colour of the centre of the photo read as face f.
ClassCosts arrangedCosts(const ClassCosts& bySample,
                         const PhotoArrangement& arrangement);

// A reading of the cube's stickers as one of the samples: sample
// sampleOf(s) is read as the class of photo photoAt[reading[s]].
ClassReading sampleReading(const ClassReading& byCube,
                           const PhotoArrangement& arrangement);

}  // namespace vestrel::scan
