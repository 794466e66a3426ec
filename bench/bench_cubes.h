#pragma once
// Cubes and filled tables shared by the benchmarks.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "cube/cube_state.h"
#include "support/indexed_table.h"

namespace vestrel::bench {

// The cube of an example file below examples/, such as "cub0.txt" (a cube
// that fills the table) or "solved-after-search/cub0.txt" (one the search
// solves after some tens of thousands of stored positions). Aborts when the
// file does not hold a whole cube.
CubeState exampleCube(const std::string& relativePath);

// The records that a search from examples/cub0.txt stores in a full run,
// record 0 (the start) first: the positions a real search meets, in the
// order it meets them. Computed once.
const std::vector<CubeState>& fullRunRecords();

// A table holding records 0 .. storedCount of fullRunRecords(), stored as
// the search stores them, with an index over them.
std::unique_ptr<IndexedTable> tableWithRecords(std::int32_t storedCount);

// A few positions that are among records 0 .. storedCount - 1 of table,
// spread over that range.
std::vector<CubeState> positionsFound(const IndexedTable& table,
                                      std::size_t howMany);

// A few positions that are not: moves applied to stored positions, kept
// only when the index answers not found.
std::vector<CubeState> positionsNotFound(const IndexedTable& table,
                                         std::size_t howMany);

}  // namespace vestrel::bench
