#pragma once
// The two-phase search for a short solution of a position.

#include <optional>
#include <vector>

#include "solve/piece_map.h"
#include "solve/solver.h"
#include "solve/tables.h"
#include "solve/workers.h"

namespace vestrel::solve {

// A solution of at most maxTurns face turns, or nothing when the search
// found none. A bound above kMaxFaceTurns searches as kMaxFaceTurns does:
// every real position has a solution that short. With workers, the search
// runs on all of them; the solution is the one a single thread finds, turn
// for turn, whatever their number and however the threads are timed.
std::optional<std::vector<FaceTurn>> findSolution(const SearchTables& tables,
                                                  const PieceMap& position,
                                                  int maxTurns,
                                                  Workers* workers = nullptr);

}  // namespace vestrel::solve
