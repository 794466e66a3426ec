// The visited index held to the visited rule in its plainest form, the scan
// of tests/support: a position is visited when one of records
// 0 .. storedCount - 1 equals it in all 28 bytes. Record 0 (the start) is
// compared once anything is stored, the record stored last is not.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "cube/cube_state.h"
#include "search/visited_index.h"
#include "support/cube_builders.h"
#include "support/indexed_table.h"
#include "support/printers.h"
#include "support/visited_scan.h"

namespace vestrel {
namespace {

using cubes::randomPosition;

// The same cube with sticker s changed to another colour.
CubeState withOtherSticker(CubeState cube, StickerIndex s) {
  setSticker(cube, s,
             static_cast<ColourCode>(stickerAt(cube, s) % kLastColour + 1));
  return cube;
}

CubeState withByte27(CubeState cube, std::uint8_t value) {
  cube.bytes[27] = value;
  return cube;
}

// ------------------------------------------------- the differential drive

struct DriveSetup {
  const char* name;
  unsigned seed;
  int distinctPositions;  // random cubes in the pool besides the near misses
  int steps;
  int repeatLastPercent;  // how often the record stored last is offered again
};

void PrintTo(const DriveSetup& setup, std::ostream* out) { *out << setup.name; }

// The pool opens with the positions that tell the rule's corners apart:
// near misses of the start in the first, sixth and seventh words and in
// byte 27 alone, and the all-zero record.
constexpr std::size_t kNearMisses = 7;

std::vector<CubeState> positionPool(std::mt19937& rng, int distinctPositions) {
  const CubeState start = randomPosition(rng);
  std::vector<CubeState> pool = {
      start,
      withOtherSticker(start, 0),
      withOtherSticker(start, 47),
      withOtherSticker(start, 48),
      withOtherSticker(start, 53),
      withByte27(start, 1),
      CubeState{},
  };
  for (int i = 0; i < distinctPositions; ++i)
    pool.push_back(randomPosition(rng));
  return pool;
}

class VisitedIndexMatchesScan : public testing::TestWithParam<DriveSetup> {};

TEST_P(VisitedIndexMatchesScan, AtEveryStep) {
  const DriveSetup& setup = GetParam();
  std::mt19937 rng(setup.seed);
  const std::vector<CubeState> pool =
      positionPool(rng, setup.distinctPositions);
  IndexedTable table(pool[0], static_cast<std::size_t>(setup.steps) + 1);
  ASSERT_TRUE(table.allocated());
  std::uniform_int_distribution<std::size_t> anyOfPool(0, pool.size() - 1);
  std::uniform_int_distribution<int> percent(0, 99);
  bool recordZeroOnly = false;  // visited only because record 0 holds it
  bool storedLastOnly = false;  // held only by the record stored last
  bool storedAgain = false;     // stored while the record stored last holds it

  for (int step = 0; step < setup.steps; ++step) {
    for (std::size_t k = 0; k < kNearMisses; ++k) {
      const bool expected = table.visitedByScan(pool[k]);
      ASSERT_EQ(table.visitedByIndex(pool[k]), expected)
          << "position " << k << ", storedCount " << table.storedCount();
      const bool inLast = table.storedCount() > 0 &&
                          table.record(table.storedCount()) == pool[k];
      storedLastOnly |= inLast && !expected;
      recordZeroOnly |=
          k == 0 && expected &&
          !heldBefore(&table.record(1), table.storedCount() - 1, pool[0]);
    }
    const bool repeatLast =
        table.storedCount() > 0 && percent(rng) < setup.repeatLastPercent;
    const CubeState position =
        repeatLast ? table.record(table.storedCount()) : pool[anyOfPool(rng)];
    const bool visited = table.visitedByScan(position);
    const std::int32_t before = table.storedCount();
    storedAgain |= !visited && before > 0 && table.record(before) == position;
    ASSERT_EQ(table.storeUnlessVisited(position), visited ? 0 : before + 1)
        << "step " << step;
  }
  EXPECT_TRUE(recordZeroOnly);
  EXPECT_TRUE(storedLastOnly);
  EXPECT_TRUE(storedAgain);
}

INSTANTIATE_TEST_SUITE_P(
    RandomDrives, VisitedIndexMatchesScan,
    testing::Values(DriveSetup{"TinyPool", 1, 2, 600, 20},
                    DriveSetup{"SmallPool", 2, 10, 1500, 10},
                    DriveSetup{"StoredLastOften", 3, 5, 800, 50},
                    DriveSetup{"ManyPositions", 4, 400, 2500, 5}),
    [](const auto& info) { return std::string(info.param.name); });

// Far more positions than the index holds at first, so that it grows while
// the drive goes on. The rule is kept here as the first record of every
// position, and a position is visited when that record is below storedCount.
TEST(VisitedIndexGrowth, AnswersStayExactWhileTheIndexGrows) {
  constexpr int kSteps = 200'000;
  std::mt19937 rng(30);
  IndexedTable table(randomPosition(rng), kSteps + 1);
  ASSERT_TRUE(table.allocated());
  std::unordered_map<std::string, std::int32_t> firstRecord;
  const auto key = [](const CubeState& position) {
    return std::string(position.bytes.begin(), position.bytes.end());
  };
  firstRecord.emplace(key(table.record(0)), 0);
  const auto visitedByRule = [&](const CubeState& position) {
    const auto found = firstRecord.find(key(position));
    return found != firstRecord.end() && found->second < table.storedCount();
  };
  std::uniform_int_distribution<int> percent(0, 99);

  for (int step = 0; step < kSteps; ++step) {
    const int choice = percent(rng);
    CubeState position;
    if (table.storedCount() > 0 && choice < 10) {
      position = table.record(table.storedCount());
    } else if (table.storedCount() > 0 && choice < 20) {
      std::uniform_int_distribution<std::int32_t> earlier(0,
                                                          table.storedCount());
      position = table.record(earlier(rng));
    } else {
      position = randomPosition(rng);
    }
    const bool visited = visitedByRule(position);
    const std::int32_t next = table.storedCount() + 1;
    ASSERT_EQ(table.storeUnlessVisited(position), visited ? 0 : next)
        << "step " << step;
    if (!visited) firstRecord.emplace(key(position), next);

    std::uniform_int_distribution<std::int32_t> anyRecord(0,
                                                          table.storedCount());
    for (const CubeState& asked :
         {position, table.record(anyRecord(rng)), randomPosition(rng)}) {
      ASSERT_EQ(table.visitedByIndex(asked), visitedByRule(asked))
          << "step " << step;
    }
  }
  ASSERT_GT(firstRecord.size(), 150'000u);
}

// ------------------------------------------------------------- edge cases

TEST(VisitedTest, NothingIsVisitedBeforeTheFirstStoreNotEvenTheStart) {
  std::mt19937 rng(10);
  const CubeState start = randomPosition(rng);
  IndexedTable table(start, 4);
  ASSERT_TRUE(table.allocated());
  EXPECT_FALSE(table.visitedByIndex(start));
  EXPECT_FALSE(table.visitedByIndex(CubeState{}));
  EXPECT_EQ(table.storeUnlessVisited(start), 1);
  EXPECT_TRUE(table.visitedByIndex(start)) << "record 0 holds it";
}

TEST(VisitedTest, RecordStoredLastIsNotFoundUntilAnotherIsStored) {
  std::mt19937 rng(12);
  IndexedTable table(randomPosition(rng), 8);
  ASSERT_TRUE(table.allocated());
  const CubeState first = randomPosition(rng);
  const CubeState second = randomPosition(rng);
  ASSERT_EQ(table.storeUnlessVisited(first), 1);
  EXPECT_FALSE(table.visitedByIndex(first));
  ASSERT_EQ(table.storeUnlessVisited(second), 2);
  EXPECT_TRUE(table.visitedByIndex(first));
  EXPECT_FALSE(table.visitedByIndex(second));
  // Stored again right after itself, then found by its first copy.
  ASSERT_EQ(table.storeUnlessVisited(second), 3);
  EXPECT_TRUE(table.visitedByIndex(second));
  EXPECT_EQ(table.storeUnlessVisited(second), 0);
}

// A record that differs in one sticker (in any of the words the record is
// compared in) or in byte 27 alone is another position.
TEST(VisitedTest, NearMissIsNotVisitedButTheExactPositionIs) {
  struct NearMiss {
    const char* where;
    CubeState (*make)(const CubeState&);
  };
  const NearMiss nearMisses[] = {
      {"sticker 0", [](const CubeState& c) { return withOtherSticker(c, 0); }},
      {"sticker 15",
       [](const CubeState& c) { return withOtherSticker(c, 15); }},
      {"sticker 16",
       [](const CubeState& c) { return withOtherSticker(c, 16); }},
      {"sticker 47",
       [](const CubeState& c) { return withOtherSticker(c, 47); }},
      {"sticker 48",
       [](const CubeState& c) { return withOtherSticker(c, 48); }},
      {"sticker 53",
       [](const CubeState& c) { return withOtherSticker(c, 53); }},
      {"byte 27 only", [](const CubeState& c) { return withByte27(c, 1); }},
      {"byte 27 high bit",
       [](const CubeState& c) { return withByte27(c, 0x80); }},
  };
  std::mt19937 rng(13);
  for (const NearMiss& nearMiss : nearMisses) {
    SCOPED_TRACE(nearMiss.where);
    const CubeState target = randomPosition(rng);
    const CubeState miss = nearMiss.make(target);
    ASSERT_NE(miss, target);
    IndexedTable table(randomPosition(rng), 8);
    ASSERT_TRUE(table.allocated());
    ASSERT_EQ(table.storeUnlessVisited(miss), 1);
    ASSERT_EQ(table.storeUnlessVisited(randomPosition(rng)), 2);
    EXPECT_TRUE(table.visitedByIndex(miss));
    EXPECT_FALSE(table.visitedByIndex(target));
    ASSERT_EQ(table.storeUnlessVisited(target), 3);
    ASSERT_EQ(table.storeUnlessVisited(randomPosition(rng)), 4);
    EXPECT_TRUE(table.visitedByIndex(target));
  }
}

}  // namespace
}  // namespace vestrel
