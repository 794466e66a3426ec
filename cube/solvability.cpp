/*
 * Judges whether the nine moves can solve a cube in stages, each needing the one before: the
 * colour counts, then the centre frame read from the six centres, then a reading of every corner
 * and edge slot against that frame, and last the three kept sums. Slot lookups go through
 * compile-time tables indexed by a bit mask of the faces that a slot's colours belong to.
 */
#include "cube/solvability.h"

#include "cube/index.h"

namespace vestrel {
namespace {

// The slot whose stickers lie on the faces of a bit mask (bit f for face f),
// or -1: a table of the 64 masks. Colours of one face twice, or of two
// opposite faces, give a mask that no slot has.
template <std::size_t N, std::size_t Count>
constexpr std::array<int, 64> slotsByFaceMask(
    const std::array<std::array<StickerIndex, N>, Count>& slots) {
  std::array<int, 64> table{};
  // Every mask starts at -1 and only the masks of real slots are overwritten, so a face read twice
  // (fewer bits set) or two opposite faces find -1.
  for (int& slot : table) slot = -1;
  for (std::size_t i = 0; i < Count; ++i) {
    unsigned mask = 0;
    // For the corner {24, 0, 38} the faces are 2, 0 and 4, so its mask is 4 + 1 + 16 = 21 and
    // table[21] is 2.
    for (StickerIndex s : slots[i]) mask |= 1u << faceOfSticker(s);
    table[mask] = static_cast<int>(i);
  }
  return table;
}

constexpr std::array<int, 64> kCornerByFaces = slotsByFaceMask(kCornerSlots);
constexpr std::array<int, 64> kEdgeByFaces = slotsByFaceMask(kEdgeSlots);

template <std::size_t N>
int sum(const std::array<int, N>& values) {
  int total = 0;
  for (const int v : values) total += v;
  return total;
}

}  // namespace

ColourCounts colourCounts(const CubeState& cube) {
  ColourCounts counts{};
  for (StickerIndex s = 0; s < kStickerCount; ++s) ++counts[stickerAt(cube, s)];
  return counts;
}

bool nineOfEach(const ColourCounts& counts) {
  for (ColourCode c = kFirstColour; c <= kLastColour; ++c) {
    if (counts[c] != kStickersPerFace) return false;
  }
  return true;
}

BrokenSums brokenSums(const PieceArrangement& arrangement) {
  // Example: corner turns 1, 2, 0, 0, 1, 0, 0, 0 add up to 4, and 4 % 3 leaves a twist of 1.
  return {.twist = sum(arrangement.cornerTurn) % 3,
          .flip = sum(arrangement.edgeFlip) % 2 != 0,
          .swap = permutationParity(arrangement.cornerHome) !=
                  permutationParity(arrangement.edgeHome)};
}

std::optional<CentreFrame> centreFrameOf(const CubeState& cube) {
  CentreFrame frame;
  unsigned seen = 0;
  for (FaceIndex face = 0; face < kFaceCount; ++face) {
    const ColourCode colour = stickerAt(cube, centreOf(face));
    // The range test comes before the shift, and the seen mask turns away a colour shown on two
    // centres.
    if (colour < kFirstColour || colour > kLastColour ||
        ((seen >> colour) & 1u) != 0)
      return std::nullopt;
    seen |= 1u << colour;
    frame.faceOf[colour] = face;
    frame.colourOf[at(face)] = colour;
  }
  return frame;
}

SlotReading readCornerSlot(const CubeState& cube, const CentreFrame& frame,
                           int slot) {
  const CornerSlot& stickers = kCornerSlots[at(slot)];
  std::array<FaceIndex, 3> faces{};
  unsigned mask = 0;
  for (std::size_t i = 0; i < faces.size(); ++i) {
    faces[i] = frame.faceOf[stickerAt(cube, stickers[i])];
    mask |= 1u << faces[i];
  }
  const int home = kCornerByFaces[mask];
  if (home < 0) return {};
  // A home is found only when the three faces are those of one corner, so the search below for the
  // home's reference face always ends within the three stickers.
  const CornerSlot& homeStickers = kCornerSlots[at(home)];
  // Where the colour of the home slot's reference face sits, counted
  // clockwise from this slot's reference sticker.
  int turn = 0;
  while (faces[at(turn)] != faceOfSticker(homeStickers[0])) ++turn;
  // Example: a slot reading the home's faces as (third, first, second) gives turn 1 and passes;
  // one reading (first, third, second) gives turn 0 but fails here, as a mirror image.
  if (faces[at((turn + 1) % 3)] != faceOfSticker(homeStickers[1]))
    return {home, 0, SlotShows::kMirrorImage};
  return {home, turn, SlotShows::kPiece};
}

SlotReading readEdgeSlot(const CubeState& cube, const CentreFrame& frame,
                         int slot) {
  const EdgeSlot& stickers = kEdgeSlots[at(slot)];
  const FaceIndex first = frame.faceOf[stickerAt(cube, stickers[0])];
  const FaceIndex second = frame.faceOf[stickerAt(cube, stickers[1])];
  const int home = kEdgeByFaces[(1u << first) | (1u << second)];
  if (home < 0) return {};
  const bool flipped = first != faceOfSticker(kEdgeSlots[at(home)][0]);
  return {home, flipped ? 1 : 0, SlotShows::kPiece};
}

std::optional<PieceArrangement> arrangementOf(const CubeState& cube,
                                              const CentreFrame& frame) {
  PieceArrangement arrangement;
  unsigned seen = 0;
  for (int slot = 0; slot < kCornerCount; ++slot) {
    const SlotReading reading = readCornerSlot(cube, frame, slot);
    // There are as many homes as slots, so a home seen twice means another piece is missing, and
    // the cube is turned away.
    if (reading.shows != SlotShows::kPiece || ((seen >> reading.home) & 1u))
      return std::nullopt;
    seen |= 1u << reading.home;
    arrangement.cornerHome[at(slot)] = reading.home;
    arrangement.cornerTurn[at(slot)] = reading.turn;
  }
  seen = 0;
  for (int slot = 0; slot < kEdgeCount; ++slot) {
    const SlotReading reading = readEdgeSlot(cube, frame, slot);
    if (reading.shows != SlotShows::kPiece || ((seen >> reading.home) & 1u))
      return std::nullopt;
    seen |= 1u << reading.home;
    arrangement.edgeHome[at(slot)] = reading.home;
    arrangement.edgeFlip[at(slot)] = reading.turn;
  }
  return arrangement;
}

bool isSolvablePosition(const CubeState& cube) {
  // The counts first: the quickest way to turn away most wrong cubes.
  if (!nineOfEach(colourCounts(cube))) return false;
  const std::optional<CentreFrame> frame = centreFrameOf(cube);
  if (!frame) return false;
  const std::optional<PieceArrangement> arrangement =
      arrangementOf(cube, *frame);
  return arrangement && !brokenSums(*arrangement).any();
}

}  // namespace vestrel
