#pragma once
// A short sequence of face turns that brings every piece of a real cube home.
//
// The solver works on where the pieces are (cube/cube_analysis.h), read
// against the cube's own centres, so any colour scheme is solved to the
// scheme its centres show. Face turns never move the centres.

#include <cstdint>
#include <optional>
#include <vector>

#include "cube/cube_analysis.h"

namespace vestrel::solve {

// The six faces as the usual notation names them: U Top, D Bottom, F Front,
// B Back, L Left, R Right.
enum class Face : std::uint8_t { kU, kD, kF, kB, kL, kR };

// One face turned by quarters clockwise as seen looking at that face: 1 a
// quarter turn, 2 a half turn, 3 a counter turn.
struct FaceTurn {
  Face face = Face::kU;
  int quarters = 1;

  friend bool operator==(const FaceTurn&, const FaceTurn&) = default;
};

// The face turns every real position can be solved in.
inline constexpr int kMaxFaceTurns = 20;

// Holds the tables the search needs; building them is the costly part, so
// one solver answers many positions.
class Solver {
 public:
  // threads: how many threads search each position together (below 1
  // counts as 1). The answer is the same for any number; one makes no
  // thread and searches on the caller's.
  explicit Solver(int threads = 1);
  ~Solver();
  Solver(const Solver&) = delete;
  Solver& operator=(const Solver&) = delete;

  // Face turns that bring every piece of the arrangement home, at most
  // maxTurns of them; nothing when the arrangement cannot be solved (the
  // corners' twists, the edges' flips or the parities are off) or no
  // solution of at most maxTurns was found. Of the solutions of one length
  // the search finds, the one that takes the fewest of vestrel's nine moves
  // (solve/nine_moves.h). One call at a time.
  std::optional<std::vector<FaceTurn>> solve(
      const PieceArrangement& arrangement, int maxTurns = kMaxFaceTurns) const;

 private:
  struct Tables;
  Tables* tables_;
};

}  // namespace vestrel::solve
