// vestrel-solve with phase 1's distance table damaged, every entry 0 as a
// table file of zeros would give it, built for the tests alone: the
// program's own main (tools::toolMain and solve::solveTool) with the solver
// swapped for the search on that table, which finds no way down and throws.
// The end-to-end test SolveCommandLine.ADamagedTableGivesOneLineAndStatusThree
// runs it; no shipped program has a switch for this.

#include <cstdint>
#include <memory>
#include <vector>

#include "solve/command_line.h"
#include "solve/piece_map.h"
#include "solve/search.h"
#include "solve/tables.h"

namespace {

using namespace vestrel;

struct DamagedTables {
  std::vector<std::uint8_t> zeros =
      std::vector<std::uint8_t>(solve::kPhase1TableBytes, 0);
  solve::SearchTables tables = solve::sharedTables();
  DamagedTables() { tables.phase1Depth = zeros.data(); }
};

solve::SolveFunction searchOnDamagedTable() {
  auto damaged = std::make_shared<DamagedTables>();
  return [damaged](const PieceArrangement& arrangement, int maxTurns) {
    return solve::findSolution(damaged->tables, *solve::positionOf(arrangement),
                               maxTurns);
  };
}

}  // namespace

int main(int argc, char** argv) {
  solve::SolveSettings settings;
  return tools::toolMain(solve::solveTool(settings, searchOnDamagedTable()),
                         argc, argv);
}
