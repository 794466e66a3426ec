// The search for the cheapest real cube, held against cube/solvability.h's
// judgement and against changes whose cheapest repair is known from the
// rules: every answer is a real cube at the price it says, the cube whose
// own colours are free comes back whole, a twisted corner or a flipped
// edge costs the fewest stickers that make a cube real again, and every
// sticker's margin is what the fewest stickers changed in a real cube cost.

#include "scan/real_cube_search.h"

#include <gtest/gtest.h>

#include <random>

#include "cube/pieces.h"
#include "cube/solvability.h"
#include "support/cube_builders.h"
#include "support/printers.h"
#include "support/scan_samples.h"

namespace vestrel::scan {
namespace {

constexpr float kWrong = 10;

// The class of each sticker of a cube: the face whose centre shows its
// colour.
ClassReading classesOf(const CubeState& cube) {
  ClassReading classes{};
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    for (FaceIndex f = 0; f < kFaceCount; ++f) {
      if (stickerAt(cube, s) == stickerAt(cube, centreOf(f))) classes[s] = f;
    }
  }
  return classes;
}

// Each sticker free in its class, kWrong in every other.
ClassCosts costsFavouring(const ClassReading& classes) {
  ClassCosts costs{};
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    for (FaceIndex f = 0; f < kFaceCount; ++f)
      costs[s][f] = f == classes[s] ? 0 : kWrong;
  }
  return costs;
}

float priceOf(const ClassCosts& costs, const ClassReading& classes) {
  float total = 0;
  for (StickerIndex s = 0; s < kStickerCount; ++s)
    total += costs[s][classes[s]];
  return total;
}

TEST(RealCubeSearch, ARealCubeComesBackWhole) {
  std::mt19937 rng(1);
  for (int i = 0; i < 20; ++i) {
    const CubeState cube = scanning::randomRealCube(rng, 30);
    const ClassReading classes = classesOf(cube);
    const RealCube found = cheapestRealCube(costsFavouring(classes));
    EXPECT_EQ(found.classOf, classes);
    EXPECT_EQ(found.cost, 0);
  }
}

TEST(RealCubeSearch, EveryAnswerIsARealCubeAtItsPrice) {
  std::mt19937 rng(2);
  std::uniform_real_distribution<float> price(0, 20);
  for (int i = 0; i < 20; ++i) {
    ClassCosts costs{};
    for (auto& row : costs)
      for (float& c : row) c = price(rng);
    const RealCube found = cheapestRealCube(costs);
    EXPECT_TRUE(isSolvablePosition(recordOf(found.classOf)))
        << testing::PrintToString(recordOf(found.classOf));
    EXPECT_NEAR(found.cost, priceOf(costs, found.classOf), 1e-3);
    EXPECT_EQ(cheapestRealCubeCost(costs), found.cost);
    EXPECT_LE(realCubeCostBound(costs), found.cost + 1e-3F);
  }
}

// A corner turned in place, or an edge turned over, in a real cube: the
// cheapest real cube changes the fewest stickers that make it real again,
// three and two.
TEST(RealCubeSearch, ABrokenSumCostsTheFewestStickersThatMendIt) {
  std::mt19937 rng(3);
  for (int i = 0; i < 10; ++i) {
    const ClassReading classes = classesOf(scanning::randomRealCube(rng, 30));
    const int corner = static_cast<int>(rng() % kCornerCount);
    const int edge = static_cast<int>(rng() % kEdgeCount);

    ClassReading twisted = classes;
    const CornerSlot& c = kCornerSlots[corner];
    for (int k = 0; k < 3; ++k) twisted[c[(k + 1) % 3]] = classes[c[k]];
    const RealCube mended = cheapestRealCube(costsFavouring(twisted));
    EXPECT_EQ(mended.cost, 3 * kWrong);
    EXPECT_TRUE(isSolvablePosition(recordOf(mended.classOf)));

    ClassReading flipped = classes;
    const EdgeSlot& e = kEdgeSlots[edge];
    std::swap(flipped[e[0]], flipped[e[1]]);
    const RealCube unflipped = cheapestRealCube(costsFavouring(flipped));
    EXPECT_EQ(unflipped.cost, 2 * kWrong);
    EXPECT_TRUE(isSolvablePosition(recordOf(unflipped.classOf)));
  }
}

// In a real cube no other real cube differs in fewer than three stickers
// (three edges that share a colour where they lie, cycled). An edge sticker
// changes with at most four (two edges turned over); a corner sticker with
// at least four (two corners exchanged, which takes two edges exchanged
// too, each pair sharing colours where they lie) and at most six (two
// corners turned in place).
TEST(RealCubeSearch, EveryStickersMarginIsTheFewestStickersChanged) {
  std::mt19937 rng(4);
  for (int i = 0; i < 5; ++i) {
    const ClassReading classes = classesOf(scanning::randomRealCube(rng, 30));
    const ClassCosts costs = costsFavouring(classes);
    const OtherReadings others = otherReadings(costs, cheapestRealCube(costs));
    for (FaceIndex f = 0; f < kFaceCount; ++f) {
      EXPECT_EQ(others.classOf[centreOf(f)], -1);
    }
    for (const EdgeSlot& slot : kEdgeSlots) {
      for (const StickerIndex s : slot) {
        EXPECT_GE(others.cost[s], 3 * kWrong) << "sticker " << s;
        EXPECT_LE(others.cost[s], 4 * kWrong) << "sticker " << s;
        EXPECT_NE(others.classOf[s], classes[s]);
      }
    }
    for (const CornerSlot& slot : kCornerSlots) {
      for (const StickerIndex s : slot) {
        EXPECT_GE(others.cost[s], 4 * kWrong) << "sticker " << s;
        EXPECT_LE(others.cost[s], 6 * kWrong) << "sticker " << s;
      }
    }
  }
}

// The margin is a real cube's price: forcing the sticker to the class it
// names gives a real cube of exactly that price.
TEST(RealCubeSearch, EachMarginIsTheCheapestCubeThatReadsTheStickerOtherwise) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> price(0, 20);
  ClassCosts costs{};
  for (auto& row : costs)
    for (float& c : row) c = price(rng);
  const RealCube best = cheapestRealCube(costs);
  const OtherReadings others = otherReadings(costs, best);
  for (const StickerIndex s : {0, 1, 19, 30, 44, 53}) {
    ClassCosts forced = costs;
    forced[s][best.classOf[s]] = 1e6F;
    const RealCube other = cheapestRealCube(forced);
    EXPECT_NEAR(others.cost[s], other.cost, 1e-2) << "sticker " << s;
    EXPECT_GE(others.cost[s], best.cost);
  }
}

}  // namespace
}  // namespace vestrel::scan
