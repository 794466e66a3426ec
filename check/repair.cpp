#include "check/repair.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "cube/pieces.h"
#include "cube/solvability.h"

namespace vestrel::check {
namespace {

// The repairs found so far, of the smallest size, each cube once.
class Found {
 public:
  // Keeps the repair when its cube is real and new.
  void consider(const Repair& repair) {
    if (std::find(cubes_.begin(), cubes_.end(), repair.cube) != cubes_.end())
      return;
    if (!isSolvablePosition(repair.cube)) return;
    cubes_.push_back(repair.cube);
    repairs_.push_back(repair);
  }
  bool empty() const { return repairs_.empty(); }
  std::vector<Repair> take() { return std::move(repairs_); }

 private:
  std::vector<CubeState> cubes_;
  std::vector<Repair> repairs_;
};

void changedStickers(const CubeState& cube, const ColourCounts& counts,
                     Found& found) {
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    const ColourCode was = stickerAt(cube, s);
    // Only a change from a colour on ten stickers to one on eight can bring
    // every count to nine.
    if (counts[was] != kStickersPerFace + 1) continue;
    for (ColourCode c = kFirstColour; c <= kLastColour; ++c) {
      if (counts[c] != kStickersPerFace - 1) continue;
      Repair repair{.kind = RepairKind::kStickerChanged,
                    .first = s,
                    .colour = c,
                    .cube = cube};
      setSticker(repair.cube, s, c);
      found.consider(repair);
    }
  }
}

void exchangedStickers(const CubeState& cube, Found& found) {
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    for (StickerIndex t = s + 1; t < kStickerCount; ++t) {
      const ColourCode a = stickerAt(cube, s), b = stickerAt(cube, t);
      if (a == b) continue;
      Repair repair{.kind = RepairKind::kStickersExchanged,
                    .first = s,
                    .second = t,
                    .cube = cube};
      setSticker(repair.cube, s, b);
      setSticker(repair.cube, t, a);
      found.consider(repair);
    }
  }
}

// How many colour words from place on have the colour.
int runOf(const std::vector<ColourCode>& words, int place, int end,
          ColourCode colour) {
  int run = 0;
  while (place + run < end &&
         words[static_cast<std::size_t>(place + run)] == colour)
    ++run;
  return run;
}

// A word lost before place: every later colour word moves up one place, so
// a colour word after the 54th, a note's word or the one after the cube,
// becomes the 54th sticker when none is lost; with the lost word back, only
// the first 53 as read stay in the cube.
void missingWords(const std::vector<ColourCode>& words, Found& found) {
  const std::vector<ColourCode> kept(words.begin(),
                                     words.begin() + (kStickerCount - 1));
  ColourCounts counts{};
  for (ColourCode c : kept) ++counts[c];
  for (ColourCode c = kFirstColour; c <= kLastColour; ++c) {
    if (counts[c] != kStickersPerFace - 1) continue;
    for (int place = 0; place < kStickerCount; ++place) {
      std::vector<ColourCode> stickers = kept;
      stickers.insert(stickers.begin() + place, c);
      Repair repair{.kind = RepairKind::kWordMissing,
                    .first = place,
                    .colour = c,
                    .cube = cubeOf(stickers)};
      repair.samePlaces = runOf(kept, place, kStickerCount - 1, c);
      found.consider(repair);
    }
  }
}

void wordsTooMany(const std::vector<ColourCode>& words, Found& found) {
  ColourCounts counts{};
  for (ColourCode c : words) ++counts[c];
  for (int word = 0; word < kStickerCount; ++word) {
    const ColourCode c = words[static_cast<std::size_t>(word)];
    if (counts[c] != kStickersPerFace + 1) continue;
    std::vector<ColourCode> stickers = words;
    stickers.erase(stickers.begin() + word);
    Repair repair{.kind = RepairKind::kWordTooMany,
                  .first = word,
                  .colour = c,
                  .cube = cubeOf(stickers)};
    repair.samePlaces = runOf(words, word + 1, kStickerCount + 1, c);
    found.consider(repair);
  }
}

void typedFaces(const CubeState& cube, Found& found) {
  for (FaceIndex face = 0; face < kFaceCount; ++face) {
    for (const bool mirrored : {false, true}) {
      for (int turns = mirrored ? 0 : 1; turns < 4; ++turns) {
        // The real face is the one that, so mirrored and turned, reads as
        // typed.
        Repair repair{.kind = RepairKind::kFaceTyped,
                      .face = face,
                      .mirrored = mirrored,
                      .quarterTurns = turns,
                      .cube = cube};
        const int first = kStickersPerFace * face;
        for (int p = 0; p < kStickersPerFace; ++p) {
          setSticker(
              repair.cube, first + p,
              stickerAt(cube, first + typedPosition(p, mirrored, turns)));
        }
        if (repair.cube != cube) found.consider(repair);
      }
    }
  }
}

void exchangedFaces(const CubeState& cube, Found& found) {
  for (FaceIndex a = 0; a < kFaceCount; ++a) {
    for (FaceIndex b = a + 1; b < kFaceCount; ++b) {
      Repair repair{.kind = RepairKind::kFacesExchanged,
                    .face = a,
                    .otherFace = b,
                    .cube = cube};
      for (int p = 0; p < kStickersPerFace; ++p) {
        const StickerIndex s = kStickersPerFace * a + p,
                           t = kStickersPerFace * b + p;
        setSticker(repair.cube, s, stickerAt(cube, t));
        setSticker(repair.cube, t, stickerAt(cube, s));
      }
      if (repair.cube != cube) found.consider(repair);
    }
  }
}

// Two stickers changed: only pairs of changes that bring every colour count
// to nine are tried, which the counts of the cube as read narrow to a few
// hundred at most.
void twoChangedStickers(const CubeState& cube, const ColourCounts& counts,
                        Found& found) {
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    for (StickerIndex t = s + 1; t < kStickerCount; ++t) {
      const ColourCode a = stickerAt(cube, s), b = stickerAt(cube, t);
      for (ColourCode c = kFirstColour; c <= kLastColour; ++c) {
        if (c == a) continue;
        for (ColourCode d = kFirstColour; d <= kLastColour; ++d) {
          if (d == b) continue;
          ColourCounts after = counts;
          --after[a];
          --after[b];
          ++after[c];
          ++after[d];
          if (!nineOfEach(after)) continue;
          Repair repair{.kind = RepairKind::kTwoStickersChanged,
                        .first = s,
                        .second = t,
                        .colour = c,
                        .secondColour = d,
                        .cube = cube};
          setSticker(repair.cube, s, c);
          setSticker(repair.cube, t, d);
          found.consider(repair);
        }
      }
    }
  }
}

}  // namespace

int typedPosition(int p, bool mirrored, int quarterTurns) {
  int row = p / 3, column = p % 3;
  if (mirrored) column = 2 - column;
  for (int turn = 0; turn < quarterTurns; ++turn) {
    // A quarter turn clockwise takes row r, column c to row c, column 2 - r.
    const int oldRow = row;
    row = column;
    column = 2 - oldRow;
  }
  return 3 * row + column;
}

CubeState cubeOf(const std::vector<ColourCode>& stickers) {
  CubeState cube{};
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    setSticker(cube, s, stickers[static_cast<std::size_t>(s)]);
  }
  return cube;
}

std::vector<Repair> findRepairs(const std::vector<ColourCode>& words) {
  const int count = static_cast<int>(words.size());
  Found found;
  if (count < kStickerCount - 1) return {};
  if (count == kStickerCount - 1) {
    missingWords(words, found);
    return found.take();
  }
  const CubeState cube = cubeOf(words);
  if (isSolvablePosition(cube)) return {};
  const ColourCounts counts = colourCounts(cube);
  changedStickers(cube, counts, found);
  if (nineOfEach(counts)) {
    // Exchanges and faces keep every count.
    exchangedStickers(cube, found);
  }
  missingWords(words, found);
  if (count > kStickerCount) wordsTooMany(words, found);
  if (nineOfEach(counts)) {
    typedFaces(cube, found);
    exchangedFaces(cube, found);
  }
  if (found.empty()) twoChangedStickers(cube, counts, found);
  return found.take();
}

}  // namespace vestrel::check
