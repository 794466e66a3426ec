// The depth-first search held to the plain search model of tests/support on
// inputs whose searches stay small: outcome, path and every stored record
// must agree, and the table must stay zero past the last stored record.
// A few named inputs pin down the rules where they are easiest to get wrong.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "cube/cube_state.h"
#include "cube/move_code.h"
#include "search/depth_first_search.h"
#include "search/limits.h"
#include "search/search_memory.h"
#include "support/cube_builders.h"
#include "support/printers.h"
#include "support/search_model.h"

namespace vestrel {
namespace {

using cubes::positionFromStickers;
using cubes::solvedAfter;
using cubes::solvedPosition;
using cubes::stickersOf;

// The cube that one move m turns into a solved one: m three times.
CubeState oneMoveFromSolved(int m) { return solvedAfter({m, m, m}); }

// Every sticker code 1 except the ones listed. With a code on fewer than
// nine stickers no face can ever be of one code, and the moves only carry
// those few stickers round their corner, edge or centre positions, so the
// search expands every reachable position and finds none solved.
CubeState oneCodeExcept(
    const std::vector<std::pair<StickerIndex, int>>& others) {
  model::Stickers stickers{};
  stickers.fill(1);
  for (const auto& [sticker, code] : others) stickers[sticker] = code;
  return positionFromStickers(stickers);
}

// Front code 2, every other face code 1, then turned: solved again once the
// nine stickers of code 2 make up one face, wherever it is.
CubeState oneOddFaceAfter(const std::vector<int>& moves) {
  model::Stickers stickers = stickersOf(oneCodeExcept({}));
  for (StickerIndex s = 0; s < kStickersPerFace; ++s) stickers[s] = 2;
  return positionFromStickers(model::afterMoves(stickers, moves));
}

struct SearchInput {
  std::string name;
  CubeState cube;
};

void PrintTo(const SearchInput& input, std::ostream* out) {
  *out << input.name;
}

std::vector<SearchInput> smallSearches() {
  return {
      {"AlreadySolved", solvedPosition()},
      {"OneX0FromSolved", oneMoveFromSolved(X0)},
      {"OneX1FromSolved", oneMoveFromSolved(X1)},
      {"OneX2FromSolved", oneMoveFromSolved(X2)},
      {"TwoX1FromSolved", solvedAfter({X1, X1})},
      {"FourMoveScramble", solvedAfter({Z2, Y2, Y1, X2})},
      {"OddFaceScrambled", oneOddFaceAfter({X1, X2, Y2, Y2, X2})},
      {"AllOneCode", oneCodeExcept({})},
      {"NoSolutionOddCentre", oneCodeExcept({{4, 2}})},
      {"NoSolutionOddCorner", oneCodeExcept({{0, 2}})},
      {"NoSolutionOddEdge", oneCodeExcept({{1, 2}})},
      {"NoSolutionCornerAndEdge", oneCodeExcept({{0, 2}, {1, 3}})},
  };
}

// Fresh memory for one search.
std::unique_ptr<SearchMemory> freshMemory() {
  auto memory = std::make_unique<SearchMemory>();
  if (!memory->allocate()) return nullptr;
  return memory;
}

void expectSameAsModel(const SearchResult& actual,
                       const model::ModelledSearch& expected,
                       const SearchMemory& memory) {
  EXPECT_EQ(actual.outcome, expected.outcome);
  ASSERT_EQ(actual.path.size(), expected.path.size());
  for (std::size_t slot = 0; slot < expected.path.size(); ++slot) {
    ASSERT_EQ(actual.path[slot], expected.path[slot]) << "slot " << slot;
  }
  ASSERT_EQ(actual.records.size(), expected.recordCount());
  for (std::size_t record = 0; record < expected.recordCount(); ++record) {
    ASSERT_EQ(actual.records[record],
              positionFromStickers(expected.record(record)))
        << "record " << record;
  }
  if (actual.records.size() < static_cast<std::size_t>(kTableRecords)) {
    EXPECT_EQ(memory.table[actual.records.size()], CubeState{})
        << "the record after the last stored one stays zero";
  }
}

// ---------------------------------------------------- against the model

class SearchMatchesModel : public testing::TestWithParam<SearchInput> {};

TEST_P(SearchMatchesModel, SameOutcomePathAndRecords) {
  const auto memory = freshMemory();
  ASSERT_TRUE(memory);
  const SearchResult actual = runSearch(GetParam().cube, *memory);
  expectSameAsModel(actual, model::modelSearch(stickersOf(GetParam().cube)),
                    *memory);
}

INSTANTIATE_TEST_SUITE_P(SmallSearches, SearchMatchesModel,
                         testing::ValuesIn(smallSearches()),
                         [](const auto& info) { return info.param.name; });

// The inputs must reach both small outcomes, a record stored again right
// after itself and a search of some size, or the comparison proves little.
TEST(SearchInputs, CoverBothOutcomesAndStoredLastRepeats) {
  bool solvedSeen = false, exhaustedSeen = false, repeatSeen = false;
  std::size_t largestRun = 0;
  for (const SearchInput& input : smallSearches()) {
    const model::ModelledSearch search =
        model::modelSearch(stickersOf(input.cube));
    solvedSeen |= search.outcome == SearchOutcome::kSolved;
    exhaustedSeen |= search.outcome == SearchOutcome::kExhausted;
    for (std::size_t i = 2; i < search.recordCount(); ++i) {
      repeatSeen |= search.packedRecords[i] == search.packedRecords[i - 1];
    }
    largestRun = std::max(largestRun, search.recordCount());
  }
  EXPECT_TRUE(solvedSeen);
  EXPECT_TRUE(exhaustedSeen);
  EXPECT_TRUE(repeatSeen);
  EXPECT_GE(largestRun, 1000u);
}

// The model on the two searches whose paths follow from the moves that built
// their cubes, as the golden cases one-move-from-solved and
// solved-along-the-first-branch show them: the model the other tests trust
// finds them too.
TEST(SearchModel, FindsThePathsThatTheBuildingMovesGive) {
  EXPECT_EQ(model::modelSearch(stickersOf(oneMoveFromSolved(X0))).path,
            std::vector<int>{X0});
  EXPECT_EQ(
      model::modelSearch(stickersOf(solvedAfter({X0, X0, X1}))).path,
      (std::vector<int>{X0, X0, X0, X1, X0, X0, X0, X1, X0, X0, X0, X1, X0}));
}

// ------------------------------------------------------ particular inputs

// The start is stored as record 1 as well as being record 0; a solved
// position takes no path entry.
TEST(Search, SolvedWithinOneMoveStoresTheStartTwice) {
  struct Case {
    const char* name;
    CubeState start;
    std::vector<MoveCode> path;
    std::vector<CubeState> records;
  };
  const Case cases[] = {
      {"already solved",
       solvedPosition(),
       {},
       {solvedPosition(), solvedPosition()}},
      {"one X0 from solved",
       oneMoveFromSolved(X0),
       {X0},
       {oneMoveFromSolved(X0), oneMoveFromSolved(X0), solvedPosition()}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto memory = freshMemory();
    ASSERT_TRUE(memory);
    const SearchResult result = runSearch(c.start, *memory);
    EXPECT_EQ(result.outcome, SearchOutcome::kSolved);
    EXPECT_EQ(std::vector<MoveCode>(result.path.begin(), result.path.end()),
              c.path);
    EXPECT_EQ(
        std::vector<CubeState>(result.records.begin(), result.records.end()),
        c.records);
  }
}

// With the one odd sticker on the Front centre, X0 (the Left layer) leaves
// every position unchanged. The start's own X0 child is refused, since
// record 0 holds it; the first position X1 reaches (record 2) is the one
// stored last when its X0 child is tested, so that child is stored again as
// record 3, and that copy's own X0 child is refused.
TEST(Search, ChildEqualToParentIsStoredAgainOnlyBelowTheStart) {
  const CubeState start = oneCodeExcept({{4, 2}});
  ASSERT_EQ(positionFromStickers(model::afterMoves(stickersOf(start), {X0})),
            start);
  const auto memory = freshMemory();
  ASSERT_TRUE(memory);
  const SearchResult result = runSearch(start, *memory);
  ASSERT_GE(result.records.size(), 5u);
  EXPECT_EQ(result.records[2],
            positionFromStickers(model::afterMoves(stickersOf(start), {X1})));
  EXPECT_EQ(result.records[3], result.records[2]);
  EXPECT_NE(result.records[4], result.records[3]);
  EXPECT_EQ(result.outcome, SearchOutcome::kExhausted);
}

// A record is stored only when no record from 0 to the one before the last
// stored holds it, so a stored record i >= 2 may equal record i - 1 and no
// other earlier one. Records equal to each other, sorted together, must
// therefore come in groups of one, or of two with neighbouring numbers.
void expectNoRecordRepeatsAnOlderOne(std::span<const CubeState> records) {
  std::vector<std::int32_t> order(records.size());
  for (std::size_t i = 0; i < order.size(); ++i)
    order[i] = static_cast<std::int32_t>(i);
  const auto byContentThenNumber = [&](std::int32_t a, std::int32_t b) {
    const int c = std::memcmp(records[a].bytes.data(), records[b].bytes.data(),
                              kRecordBytes);
    return c != 0 ? c < 0 : a < b;
  };
  std::sort(order.begin(), order.end(), byContentThenNumber);
  int repeats = 0;
  for (std::size_t k = 1; k < order.size(); ++k) {
    const std::int32_t earlier = order[k - 1];
    const std::int32_t later = order[k];
    if (records[earlier] != records[later]) continue;
    if (later != earlier + 1 ||
        (k >= 2 && records[order[k - 2]] == records[later])) {
      if (++repeats <= 5)
        ADD_FAILURE() << "record " << later << " repeats an older record";
    }
  }
  EXPECT_EQ(repeats, 0);
}

// A scrambled cube with six colours fills the table long before a solved
// position turns up; every open node ends on move 8.
TEST(Search, ScrambledCubeFillsTheTable) {
  const CubeState start = solvedAfter({Z1, X2, Y0, Z2, X0, Y1, X1});
  const auto memory = freshMemory();
  ASSERT_TRUE(memory);
  const SearchResult result = runSearch(start, *memory);
  EXPECT_EQ(result.outcome, SearchOutcome::kTableFull);
  ASSERT_EQ(result.records.size(), static_cast<std::size_t>(kTableRecords));
  EXPECT_EQ(result.path.size(), static_cast<std::size_t>(kTableLimit));
  EXPECT_EQ(result.records[0], start);
  EXPECT_EQ(result.records[1], start);
  EXPECT_EQ(std::count(result.path.begin(), result.path.end(), kLastMove),
            static_cast<std::ptrdiff_t>(result.path.size()));
  expectNoRecordRepeatsAnOlderOne(result.records);
}

}  // namespace
}  // namespace vestrel
