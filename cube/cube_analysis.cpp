#include "cube/cube_analysis.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>

#include "cube/index.h"
#include "cube/pieces.h"

namespace vestrel {
namespace {

using Findings = std::vector<CubeFinding>;

void checkColourCounts(const CubeState& cube, Findings& findings) {
  const ColourCounts counts = colourCounts(cube);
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
  const ColourCounts counts = colourCounts(cube);
  std::array<int, kLastColour + 1> centres{};
  for (FaceIndex face = 0; face < kFaceCount; ++face) {
    ++centres[stickerAt(cube, centreOf(face))];
  }
  for (ColourCode colour = kFirstColour; colour <= kLastColour; ++colour) {
    if (counts[colour] != kStickersPerFace * centres[colour]) return false;
  }
  return true;
}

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

// The colours a piece has in the centre frame, in its home slot's order.
template <std::size_t N>
std::vector<ColourCode> homeColours(const CentreFrame& frame,
                                    const std::array<StickerIndex, N>& home) {
  std::vector<ColourCode> colours;
  for (StickerIndex s : home)
    colours.push_back(frame.colourOf[at(faceOfSticker(s))]);
  return colours;
}

// The doubled colour or the pair of opposite colours of a slot that shows
// no real piece.
template <std::size_t N>
void checkColoursMeet(const CubeState& cube, const CentreFrame& frame,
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
        return;
      }
    }
  }
  for (std::size_t i = 0; i < N; ++i) {
    for (std::size_t j = i + 1; j < N; ++j) {
      if (oppositeFace(frame.faceOf[colours[i]]) == frame.faceOf[colours[j]]) {
        findings.push_back({CubeFindingKind::kOppositeColours,
                            stickerList(slot),
                            {},
                            {colours[i], colours[j]},
                            0});
        return;
      }
    }
  }
}

// Adds the finding for a slot that shows no real piece.
template <std::size_t N>
void checkSlot(const CubeState& cube, const CentreFrame& frame,
               const std::array<StickerIndex, N>& stickers,
               const SlotReading& reading, Findings& findings) {
  switch (reading.shows) {
    case SlotShows::kPiece: return;
    case SlotShows::kNoPiece:
      checkColoursMeet(cube, frame, stickers, findings);
      return;
    case SlotShows::kMirrorImage: break;
  }
  // Clockwise from the sticker this slot shows first, the real corner's
  // colours.
  const auto& homeStickers = kCornerSlots[at(reading.home)];
  auto real = homeColours(frame, homeStickers);
  const FaceIndex firstFace = frame.faceOf[stickerAt(cube, stickers[0])];
  int first = 0;
  while (faceOfSticker(homeStickers[at(first)]) != firstFace) ++first;
  std::rotate(real.begin(), real.begin() + first, real.end());
  findings.push_back(
      {CubeFindingKind::kMirrorImage, stickerList(stickers), {}, real, 0});
}

// Adds a finding of the kind for each piece shown by several slots
// (kRepeatedPiece) or by none (kMissingPiece).
template <std::size_t N, std::size_t Count>
void checkEachPieceOnce(
    const std::array<std::array<StickerIndex, N>, Count>& slots,
    const std::array<SlotReading, Count>& readings, const CentreFrame& frame,
    CubeFindingKind kind, Findings& findings) {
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
    const int count = static_cast<int>(places.size());
    findings.push_back(
        {kind, {}, std::move(places), homeColours(frame, slots[piece]), count});
  }
}

// The three sums belong to no single piece: the findings name none.
void checkSums(const PieceArrangement& arrangement, Findings& findings) {
  const BrokenSums broken = brokenSums(arrangement);
  if (broken.twist != 0) {
    findings.push_back(
        {CubeFindingKind::kTwistedCorners, {}, {}, {}, broken.twist});
  }
  if (broken.flip) {
    findings.push_back({CubeFindingKind::kFlippedEdge, {}, {}, {}, 1});
  }
  if (broken.swap) {
    findings.push_back({CubeFindingKind::kSwappedPieces, {}, {}, {}, 0});
  }
}

// Why the pieces are not those of a real cube, slot by slot and piece by
// piece: what arrangementOf turned away.
void checkPieces(const CubeState& cube, const CentreFrame& frame,
                 Findings& findings) {
  std::array<SlotReading, kCornerCount> corners{};
  std::array<SlotReading, kEdgeCount> edges{};
  for (int slot = 0; slot < kCornerCount; ++slot) {
    corners[at(slot)] = readCornerSlot(cube, frame, slot);
    checkSlot(cube, frame, kCornerSlots[at(slot)], corners[at(slot)], findings);
  }
  for (int slot = 0; slot < kEdgeCount; ++slot) {
    edges[at(slot)] = readEdgeSlot(cube, frame, slot);
    checkSlot(cube, frame, kEdgeSlots[at(slot)], edges[at(slot)], findings);
  }
  for (const auto kind :
       {CubeFindingKind::kRepeatedPiece, CubeFindingKind::kMissingPiece}) {
    checkEachPieceOnce(kCornerSlots, corners, frame, kind, findings);
    checkEachPieceOnce(kEdgeSlots, edges, frame, kind, findings);
  }
}

}  // namespace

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
  const CentreFrame frame = *centreFrameOf(cube);
  analysis.arrangement = arrangementOf(cube, frame);
  if (analysis.arrangement) {
    checkSums(*analysis.arrangement, analysis.findings);
  } else {
    checkPieces(cube, frame, analysis.findings);
  }
  analysis.verdict =
      analysis.findings.empty() ? Verdict::kSolvable : Verdict::kUnsolvable;
  return analysis;
}

}  // namespace vestrel
