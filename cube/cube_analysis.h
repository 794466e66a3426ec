#pragma once
// What is wrong with 54 stickers as a cube, found from the cube's geometry.
//
// The nine moves include the middle layers, so the centres move and any
// colour scheme is possible: the cube's own centres say which colour belongs
// to which face, and so which colours lie opposite and which way round each
// corner's colours run. In that frame a cube is real when each of its 8
// corners and 12 edges is a piece that the scheme has (no colour twice, no
// two colours of opposite faces, no corner in mirror image, none twice), and
// the nine moves can solve it exactly when, besides, the corners' twists add
// up to a whole number of turns, the edges' flips to an even number and the
// corners and edges are arranged with permutations of equal parity. Every
// move keeps those three sums: an outer turn does, and a middle-layer turn is
// two outer turns and a turn of the whole cube, which the centre frame turns
// with it.

#include <array>
#include <optional>
#include <vector>

#include "cube/colours.h"
#include "cube/cube_state.h"
#include "cube/pieces.h"

namespace vestrel {

enum class CubeFindingKind {
  kColourCount,      // colour used on count stickers, not 9
  kSharedCentre,     // stickers: the centres that share colour
  kDoubledColour,    // stickers: a piece showing colour twice
  kOppositeColours,  // stickers: a piece with colours of two opposite faces
  kMirrorImage,      // stickers: a corner whose colours run the wrong way
  kRepeatedPiece,    // places: the slots showing one piece (stickers of each)
  kMissingPiece,     // colours: the piece that no slot shows
  kTwistedCorners,   // count: the corners' twist, 1 or 2 thirds clockwise
  kFlippedEdge,      // the edges' flips add up to an odd number
  kSwappedPieces,    // corners and edges in permutations of unequal parity
};

struct CubeFinding {
  CubeFindingKind kind;
  // The stickers concerned: a piece's in its slot's order, or the centres.
  std::vector<StickerIndex> stickers;
  // kRepeatedPiece: the stickers of every slot that shows the piece.
  std::vector<std::vector<StickerIndex>> places;
  // The colours concerned: the colour counted or shared, a piece's doubled
  // colour, the two opposite colours, the real corner's colours in clockwise
  // order (mirror image), the repeated or missing piece's colours.
  std::vector<ColourCode> colours;
  int count = 0;
};

enum class Verdict {
  kSolvable,    // a real cube that the nine moves can solve
  kUnsolvable,  // no move sequence leads to a position vestrel calls solved
  kSolvedAsIs,  // not six colours, but every face shows one colour
  kUndecided,   // a colour on several centres: pieces are not checked
};

// Which piece each slot of kCornerSlots and kEdgeSlots (cube/pieces.h)
// holds and how it is turned there, read against the cube's own centres.
struct PieceArrangement {
  // The slot where the piece shown in each slot belongs.
  std::array<int, kCornerCount> cornerHome{};
  // Clockwise thirds of a turn from the piece's reference sticker to where
  // its reference colour shows.
  std::array<int, kCornerCount> cornerTurn{};
  std::array<int, kEdgeCount> edgeHome{};
  // 1 when the edge's reference colour is not on the slot's reference
  // sticker.
  std::array<int, kEdgeCount> edgeFlip{};
};

struct CubeAnalysis {
  std::vector<CubeFinding> findings;
  // Set when the centres show six colours and every slot shows a real piece
  // once, whatever the three sums say.
  std::optional<PieceArrangement> arrangement;
  Verdict verdict = Verdict::kUndecided;
};

// Analyses a record whose 54 stickers all hold colours 1..6.
CubeAnalysis analyseCube(const CubeState& cube);

// True exactly when analyseCube would give Verdict::kSolvable: a real cube
// that the nine moves can solve. It lists nothing and allocates nothing, for
// callers that judge thousands of positions, such as vestrel-check's search
// for the nearest real cube.
bool isSolvablePosition(const CubeState& cube);

}  // namespace vestrel
