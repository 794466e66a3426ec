#pragma once
// What is wrong with 54 stickers as a cube: every finding, each naming the
// stickers, pieces or colours concerned, for vestrel-check's answer. Whether
// the cube can be solved is cube/solvability.h's judgement; the analysis
// asks it and, when the cube is not real, says why piece by piece.

#include <array>
#include <optional>
#include <vector>

#include "cube/colours.h"
#include "cube/cube_state.h"
#include "cube/pieces.h"
#include "cube/solvability.h"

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

struct CubeAnalysis {
  std::vector<CubeFinding> findings;
  // Set when the centres show six colours and every slot shows a real piece
  // once, whatever the three sums say.
  std::optional<PieceArrangement> arrangement;
  Verdict verdict = Verdict::kUndecided;
};

// Analyses a record whose 54 stickers all hold colours 1..6. The verdict
// is kSolvable exactly when isSolvablePosition holds.
CubeAnalysis analyseCube(const CubeState& cube);

}  // namespace vestrel
