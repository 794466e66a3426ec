// The search against the plain search model on a run that fills the table.
// The model tries every move of every open node, each refused at the full
// table, while the search closes the open nodes at once when the table
// fills: equal records, path and outcome show that the two end alike.

#include <gtest/gtest.h>

#include <memory>

#include "search/depth_first_search.h"
#include "search/limits.h"
#include "search/search_memory.h"
#include "support/cube_builders.h"
#include "support/printers.h"
#include "support/search_model.h"

namespace vestrel {
namespace {

TEST(SearchFullTable, MatchesTheModel) {
  const CubeState start = cubes::solvedAfter({Y0, X2, Z1, Y2, Z0, X1});
  const model::ModelledSearch expected =
      model::modelSearch(cubes::stickersOf(start));
  ASSERT_EQ(expected.outcome, SearchOutcome::kTableFull);

  auto memory = std::make_unique<SearchMemory>();
  ASSERT_TRUE(memory->allocate());
  const SearchResult actual = runSearch(start, *memory);

  EXPECT_EQ(actual.outcome, expected.outcome);
  ASSERT_EQ(actual.path.size(), expected.path.size());
  for (std::size_t slot = 0; slot < expected.path.size(); ++slot) {
    ASSERT_EQ(actual.path[slot], expected.path[slot]) << "slot " << slot;
  }
  ASSERT_EQ(actual.records.size(), expected.recordCount());
  ASSERT_EQ(actual.records.size(), static_cast<std::size_t>(kTableRecords));
  for (std::size_t record = 0; record < expected.recordCount(); ++record) {
    ASSERT_EQ(actual.records[record],
              cubes::positionFromStickers(expected.record(record)))
        << "record " << record;
  }
}

}  // namespace
}  // namespace vestrel
