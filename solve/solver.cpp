#include "solve/solver.h"

namespace vestrel::solve {

struct Solver::Tables {};

Solver::Solver() : tables_(new Tables) {}

Solver::~Solver() { delete tables_; }

namespace {

bool solved(const PieceArrangement& arrangement) {
  for (int slot = 0; slot < kCornerCount; ++slot) {
    if (arrangement.cornerHome[static_cast<std::size_t>(slot)] != slot ||
        arrangement.cornerTurn[static_cast<std::size_t>(slot)] != 0) {
      return false;
    }
  }
  for (int slot = 0; slot < kEdgeCount; ++slot) {
    if (arrangement.edgeHome[static_cast<std::size_t>(slot)] != slot ||
        arrangement.edgeFlip[static_cast<std::size_t>(slot)] != 0) {
      return false;
    }
  }
  return true;
}

}  // namespace

// A first stand-in: only a position that is already solved gets an answer.
std::optional<std::vector<FaceTurn>> Solver::solve(
    const PieceArrangement& arrangement, int /*maxTurns*/) const {
  if (solved(arrangement)) return std::vector<FaceTurn>{};
  return std::nullopt;
}

}  // namespace vestrel::solve
