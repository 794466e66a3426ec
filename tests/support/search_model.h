#pragma once
// A plain model of the depth-first search, written from its rules and
// sharing nothing with the program's search but the move geometry of the
// cube model: the reference that unit tests, end-to-end tests and fuzzers
// hold the program to.
//
// From the start cube (record 0), every node
//   1. is refused when the table is full: 1,048,575 positions stored (the
//      search goes on, refusing every later node the same way, and ends
//      with the table-full outcome);
//   2. is refused when it equals one of records 0 .. storedCount - 1 (the
//      record stored last is not compared);
//   3. is stored as record ++storedCount;
//   4. ends the search when each face shows one code;
//   5. otherwise takes the next path slot and tries the moves 0..8 in order,
//      each from its own record, the slot holding the move it is trying.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "cube/search_outcome.h"
#include "support/cube_model.h"

namespace vestrel::model {

// Positions stored before the table is full.
inline constexpr std::size_t kModelTableLimit = 1'048'575;

struct ModelledSearch {
  SearchOutcome outcome = SearchOutcome::kExhausted;
  std::vector<int> path;  // the move of every path slot, in slot order

  // Record 0 (the start) and every position stored, in order.
  std::size_t recordCount() const { return packedRecords.size(); }
  Stickers record(std::size_t index) const;

  // The records packed 4 bits a sticker, small enough for a full table.
  using Packed = std::array<std::uint64_t, 4>;
  std::vector<Packed> packedRecords;
};

// Searches from start by the rules above.
ModelledSearch modelSearch(const Stickers& start);

}  // namespace vestrel::model
