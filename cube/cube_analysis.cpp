#include "cube/cube_analysis.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

#include "cube/pieces.h"

namespace vestrel {
namespace {

using Findings = std::vector<CubeFinding>;

// The element of an array at a face, slot or turn number, which are ints.
template <typename Array>
constexpr auto& at(Array& array, int index) {
  return array[static_cast<std::size_t>(index)];
}

// Which face each colour belongs to, by the centres; built only when the six
// centres show six colours.
struct Scheme {
  std::array<FaceIndex, kLastColour + 1> faceOf{};
  std::array<ColourCode, kFaceCount> colourOf{};
};

Scheme schemeOf(const CubeState& cube) {
  Scheme scheme;
  for (FaceIndex face = 0; face < kFaceCount; ++face) {
    const ColourCode colour = stickerAt(cube, centreOf(face));
    scheme.faceOf[colour] = face;
    at(scheme.colourOf, face) = colour;
  }
  return scheme;
}

std::array<int, kLastColour + 1> colourCounts(const CubeState& cube) {
  std::array<int, kLastColour + 1> counts{};
  for (StickerIndex s = 0; s < kStickerCount; ++s) ++counts[stickerAt(cube, s)];
  return counts;
}

void checkColourCounts(const CubeState& cube, Findings& findings) {
  const auto counts = colourCounts(cube);
  for (ColourCode colour = kFirstColour; colour <= kLastColour; ++colour) {
    if (counts[colour] != kStickersPerFace) {
      findings.push_back(
          {CubeFindingKind::kColourCount, {}, {}, {colour}, counts[colour]});
    }
  }
}

// Adds a finding for each colour on more than one centre; true if any.
bool checkCentres(const CubeState& cube, Findings& findings) {
  bool shared = false;
  for (ColourCode colour = kFirstColour; colour <= kLastColour; ++colour) {
    std::vector<StickerIndex> centres;
    for (FaceIndex face = 0; face < kFaceCount; ++face) {
      if (stickerAt(cube, centreOf(face)) == colour)
        centres.push_back(centreOf(face));
    }
    if (centres.size() > 1) {
      findings.push_back(
          {CubeFindingKind::kSharedCentre, centres, {}, {colour}, 0});
      shared = true;
    }
  }
  return shared;
}

// Each colour covers nine stickers for each centre it has: what a position
// in which every face shows one colour needs, since the moves keep the
// count of every colour and only ever move centres to centres.
bool countsFitCentres(const CubeState& cube) {
  const auto counts = colourCounts(cube);
  std::array<int, kLastColour + 1> centres{};
  for (FaceIndex face = 0; face < kFaceCount; ++face) {
    ++centres[stickerAt(cube, centreOf(face))];
  }
  for (ColourCode colour = kFirstColour; colour <= kLastColour; ++colour) {
    if (counts[colour] != kStickersPerFace * centres[colour]) return false;
  }
  return true;
}

// What a slot shows, read against the scheme.
struct SlotReading {
  int home = -1;  // the slot where this piece belongs; -1 if no piece is so
  int turn = 0;   // corner: clockwise thirds of a turn; edge: 1 if flipped
  bool real = false;
};

template <std::size_t N>
std::vector<StickerIndex> stickerList(const std::array<StickerIndex, N>& slot) {
  return {slot.begin(), slot.end()};
}

template <std::size_t N>
std::vector<ColourCode> coloursOf(const CubeState& cube,
                                  const std::array<StickerIndex, N>& slot) {
  std::vector<ColourCode> colours;
  for (StickerIndex s : slot) colours.push_back(stickerAt(cube, s));
  return colours;
}

// The colours a piece has in the scheme, in its home slot's order.
template <std::size_t N>
std::vector<ColourCode> homeColours(const Scheme& scheme,
                                    const std::array<StickerIndex, N>& home) {
  std::vector<ColourCode> colours;
  for (StickerIndex s : home)
    colours.push_back(at(scheme.colourOf, faceOfSticker(s)));
  return colours;
}

// The doubled colour or the pair of opposite colours of a slot; false when
// its colours are those of N faces that meet.
template <std::size_t N>
bool checkColoursMeet(const CubeState& cube, const Scheme& scheme,
                      const std::array<StickerIndex, N>& slot,
                      Findings& findings) {
  const auto colours = coloursOf(cube, slot);
  for (std::size_t i = 0; i < N; ++i) {
    for (std::size_t j = i + 1; j < N; ++j) {
      if (colours[i] == colours[j]) {
        findings.push_back({CubeFindingKind::kDoubledColour,
                            stickerList(slot),
                            {},
                            {colours[i]},
                            0});
        return false;
      }
    }
  }
  for (std::size_t i = 0; i < N; ++i) {
    for (std::size_t j = i + 1; j < N; ++j) {
      if (oppositeFace(scheme.faceOf[colours[i]]) ==
          scheme.faceOf[colours[j]]) {
        findings.push_back({CubeFindingKind::kOppositeColours,
                            stickerList(slot),
                            {},
                            {colours[i], colours[j]},
                            0});
        return false;
      }
    }
  }
  return true;
}

template <std::size_t N>
std::array<FaceIndex, N> facesOfColours(
    const CubeState& cube, const Scheme& scheme,
    const std::array<StickerIndex, N>& slot) {
  std::array<FaceIndex, N> faces{};
  for (std::size_t i = 0; i < N; ++i)
    faces[i] = scheme.faceOf[stickerAt(cube, slot[i])];
  return faces;
}

SlotReading readCorner(const CubeState& cube, const Scheme& scheme, int slot,
                       Findings& findings) {
  const CornerSlot& stickers = at(kCornerSlots, slot);
  if (!checkColoursMeet(cube, scheme, stickers, findings)) return {};
  const auto faces = facesOfColours(cube, scheme, stickers);
  const int home = cornerSlotOnFaces(faces);
  const CornerSlot& homeStickers = at(kCornerSlots, home);
  // Where the colour of the home slot's reference face sits, counted
  // clockwise from this slot's reference sticker.
  int turn = 0;
  while (at(faces, turn) != faceOfSticker(homeStickers[0])) ++turn;
  if (at(faces, (turn + 1) % 3) != faceOfSticker(homeStickers[1])) {
    // Clockwise from the sticker this slot shows first, the real corner's
    // colours.
    auto real = homeColours(scheme, homeStickers);
    int first = 0;
    while (faceOfSticker(at(homeStickers, first)) != faces[0]) ++first;
    std::rotate(real.begin(), real.begin() + first, real.end());
    findings.push_back(
        {CubeFindingKind::kMirrorImage, stickerList(stickers), {}, real, 0});
    return {home, 0, false};
  }
  return {home, turn, true};
}

SlotReading readEdge(const CubeState& cube, const Scheme& scheme, int slot,
                     Findings& findings) {
  const EdgeSlot& stickers = at(kEdgeSlots, slot);
  if (!checkColoursMeet(cube, scheme, stickers, findings)) return {};
  const auto faces = facesOfColours(cube, scheme, stickers);
  const int home = edgeSlotOnFaces(faces);
  const bool flipped = faces[0] != faceOfSticker(at(kEdgeSlots, home)[0]);
  return {home, flipped ? 1 : 0, true};
}

// Adds a finding of the kind for each piece shown by several slots
// (kRepeatedPiece) or by none (kMissingPiece); true if there was none.
template <std::size_t N, std::size_t Count>
bool checkEachPieceOnce(
    const std::array<std::array<StickerIndex, N>, Count>& slots,
    const std::array<SlotReading, Count>& readings, const Scheme& scheme,
    CubeFindingKind kind, Findings& findings) {
  bool once = true;
  for (std::size_t piece = 0; piece < Count; ++piece) {
    std::vector<std::vector<StickerIndex>> places;
    for (std::size_t slot = 0; slot < Count; ++slot) {
      if (readings[slot].home == static_cast<int>(piece)) {
        places.push_back(stickerList(slots[slot]));
      }
    }
    const bool found = kind == CubeFindingKind::kMissingPiece
                           ? places.empty()
                           : places.size() > 1;
    if (!found) continue;
    once = false;
    const int count = static_cast<int>(places.size());
    findings.push_back({kind,
                        {},
                        std::move(places),
                        homeColours(scheme, slots[piece]),
                        count});
  }
  return once;
}

template <std::size_t Count>
int permutationParity(const std::array<SlotReading, Count>& readings) {
  std::array<bool, Count> seen{};
  int cycles = 0;
  for (std::size_t start = 0; start < Count; ++start) {
    if (seen[start]) continue;
    ++cycles;
    for (std::size_t slot = start; !seen[slot];
         slot = static_cast<std::size_t>(readings[slot].home)) {
      seen[slot] = true;
    }
  }
  return (static_cast<int>(Count) - cycles) % 2;
}

template <std::size_t Count>
int turnSum(const std::array<SlotReading, Count>& readings) {
  int sum = 0;
  for (const SlotReading& reading : readings) sum += reading.turn;
  return sum;
}

// The three sums belong to no single piece: the findings name none.
void checkInvariants(const std::array<SlotReading, kCornerCount>& corners,
                     const std::array<SlotReading, kEdgeCount>& edges,
                     Findings& findings) {
  if (const int twist = turnSum(corners) % 3; twist != 0) {
    findings.push_back({CubeFindingKind::kTwistedCorners, {}, {}, {}, twist});
  }
  if (turnSum(edges) % 2 != 0) {
    findings.push_back({CubeFindingKind::kFlippedEdge, {}, {}, {}, 1});
  }
  if (permutationParity(corners) != permutationParity(edges)) {
    findings.push_back({CubeFindingKind::kSwappedPieces, {}, {}, {}, 0});
  }
}

template <std::size_t Count>
void takeArrangement(const std::array<SlotReading, Count>& readings,
                     std::array<int, Count>& homes,
                     std::array<int, Count>& turns) {
  for (std::size_t slot = 0; slot < Count; ++slot) {
    homes[slot] = readings[slot].home;
    turns[slot] = readings[slot].turn;
  }
}

std::optional<PieceArrangement> checkPieces(const CubeState& cube,
                                            Findings& findings) {
  const Scheme scheme = schemeOf(cube);
  std::array<SlotReading, kCornerCount> corners{};
  std::array<SlotReading, kEdgeCount> edges{};
  bool allReal = true;
  for (int slot = 0; slot < kCornerCount; ++slot) {
    at(corners, slot) = readCorner(cube, scheme, slot, findings);
    allReal = allReal && at(corners, slot).real;
  }
  for (int slot = 0; slot < kEdgeCount; ++slot) {
    at(edges, slot) = readEdge(cube, scheme, slot, findings);
    allReal = allReal && at(edges, slot).real;
  }
  bool eachOnce = true;
  for (const auto kind :
       {CubeFindingKind::kRepeatedPiece, CubeFindingKind::kMissingPiece}) {
    eachOnce =
        checkEachPieceOnce(kCornerSlots, corners, scheme, kind, findings) &&
        eachOnce;
    eachOnce = checkEachPieceOnce(kEdgeSlots, edges, scheme, kind, findings) &&
               eachOnce;
  }
  if (!allReal || !eachOnce) return std::nullopt;
  checkInvariants(corners, edges, findings);
  PieceArrangement arrangement;
  takeArrangement(corners, arrangement.cornerHome, arrangement.cornerTurn);
  takeArrangement(edges, arrangement.edgeHome, arrangement.edgeFlip);
  return arrangement;
}

// The slot whose stickers lie on the faces of a bit mask (bit f for face f),
// or -1: a table of the 64 masks, for the quick test.
template <std::size_t N, std::size_t Count>
constexpr std::array<int, 64> slotsByFaceMask(
    const std::array<std::array<StickerIndex, N>, Count>& slots) {
  std::array<int, 64> table{};
  for (int& slot : table) slot = -1;
  for (std::size_t i = 0; i < Count; ++i) {
    unsigned mask = 0;
    for (StickerIndex s : slots[i]) mask |= 1u << faceOfSticker(s);
    table[mask] = static_cast<int>(i);
  }
  return table;
}

constexpr std::array<int, 64> kCornerByFaces = slotsByFaceMask(kCornerSlots);
constexpr std::array<int, 64> kEdgeByFaces = slotsByFaceMask(kEdgeSlots);

// The parity of the permutation that takes each slot to homes[slot].
template <std::size_t Count>
int parityOf(const std::array<int, Count>& homes) {
  unsigned seen = 0;
  int cycles = 0;
  for (std::size_t start = 0; start < Count; ++start) {
    if ((seen >> start) & 1u) continue;
    ++cycles;
    for (auto slot = start; ((seen >> slot) & 1u) == 0;
         slot = static_cast<std::size_t>(homes[slot])) {
      seen |= 1u << slot;
    }
  }
  return (static_cast<int>(Count) - cycles) % 2;
}

}  // namespace

bool isSolvablePosition(const CubeState& cube) {
  std::array<int, kLastColour + 1> counts{};
  for (StickerIndex s = 0; s < kStickerCount; ++s) ++counts[stickerAt(cube, s)];
  for (ColourCode colour = kFirstColour; colour <= kLastColour; ++colour) {
    if (counts[colour] != kStickersPerFace) return false;
  }
  // The centres: six colours, each naming its face.
  std::array<FaceIndex, kLastColour + 1> faceOf{};
  unsigned centres = 0;
  for (FaceIndex face = 0; face < kFaceCount; ++face) {
    const ColourCode colour = stickerAt(cube, centreOf(face));
    centres |= 1u << colour;
    faceOf[colour] = face;
  }
  if (centres != 0b1111110u) return false;

  // Each slot's piece: the faces of its colours must be those of a slot,
  // each slot's piece must be there once, and a corner's colours must run
  // the right way round.
  std::array<int, kCornerCount> cornerHome{};
  unsigned cornersSeen = 0;
  int twist = 0;
  for (std::size_t slot = 0; slot < kCornerSlots.size(); ++slot) {
    std::array<FaceIndex, 3> faces{};
    unsigned mask = 0;
    for (std::size_t i = 0; i < 3; ++i) {
      faces[i] = faceOf[stickerAt(cube, kCornerSlots[slot][i])];
      mask |= 1u << faces[i];
    }
    const int home = kCornerByFaces[mask];
    if (home < 0 || ((cornersSeen >> home) & 1u) != 0) return false;
    cornersSeen |= 1u << home;
    cornerHome[slot] = home;
    const CornerSlot& homeStickers = at(kCornerSlots, home);
    std::size_t turn = 0;
    while (faces[turn] != faceOfSticker(homeStickers[0])) ++turn;
    if (faces[(turn + 1) % 3] != faceOfSticker(homeStickers[1])) return false;
    twist += static_cast<int>(turn);
  }
  std::array<int, kEdgeCount> edgeHome{};
  unsigned edgesSeen = 0;
  int flips = 0;
  for (std::size_t slot = 0; slot < kEdgeSlots.size(); ++slot) {
    const FaceIndex first = faceOf[stickerAt(cube, kEdgeSlots[slot][0])];
    const FaceIndex second = faceOf[stickerAt(cube, kEdgeSlots[slot][1])];
    const int home = kEdgeByFaces[(1u << first) | (1u << second)];
    if (home < 0 || ((edgesSeen >> home) & 1u) != 0) return false;
    edgesSeen |= 1u << home;
    edgeHome[slot] = home;
    if (first != faceOfSticker(at(kEdgeSlots, home)[0])) ++flips;
  }
  return twist % 3 == 0 && flips % 2 == 0 &&
         parityOf(cornerHome) == parityOf(edgeHome);
}

CubeAnalysis analyseCube(const CubeState& cube) {
  CubeAnalysis analysis;
  checkColourCounts(cube, analysis.findings);
  if (checkCentres(cube, analysis.findings)) {
    if (!countsFitCentres(cube)) {
      analysis.verdict = Verdict::kUnsolvable;
    } else {
      analysis.verdict =
          isSolved(cube) ? Verdict::kSolvedAsIs : Verdict::kUndecided;
    }
    return analysis;
  }
  analysis.arrangement = checkPieces(cube, analysis.findings);
  analysis.verdict =
      analysis.findings.empty() ? Verdict::kSolvable : Verdict::kUnsolvable;
  return analysis;
}

}  // namespace vestrel
