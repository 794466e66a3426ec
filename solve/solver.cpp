#include "solve/solver.h"

#include "solve/piece_map.h"
#include "solve/search.h"
#include "solve/tables.h"
#include "solve/workers.h"

namespace vestrel::solve {

// The tables never change once built, so every solver of a process shares
// one set, built by the first.
struct Solver::Tables {
  explicit Tables(int threads) : workers(threads) {}
  const SearchTables& shared = sharedTables();
  Workers workers;
};

Solver::Solver(int threads) : tables_(new Tables(threads)) {}

Solver::~Solver() { delete tables_; }

std::optional<std::vector<FaceTurn>> Solver::solve(
    const PieceArrangement& arrangement, int maxTurns) const {
  const std::optional<PieceMap> position = positionOf(arrangement);
  if (!position) return std::nullopt;
  return findSolution(tables_->shared, *position, maxTurns, &tables_->workers);
}

}  // namespace vestrel::solve
