#pragma once
// Cubes and filled state tables shared by the benchmarks.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cube/cube_state.h"
#include "search/search_context.h"

namespace vestrel::bench {

// The cube of an example file below examples/, such as "cub0.txt" (a cube
// that fills the table) or "solved-after-search/cub0.txt" (one the search
// solves after some tens of thousands of stored positions). Aborts when the
// file does not hold a whole cube.
CubeState exampleCube(const std::string& relativePath);

// A fresh context whose record 0 holds cube, ready for runSearch.
std::unique_ptr<SearchContext> contextFor(const CubeState& cube,
                                          VisitedMethod method);

// The records that a search from examples/cub0.txt stores in a full run,
// record 0 (the input cube) first: the positions a real search meets, in
// the order it meets them. Computed once.
const std::vector<CubeState>& fullRunRecords();

// A context holding records 0 .. storedCount of fullRunRecords(), stored as
// the search stores them, with an index over them. The scan ignores the
// index, so one context serves both ways of answering the visited test.
std::unique_ptr<SearchContext> contextWithRecords(std::int32_t storedCount);

// A few positions that the visited test finds among records
// 0 .. storedCount - 1 of context, spread over that range.
std::vector<CubeState> positionsFound(const SearchContext& context,
                                      std::size_t howMany);

// A few positions that are not among records 0 .. stateCount - 1 of
// context: moves applied to stored positions, kept only when the index
// answers not found.
std::vector<CubeState> positionsNotFound(const SearchContext& context,
                                         std::size_t howMany);

}  // namespace vestrel::bench
