// The state table's visited test, store and load. The visited test answered
// from the index must give exactly the answer of the plain scan over records
// 0 .. stateCount - 1: the input cube in record 0 is compared once anything
// is stored, the record stored last is not, and a record matches only when
// all 28 bytes do.

#include "search/state_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "cube/cube_state.h"
#include "search/limits.h"
#include "search/search_context.h"

namespace vestrel {
namespace {

CubeState randomCube(std::mt19937& rng) {
  std::uniform_int_distribution<int> code(kFirstColour, kLastColour);
  CubeState cube;
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    setSticker(cube, s, static_cast<ColourCode>(code(rng)));
  }
  return cube;
}

// The same cube with sticker s changed to another colour.
CubeState withOtherSticker(CubeState cube, StickerIndex s) {
  setSticker(cube, s, static_cast<ColourCode>(stickerAt(cube, s) % kLastColour + 1));
  return cube;
}

CubeState withByte27(CubeState cube, std::uint8_t value) {
  cube.bytes[27] = value;
  return cube;
}

// The rule itself: is state one of records 0 .. stateCount - 1?
bool heldBeforeLastStored(const SearchContext& context, const CubeState& state) {
  for (std::int32_t i = 0; i < context.stateCount; ++i) {
    if (std::memcmp(context.table[i].bytes.data(), state.bytes.data(),
                    kRecordBytes) == 0) {
      return true;
    }
  }
  return false;
}

// Both ways of answering the visited test must say expected.
void expectVisited(const SearchContext& context, const CubeState& state,
                   bool expected) {
  EXPECT_EQ(isVisited(context, state), expected)
      << "index, stateCount " << context.stateCount;
  EXPECT_EQ(isVisitedByScan(context, state), expected)
      << "scan, stateCount " << context.stateCount;
}

std::unique_ptr<SearchContext> contextWithInput(const CubeState& input) {
  auto context = createSearchContext();
  if (context) context->table[0] = input;
  return context;
}

// ------------------------------------------------- the differential drive

struct DriveSetup {
  const char* name;
  unsigned seed;
  int distinctPositions;  // random cubes in the pool besides the near misses
  int stores;
  int repeatLastPercent;  // how often the record stored last is stored again
};

void PrintTo(const DriveSetup& setup, std::ostream* out) { *out << setup.name; }

// What the drive must have met for the comparison to mean something.
struct DriveCoverage {
  bool recordZeroOnly = false;  // found only because record 0 holds it
  bool storedLastOnly = false;  // held only by the record stored last
  bool storedTwice = false;     // stored while already held
};

// The pool opens with the positions that tell the rule's corners apart:
// near misses of the input cube in the first, sixth and seventh words and in
// byte 27 alone, and the all-zero record that every unfilled record equals.
// Each check looks at all of them and at a sample of the rest.
constexpr std::size_t kNearMisses = 7;
constexpr std::size_t kSampled = 8;

std::vector<CubeState> positionPool(std::mt19937& rng, int distinctPositions) {
  const CubeState input = randomCube(rng);
  std::vector<CubeState> pool = {
      input,
      withOtherSticker(input, 0),
      withOtherSticker(input, 47),
      withOtherSticker(input, 48),
      withOtherSticker(input, 53),
      withByte27(input, 1),
      CubeState{},
  };
  for (int i = 0; i < distinctPositions; ++i) pool.push_back(randomCube(rng));
  return pool;
}

class VisitedIndexMatchesScan : public testing::TestWithParam<DriveSetup> {};

TEST_P(VisitedIndexMatchesScan, AtEveryStep) {
  const DriveSetup& setup = GetParam();
  std::mt19937 rng(setup.seed);
  const std::vector<CubeState> pool = positionPool(rng, setup.distinctPositions);
  const auto context = contextWithInput(pool[0]);
  ASSERT_TRUE(context);
  std::uniform_int_distribution<std::size_t> anyOfPool(0, pool.size() - 1);
  std::uniform_int_distribution<int> percent(0, 99);
  DriveCoverage coverage;

  const auto checkPool = [&] {
    for (std::size_t k = 0; k < kNearMisses + kSampled; ++k) {
      const CubeState& state = k < kNearMisses ? pool[k] : pool[anyOfPool(rng)];
      const bool expected = heldBeforeLastStored(*context, state);
      ASSERT_EQ(isVisited(*context, state), expected)
          << "index, stateCount " << context->stateCount;
      ASSERT_EQ(isVisitedByScan(*context, state), expected)
          << "scan, stateCount " << context->stateCount;
      const bool inLastStored =
          context->stateCount > 0 && context->table[context->stateCount] == state;
      coverage.storedLastOnly |= inLastStored && !expected;
      if (context->stateCount > 0 && state == context->table[0]) {
        bool elsewhere = false;
        for (std::int32_t i = 1; i < context->stateCount; ++i) {
          elsewhere |= context->table[i] == state;
        }
        coverage.recordZeroOnly |= !elsewhere;
      }
    }
    const CubeState fresh = randomCube(rng);
    ASSERT_EQ(isVisited(*context, fresh), heldBeforeLastStored(*context, fresh));
  };

  checkPool();
  for (int step = 0; step < setup.stores && !testing::Test::HasFatalFailure(); ++step) {
    const bool repeatLast = context->stateCount > 0 && percent(rng) < setup.repeatLastPercent;
    const CubeState state =
        repeatLast ? context->table[context->stateCount] : pool[anyOfPool(rng)];
    const bool alreadyHeld = heldBeforeLastStored(*context, state) ||
                             (context->stateCount > 0 &&
                              context->table[context->stateCount] == state);
    coverage.storedTwice |= alreadyHeld;
    const std::int32_t before = context->stateCount;
    ASSERT_EQ(storeState(*context, state), before + 1);
    ASSERT_EQ(isVisited(*context, state), heldBeforeLastStored(*context, state));
    checkPool();
  }
  EXPECT_TRUE(coverage.recordZeroOnly);
  EXPECT_TRUE(coverage.storedLastOnly);
  EXPECT_TRUE(coverage.storedTwice);
}

INSTANTIATE_TEST_SUITE_P(
    RandomDrives, VisitedIndexMatchesScan,
    testing::Values(DriveSetup{"TinyPool", 1, 2, 600, 20},
                    DriveSetup{"SmallPool", 2, 10, 1500, 10},
                    DriveSetup{"StoredLastOften", 3, 5, 800, 50},
                    DriveSetup{"ManyPositions", 4, 400, 2500, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// The search's combined visited test and store must leave the table, the
// count and the index exactly as the scan followed by a plain store would.
TEST_P(VisitedIndexMatchesScan, StoreUnlessVisitedMatchesScanThenStore) {
  const DriveSetup& setup = GetParam();
  std::mt19937 rng(setup.seed + 100);
  const std::vector<CubeState> pool = positionPool(rng, setup.distinctPositions);
  const auto combined = contextWithInput(pool[0]);
  const auto byScan = createSearchContext(VisitedMethod::kScan);
  ASSERT_TRUE(combined && byScan);
  byScan->table[0] = pool[0];
  std::uniform_int_distribution<std::size_t> anyOfPool(0, pool.size() - 1);
  std::uniform_int_distribution<int> percent(0, 99);
  int refused = 0;

  for (int step = 0; step < setup.stores; ++step) {
    const bool repeatLast = combined->stateCount > 0 && percent(rng) < setup.repeatLastPercent;
    const CubeState state =
        repeatLast ? combined->table[combined->stateCount] : pool[anyOfPool(rng)];
    const std::int32_t expected =
        isVisitedByScan(*byScan, state) ? 0 : storeState(*byScan, state);
    refused += expected == 0;
    ASSERT_EQ(storeUnlessVisited(*combined, state), expected) << "step " << step;
    ASSERT_EQ(combined->stateCount, byScan->stateCount) << "step " << step;
    ASSERT_EQ(combined->table[combined->stateCount], byScan->table[byScan->stateCount]);
    for (std::size_t k = 0; k < kNearMisses; ++k) {
      ASSERT_EQ(isVisited(*combined, pool[k]), heldBeforeLastStored(*combined, pool[k]))
          << "step " << step << ", position " << k;
    }
  }
  EXPECT_GT(refused, 0);
  EXPECT_GT(combined->stateCount, 1);
}

// Far more positions than the index holds at first, so that it grows while
// the drive goes on. The rule is kept here as the first record of every
// position, and a position is visited when that record is below stateCount.
TEST(VisitedIndexGrowth, AnswersStayExactWhileTheIndexGrows) {
  constexpr int kStores = 200'000;
  std::mt19937 rng(30);
  const auto context = contextWithInput(randomCube(rng));
  ASSERT_TRUE(context);
  std::unordered_map<std::string, std::int32_t> firstRecord;
  const auto key = [](const CubeState& state) {
    return std::string(state.bytes.begin(), state.bytes.end());
  };
  firstRecord.emplace(key(context->table[0]), 0);
  const auto visitedByRule = [&](const CubeState& state) {
    const auto found = firstRecord.find(key(state));
    return found != firstRecord.end() && found->second < context->stateCount;
  };
  std::uniform_int_distribution<int> percent(0, 99);

  for (int step = 0; step < kStores; ++step) {
    const int choice = percent(rng);
    CubeState state;
    if (context->stateCount > 0 && choice < 10) {
      state = context->table[context->stateCount];
    } else if (context->stateCount > 0 && choice < 20) {
      // Not record 0: the input cube stays held by record 0 alone.
      std::uniform_int_distribution<std::int32_t> earlier(1, context->stateCount);
      state = context->table[earlier(rng)];
    } else {
      state = randomCube(rng);
    }
    const bool visited = visitedByRule(state);
    const std::int32_t next = context->stateCount + 1;
    if (step % 2 == 0) {
      ASSERT_EQ(storeUnlessVisited(*context, state), visited ? 0 : next) << "step " << step;
    } else {
      ASSERT_EQ(storeState(*context, state), next) << "step " << step;
    }
    if (context->stateCount == next) firstRecord.emplace(key(state), next);

    ASSERT_EQ(isVisited(*context, state), visitedByRule(state)) << "step " << step;
    const CubeState& before = context->table[context->stateCount - 1];
    ASSERT_EQ(isVisited(*context, before), visitedByRule(before)) << "step " << step;
    std::uniform_int_distribution<std::int32_t> anyRecord(0, context->stateCount);
    const CubeState& stored = context->table[anyRecord(rng)];
    ASSERT_EQ(isVisited(*context, stored), visitedByRule(stored)) << "step " << step;
    const CubeState fresh = randomCube(rng);
    ASSERT_EQ(isVisited(*context, fresh), visitedByRule(fresh)) << "step " << step;
  }
  ASSERT_GT(firstRecord.size(), 150'000u);
  // The scan agrees too, on a sample across the whole table.
  for (std::int32_t record = 0; record <= context->stateCount; record += 4099) {
    const CubeState& state = context->table[record];
    EXPECT_EQ(isVisitedByScan(*context, state), visitedByRule(state)) << "record " << record;
    EXPECT_EQ(isVisited(*context, state), visitedByRule(state)) << "record " << record;
  }
}

// ------------------------------------------------------------- edge cases

TEST(VisitedTest, EmptyTableFindsNothingNotEvenRecordZero) {
  std::mt19937 rng(10);
  const CubeState input = randomCube(rng);
  const auto context = contextWithInput(input);
  ASSERT_TRUE(context);
  expectVisited(*context, input, false);
  expectVisited(*context, CubeState{}, false);
}

TEST(VisitedTest, RecordZeroIsFoundOnceAnythingIsStored) {
  std::mt19937 rng(11);
  const CubeState input = randomCube(rng);
  const auto context = contextWithInput(input);
  ASSERT_TRUE(context);
  storeState(*context, randomCube(rng));
  expectVisited(*context, input, true);
}

TEST(VisitedTest, RecordStoredLastIsNotFoundUntilAnotherIsStored) {
  std::mt19937 rng(12);
  const auto context = contextWithInput(randomCube(rng));
  ASSERT_TRUE(context);
  const CubeState first = randomCube(rng);
  const CubeState second = randomCube(rng);
  storeState(*context, first);
  expectVisited(*context, first, false);
  storeState(*context, second);
  expectVisited(*context, first, true);
  expectVisited(*context, second, false);
  storeState(*context, second);
  expectVisited(*context, second, true);
}

// A near miss in record 1 is left at its first differing word; the scan must
// start record 2 afresh and find the full match there.
TEST(VisitedTest, NearMissDoesNotMatchButLaterFullMatchIsFound) {
  struct NearMiss {
    const char* where;
    CubeState (*make)(const CubeState&);
  };
  const NearMiss nearMisses[] = {
      {"sticker 0, word 0", [](const CubeState& c) { return withOtherSticker(c, 0); }},
      {"sticker 47, word 5", [](const CubeState& c) { return withOtherSticker(c, 47); }},
      {"sticker 48, word 6", [](const CubeState& c) { return withOtherSticker(c, 48); }},
      {"sticker 51, word 6", [](const CubeState& c) { return withOtherSticker(c, 51); }},
      {"sticker 53, word 6", [](const CubeState& c) { return withOtherSticker(c, 53); }},
      {"byte 27 only", [](const CubeState& c) { return withByte27(c, 1); }},
      {"byte 27 high bit", [](const CubeState& c) { return withByte27(c, 0x80); }},
  };
  std::mt19937 rng(13);
  for (const NearMiss& nearMiss : nearMisses) {
    SCOPED_TRACE(nearMiss.where);
    const CubeState target = randomCube(rng);
    const CubeState miss = nearMiss.make(target);
    ASSERT_NE(miss, target);
    const auto context = contextWithInput(randomCube(rng));
    ASSERT_TRUE(context);
    storeState(*context, miss);
    storeState(*context, target);
    expectVisited(*context, target, false);  // only the record stored last
    expectVisited(*context, miss, true);
    storeState(*context, randomCube(rng));
    expectVisited(*context, target, true);
  }
}

TEST(VisitedTest, StateDifferingOnlyInByte27IsNotFound) {
  std::mt19937 rng(14);
  const CubeState cube = randomCube(rng);
  const CubeState marked = withByte27(cube, 1);
  for (const auto& [stored, looked] : {std::pair{cube, marked}, std::pair{marked, cube}}) {
    const auto context = contextWithInput(stored);
    ASSERT_TRUE(context);
    storeState(*context, stored);
    storeState(*context, randomCube(rng));
    expectVisited(*context, stored, true);
    expectVisited(*context, looked, false);
  }
}

// -------------------------------------------------------- store and load

TEST(StoreState, FirstStoreWritesRecordOne) {
  std::mt19937 rng(20);
  const CubeState input = randomCube(rng);
  const CubeState state = randomCube(rng);
  for (const VisitedMethod method : {VisitedMethod::kIndex, VisitedMethod::kScan}) {
    const auto context = createSearchContext(method);
    ASSERT_TRUE(context);
    context->table[0] = input;
    EXPECT_EQ(storeState(*context, state), 1);
    EXPECT_EQ(context->stateCount, 1);
    EXPECT_EQ(context->table[0], input);
    EXPECT_EQ(context->table[1], state);
    EXPECT_EQ(context->table[2], CubeState{});
  }
}

TEST(StoreState, LastAllowedStoreWritesTheTablesLastRecord) {
  std::mt19937 rng(21);
  const CubeState state = randomCube(rng);
  for (const VisitedMethod method : {VisitedMethod::kIndex, VisitedMethod::kScan}) {
    const auto context = createSearchContext(method);
    ASSERT_TRUE(context);
    context->stateCount = kStateLimit - 1;
    EXPECT_EQ(storeState(*context, state), 1'048'575);
    EXPECT_EQ(context->stateCount, kStateLimit);
    EXPECT_EQ(context->table[kStateRecords - 1], state);
    EXPECT_EQ(context->table[kStateRecords - 2], CubeState{});
    // Only the record stored last holds it, and that one is not compared.
    EXPECT_FALSE(isVisitedByScan(*context, state));
    if (method == VisitedMethod::kIndex) {
      EXPECT_FALSE(isVisited(*context, state));
    }
  }
}

TEST(LoadState, CopiesARecordAndChangesNoRecord) {
  std::mt19937 rng(22);
  const CubeState input = randomCube(rng);
  const auto context = contextWithInput(input);
  ASSERT_TRUE(context);
  for (int i = 0; i < 5; ++i) storeState(*context, randomCube(rng));
  std::vector<CubeState> before(context->table.get(), context->table.get() + 7);

  loadState(*context, 0);
  EXPECT_EQ(context->currentState, input);
  for (std::int32_t index = 0; index <= context->stateCount; ++index) {
    context->currentState = CubeState{};
    loadState(*context, index);
    EXPECT_EQ(context->currentState, before[index]) << "record " << index;
    // A change to the copy must not reach the record.
    setSticker(context->currentState, 0, stickerAt(context->currentState, 0) % 6 + 1);
  }
  EXPECT_EQ(context->stateCount, 5);
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(context->table[i], before[i]) << "record " << i;
  }
}

}  // namespace
}  // namespace vestrel
