#pragma once
// Whether the nine moves can solve a cube: the one judgement that
// vestrel-check's search, vestrel-solve and the analysis of
// cube/cube_analysis.h all ask, built on one colour count and one
// permutation parity.
//
// The nine moves include the middle layers, so the centres move and any
// colour scheme is possible: the cube's own centres say which colour belongs
// to which face (the centre frame), and so which colours lie opposite and
// which way round each corner's colours run. In that frame a cube is real
// when each of its 8 corners and 12 edges is a piece that the scheme has (no
// colour twice, no two colours of opposite faces, no corner in mirror image,
// none twice), and the nine moves can solve it exactly when, besides, the
// corners' twists add up to a whole number of turns, the edges' flips to an
// even number and the corners and edges are arranged with permutations of
// equal parity. Every move keeps those three sums: an outer turn does, and a
// middle-layer turn is two outer turns and a turn of the whole cube, which
// the centre frame turns with it.

#include <array>
#include <cstddef>
#include <optional>

#include "cube/colours.h"
#include "cube/cube_state.h"
#include "cube/pieces.h"

namespace vestrel {

// How many stickers show each colour, by colour code (entry 0 counts empty
// stickers).
using ColourCounts = std::array<int, kLastColour + 1>;

ColourCounts colourCounts(const CubeState& cube);

// Every colour 1..6 on nine stickers.
bool nineOfEach(const ColourCounts& counts);

// The parity of the permutation that takes each slot i to homes[i], which
// must be a permutation of 0..N-1: 0 when even, 1 when odd.
template <typename Home, std::size_t N>
constexpr int permutationParity(const std::array<Home, N>& homes) {
  static_assert(N <= 32, "the slots seen fit one word");
  unsigned seen = 0;
  int cycles = 0;
  for (std::size_t start = 0; start < N; ++start) {
    if ((seen >> start) & 1u) continue;
    ++cycles;
    for (auto slot = start; ((seen >> slot) & 1u) == 0;
         slot = static_cast<std::size_t>(homes[slot])) {
      seen |= 1u << slot;
    }
  }
  return (static_cast<int>(N) - cycles) % 2;
}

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

// The three sums that every move keeps, for an arrangement that holds each
// piece once with every turn 0..2 and every flip 0..1.
struct BrokenSums {
  int twist = 0;      // the corners' twist, thirds of a turn clockwise, 0..2
  bool flip = false;  // the edges' flips add up to an odd number
  bool swap = false;  // corners and edges in permutations of unequal parity

  bool any() const { return twist != 0 || flip || swap; }
};

BrokenSums brokenSums(const PieceArrangement& arrangement);

// Which face each colour belongs to, by the centres.
struct CentreFrame {
  std::array<FaceIndex, kLastColour + 1> faceOf{};
  std::array<ColourCode, kFaceCount> colourOf{};
};

// The frame, when the six centres show the six colours 1..6.
std::optional<CentreFrame> centreFrameOf(const CubeState& cube);

// What one slot shows, read in the centre frame.
enum class SlotShows {
  kPiece,        // a real piece
  kNoPiece,      // a colour twice, or the colours of two opposite faces
  kMirrorImage,  // a corner whose colours run the wrong way round
};

struct SlotReading {
  // The slot whose faces the colours are (for a mirror image too); -1 for
  // kNoPiece.
  int home = -1;
  // Corner: clockwise thirds of a turn, as PieceArrangement; edge: 1 when
  // flipped. 0 unless the slot shows a real piece.
  int turn = 0;
  SlotShows shows = SlotShows::kNoPiece;
};

SlotReading readCornerSlot(const CubeState& cube, const CentreFrame& frame,
                           int slot);
SlotReading readEdgeSlot(const CubeState& cube, const CentreFrame& frame,
                         int slot);

// The arrangement, when every slot shows a real piece and each piece once;
// nothing otherwise. The three sums are not judged.
std::optional<PieceArrangement> arrangementOf(const CubeState& cube,
                                              const CentreFrame& frame);

// A real cube that the nine moves can solve: nine stickers of each colour,
// six colours on the centres, each piece real and there once, and no sum
// broken. It lists nothing and allocates nothing, for callers that judge
// thousands of positions, such as vestrel-check's search for the nearest
// real cube.
bool isSolvablePosition(const CubeState& cube);

}  // namespace vestrel
