// The depth-first search checked against a literal, recursive search written
// here from the description of a search node, with the visited test as a
// plain scan over the table. Both run on contexts of their own from the same
// input cube; afterwards their flags, counts, path slots, every table record
// and currentState must agree. Runs that fill the table are too slow for the
// scan, so there the results are checked against the rules they must obey.

#include "search/depth_first_search.h"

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
#include "cube/moves.h"
#include "search/limits.h"
#include "search/search_context.h"

namespace vestrel {
namespace {

// ------------------------------------------------------- the literal search

// Each operation below is one step of the description, on the same fields of
// a context that the real search uses, but with nothing of its own shared
// with it except applyMove.
class LiteralSearch {
 public:
  explicit LiteralSearch(SearchContext& context) : c_(context) {}

  void run() {
    load(0);
    searchNode();
  }

 private:
  // Records 0 .. stateCount - 1, one at a time, all 28 bytes; the record
  // stored last is not looked at.
  bool isVisited(const CubeState& state) const {
    for (std::int32_t i = 0; i < c_.stateCount; ++i) {
      if (std::memcmp(c_.table[i].bytes.data(), state.bytes.data(),
                      kRecordBytes) == 0) {
        return true;
      }
    }
    return false;
  }

  std::int32_t store(const CubeState& state) {
    ++c_.stateCount;
    c_.table[c_.stateCount] = state;
    return c_.stateCount;
  }

  void load(std::int32_t index) { c_.currentState = c_.table[index]; }

  static bool isSolved(const CubeState& state) {
    for (int face = 0; face < kFaceCount; ++face) {
      const int first = kStickersPerFace * face;
      for (int p = 1; p < kStickersPerFace; ++p) {
        if (stickerAt(state, first + p) != stickerAt(state, first)) {
          return false;
        }
      }
    }
    return true;
  }

  bool searchNode() {
    if (c_.stateCount >= kStateLimit) {
      c_.overflowFlag = 1;
      return false;
    }
    if (isVisited(c_.currentState)) return false;
    const std::int32_t index = store(c_.currentState);
    if (isSolved(c_.currentState)) {
      c_.solvedFlag = 1;
      return true;
    }
    const std::uint32_t slot = c_.pathCount;
    ++c_.pathCount;
    c_.path[slot] = 0;
    for (MoveCode m = 0; m < kMoveCount; ++m) {
      if (m > 0) {
        ++c_.path[slot];
        load(index);
      }
      applyMove(c_.currentState, m);
      if (searchNode()) return true;
    }
    return false;
  }

  SearchContext& c_;
};

// ----------------------------------------------------------------- inputs

CubeState solvedCube() {
  CubeState cube;
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    setSticker(cube, s, static_cast<ColourCode>(s / kStickersPerFace + 1));
  }
  return cube;
}

CubeState afterMoves(CubeState cube, const std::vector<MoveCode>& moves) {
  for (const MoveCode move : moves) applyMove(cube, move);
  return cube;
}

// The cube that one move m turns into a solved one: m's inverse, m three
// times, applied to a solved cube.
CubeState oneMoveFromSolved(MoveCode m) { return afterMoves(solvedCube(), {m, m, m}); }

// Every sticker "Be" except the ones listed. With a colour on fewer than
// nine stickers no face can ever be of one colour, and the moves only carry
// those few stickers round their corner, edge or centre positions, so the
// search expands every reachable position and finds none solved.
CubeState blueExcept(const std::vector<std::pair<StickerIndex, ColourCode>>& others) {
  CubeState cube;
  for (StickerIndex s = 0; s < kStickerCount; ++s) setSticker(cube, s, 1);
  for (const auto& [sticker, code] : others) setSticker(cube, sticker, code);
  return cube;
}

// Front "Bk", every other face "Be", then scrambled: solved again once the
// nine "Bk" stickers make up one face, wherever it is.
CubeState blackFrontAfter(const std::vector<MoveCode>& moves) {
  CubeState cube = blueExcept({});
  for (StickerIndex s = 0; s < kStickersPerFace; ++s) setSticker(cube, s, 2);
  return afterMoves(cube, moves);
}

struct SearchInput {
  std::string name;
  CubeState cube;
};

void PrintTo(const SearchInput& input, std::ostream* out) { *out << input.name; }

std::vector<SearchInput> inputsTheScanCanFinish() {
  return {
      {"AlreadySolved", solvedCube()},
      {"OneX0FromSolved", oneMoveFromSolved(X0)},
      {"OneX1FromSolved", oneMoveFromSolved(X1)},
      {"OneX2FromSolved", oneMoveFromSolved(X2)},
      {"TwoX1FromSolved", afterMoves(solvedCube(), {X1, X1})},
      {"FourMoveScramble", afterMoves(solvedCube(), {Z2, Y2, Y1, X2})},
      {"BlackFrontScrambled", blackFrontAfter({X1, X2, Y2, Y2, X2})},
      {"AllOneColour", blueExcept({})},
      {"NoSolutionOddCentre", blueExcept({{4, 2}})},
      {"NoSolutionOddCorner", blueExcept({{0, 2}})},
      {"NoSolutionOddEdge", blueExcept({{1, 2}})},
      {"NoSolutionCornerAndEdge", blueExcept({{0, 2}, {1, 3}})},
  };
}

// ---------------------------------------------------------------- helpers

std::unique_ptr<SearchContext> contextFor(const CubeState& input,
                                          VisitedMethod method) {
  auto context = createSearchContext(method);
  if (context) context->table[0] = input;
  return context;
}

std::string bytesOf(const CubeState& state) {
  return std::string(state.bytes.begin(), state.bytes.end());
}

// A record is stored only when no record from 0 to the one before the last
// stored holds it, so a stored record i >= 2 may equal record i - 1 and no
// other earlier one. Records equal to each other, sorted together, must
// therefore come in groups of one, or of two with neighbouring numbers.
void expectNoRecordRepeatsAnOlderOne(const SearchContext& context) {
  std::vector<std::int32_t> order(static_cast<std::size_t>(context.stateCount) + 1);
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::int32_t>(i);
  const auto byContentThenNumber = [&](std::int32_t a, std::int32_t b) {
    const int c = std::memcmp(context.table[a].bytes.data(),
                              context.table[b].bytes.data(), kRecordBytes);
    return c != 0 ? c < 0 : a < b;
  };
  std::sort(order.begin(), order.end(), byContentThenNumber);
  int repeats = 0;
  for (std::size_t k = 1; k < order.size(); ++k) {
    const std::int32_t earlier = order[k - 1];
    const std::int32_t later = order[k];
    if (!sameRecord(context.table[earlier], context.table[later])) continue;
    if (later != earlier + 1 ||
        (k >= 2 && sameRecord(context.table[order[k - 2]], context.table[later]))) {
      ++repeats;
      if (repeats <= 5) {
        ADD_FAILURE() << "record " << later << " repeats an older record";
      }
    }
  }
  EXPECT_EQ(repeats, 0);
}

// What holds after every search, whatever its outcome.
void expectSearchRules(const SearchContext& context) {
  EXPECT_FALSE(context.solvedFlag != 0 && context.overflowFlag != 0);
  ASSERT_GE(context.stateCount, 1) << "the input cube is always stored";
  ASSERT_LE(context.stateCount, kStateLimit);
  EXPECT_EQ(context.table[1], context.table[0]);
  // Every stored node is expanded and takes one slot, except a solved one.
  EXPECT_EQ(context.pathCount, static_cast<std::uint32_t>(context.stateCount) -
                                   (context.solvedFlag != 0 ? 1u : 0u));
  for (std::uint32_t slot = 0; slot < context.pathCount; ++slot) {
    ASSERT_LE(context.path[slot], kLastMove) << "slot " << slot;
  }
  if (context.solvedFlag != 0) {
    EXPECT_TRUE(isSolved(context.currentState));
    EXPECT_EQ(context.currentState, context.table[context.stateCount]);
  } else {
    for (std::uint32_t slot = 0; slot < context.pathCount; ++slot) {
      ASSERT_EQ(context.path[slot], kLastMove) << "slot " << slot;
    }
  }
  if (context.stateCount < kStateLimit) {
    EXPECT_EQ(context.table[context.stateCount + 1], CubeState{})
        << "the record after the last stored one stays zero";
  }
  expectNoRecordRepeatsAnOlderOne(context);
}

// --------------------------------------------- against the literal search

class SearchMatchesLiteral
    : public testing::TestWithParam<std::tuple<SearchInput, VisitedMethod>> {};

TEST_P(SearchMatchesLiteral, SameFlagsPathTableAndCurrentState) {
  const auto& [input, method] = GetParam();
  const auto expected = contextFor(input.cube, VisitedMethod::kScan);
  const auto actual = contextFor(input.cube, method);
  ASSERT_TRUE(expected && actual);

  LiteralSearch(*expected).run();
  runSearch(*actual);

  EXPECT_EQ(actual->solvedFlag, expected->solvedFlag);
  EXPECT_EQ(actual->overflowFlag, expected->overflowFlag);
  EXPECT_EQ(actual->stateCount, expected->stateCount);
  ASSERT_EQ(actual->pathCount, expected->pathCount);
  for (std::uint32_t slot = 0; slot < expected->pathCount; ++slot) {
    ASSERT_EQ(actual->path[slot], expected->path[slot]) << "slot " << slot;
  }
  for (std::int32_t record = 0; record < kStateRecords; ++record) {
    if (!sameRecord(actual->table[record], expected->table[record])) {
      ASSERT_EQ(bytesOf(actual->table[record]), bytesOf(expected->table[record]))
          << "record " << record;
    }
  }
  EXPECT_EQ(actual->currentState, expected->currentState);
  expectSearchRules(*actual);
}

INSTANTIATE_TEST_SUITE_P(
    SmallSearches, SearchMatchesLiteral,
    testing::Combine(testing::ValuesIn(inputsTheScanCanFinish()),
                     testing::Values(VisitedMethod::kIndex, VisitedMethod::kScan)),
    [](const auto& info) {
      return std::get<0>(info.param).name +
             (std::get<1>(info.param) == VisitedMethod::kIndex ? "_Index" : "_Scan");
    });

// The literal search must have covered the outcomes and the repeat of a
// record stored last, or the comparison above would prove little.
TEST(SearchInputs, CoverEveryOutcomeAndStoredLastRepeats) {
  bool solvedSeen = false, noSuccessSeen = false, repeatSeen = false;
  std::int32_t largestRun = 0;
  for (const SearchInput& input : inputsTheScanCanFinish()) {
    const auto context = contextFor(input.cube, VisitedMethod::kScan);
    ASSERT_TRUE(context);
    LiteralSearch(*context).run();
    solvedSeen |= context->solvedFlag != 0;
    noSuccessSeen |= context->solvedFlag == 0 && context->overflowFlag == 0;
    for (std::int32_t i = 2; i <= context->stateCount; ++i) {
      repeatSeen |= context->table[i] == context->table[i - 1];
    }
    largestRun = std::max(largestRun, context->stateCount);
  }
  EXPECT_TRUE(solvedSeen);
  EXPECT_TRUE(noSuccessSeen);
  EXPECT_TRUE(repeatSeen);
  EXPECT_GE(largestRun, 1000);
}

// ------------------------------------------------------ particular inputs

TEST(Search, AlreadySolvedInputIsStoredOnceAndTakesNoSlot) {
  const auto context = contextFor(solvedCube(), VisitedMethod::kIndex);
  ASSERT_TRUE(context);
  runSearch(*context);
  EXPECT_EQ(context->solvedFlag, 1);
  EXPECT_EQ(context->overflowFlag, 0);
  EXPECT_EQ(context->stateCount, 1);
  EXPECT_EQ(context->pathCount, 0u);
  EXPECT_EQ(context->table[1], solvedCube());
  EXPECT_EQ(context->currentState, solvedCube());
}

TEST(Search, OneX0FromSolvedTakesOneSlotHoldingX0) {
  const CubeState input = oneMoveFromSolved(X0);
  ASSERT_FALSE(isSolved(input));
  const auto context = contextFor(input, VisitedMethod::kIndex);
  ASSERT_TRUE(context);
  runSearch(*context);
  EXPECT_EQ(context->solvedFlag, 1);
  EXPECT_EQ(context->overflowFlag, 0);
  EXPECT_EQ(context->stateCount, 2);
  ASSERT_EQ(context->pathCount, 1u);
  EXPECT_EQ(context->path[0], X0);
  EXPECT_EQ(context->table[1], input);
  EXPECT_EQ(context->table[2], solvedCube());
  EXPECT_EQ(context->currentState, solvedCube());
}

// With the one odd sticker on the Front centre, X0 (the Left layer) leaves
// every position unchanged. The input's own X0 child is refused, since
// record 0 holds it; the first position X1 reaches (record 2) is the one
// stored last when its X0 child is tested, so that child is stored again as
// record 3, and that copy's own X0 child is refused.
TEST(Search, ChildEqualToParentIsStoredAgainOnlyBelowTheInputNode) {
  const CubeState input = blueExcept({{4, 2}});
  ASSERT_EQ(afterMoves(input, {X0}), input);
  const auto context = contextFor(input, VisitedMethod::kIndex);
  ASSERT_TRUE(context);
  runSearch(*context);
  EXPECT_EQ(context->table[2], afterMoves(input, {X1}));
  EXPECT_EQ(context->table[3], context->table[2]);
  EXPECT_NE(context->table[4], context->table[3]);
  expectSearchRules(*context);
}

TEST(Search, UnsolvableInputExpandsEverythingWithoutAFlag) {
  const auto context = contextFor(blueExcept({{0, 2}}), VisitedMethod::kIndex);
  ASSERT_TRUE(context);
  runSearch(*context);
  EXPECT_EQ(context->solvedFlag, 0);
  EXPECT_EQ(context->overflowFlag, 0);
  EXPECT_GT(context->stateCount, 1);
  expectSearchRules(*context);
}

// A scrambled cube with six colours fills the table long before a solved
// position turns up.
TEST(Search, ScrambledCubeFillsTheTable) {
  const CubeState input = afterMoves(solvedCube(), {Z1, X2, Y0, Z2, X0, Y1, X1});
  const auto context = contextFor(input, VisitedMethod::kIndex);
  ASSERT_TRUE(context);
  runSearch(*context);
  EXPECT_EQ(context->overflowFlag, 1);
  EXPECT_EQ(context->solvedFlag, 0);
  EXPECT_EQ(context->stateCount, kStateLimit);
  EXPECT_EQ(context->pathCount, static_cast<std::uint32_t>(kStateLimit));
  EXPECT_NE(context->table[kStateLimit], CubeState{})
      << "the table's last record is filled";
  expectSearchRules(*context);
}

}  // namespace
}  // namespace vestrel
