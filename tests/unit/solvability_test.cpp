// cube/solvability.h held against the three-dimensional model: a corner
// turned in place, an edge flipped and two pieces swapped, each made with
// the model's own geometry in a random real cube, break exactly the sum
// each stands for, alone, in every pair and all three together, before and
// after more random moves; and the cube is solvable exactly when none is
// broken, in the one judgement and in the analysis that asks it.

#include "cube/solvability.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "cube/cube_analysis.h"
#include "support/cube_builders.h"
#include "support/cube_model.h"
#include "support/piece_faults.h"

namespace vestrel {
namespace {

using model::Stickers;

struct SumFaults {
  const char* name;
  bool twist;  // one corner turned a third or two thirds of a turn
  bool flip;   // one edge flipped
  bool swap;   // two corners or two edges swapped
};

void PrintTo(const SumFaults& faults, std::ostream* out) {
  *out << faults.name;
}

// Every fault kind on its own, each pair, all three, and none.
constexpr SumFaults kSumFaults[] = {
    {"None", false, false, false},       {"Twist", true, false, false},
    {"Flip", false, true, false},        {"Swap", false, false, true},
    {"TwistAndFlip", true, true, false}, {"TwistAndSwap", true, false, true},
    {"FlipAndSwap", false, true, true},  {"TwistFlipAndSwap", true, true, true},
};

class Solvability : public ::testing::TestWithParam<SumFaults> {};

INSTANTIATE_TEST_SUITE_P(Faults, Solvability, ::testing::ValuesIn(kSumFaults),
                         [](const auto& info) {
                           return std::string(info.param.name);
                         });

TEST_P(Solvability, EachFaultBreaksItsOwnSumAloneAndWithTheOthers) {
  const SumFaults& made = GetParam();
  std::mt19937 rng(11);
  for (int round = 0; round < 200; ++round) {
    Stickers cube = cubes::randomRealCube(rng);
    int thirds = 0;
    if (made.twist) {
      thirds = std::uniform_int_distribution<int>(1, 2)(rng);
      faults::turnCorner(cube, faults::pick(rng, model::corners()), thirds);
    }
    if (made.flip) faults::flipEdge(cube, faults::pick(rng, model::edges()));
    if (made.swap) {
      const auto [a, b] = faults::twoOf(
          rng, round % 2 == 0 ? model::corners() : model::edges());
      faults::swapPieces(cube, a, b);
    }
    const int more = std::uniform_int_distribution<int>(0, 30)(rng);
    for (const Stickers& shown :
         {cube, model::afterMoves(cube, cubes::randomMoves(rng, more))}) {
      const CubeState position = cubes::positionFromStickers(shown);
      const std::optional<CentreFrame> frame = centreFrameOf(position);
      ASSERT_TRUE(frame) << "cube " << round;
      // The faults turn and move pieces but keep each real and there once.
      const std::optional<PieceArrangement> arrangement =
          arrangementOf(position, *frame);
      ASSERT_TRUE(arrangement) << "cube " << round;
      const BrokenSums broken = brokenSums(*arrangement);
      EXPECT_EQ(broken.twist, thirds) << "cube " << round;
      EXPECT_EQ(broken.flip, made.flip) << "cube " << round;
      EXPECT_EQ(broken.swap, made.swap) << "cube " << round;
      const bool none = !made.twist && !made.flip && !made.swap;
      EXPECT_EQ(isSolvablePosition(position), none) << "cube " << round;
      EXPECT_EQ(analyseCube(position).verdict,
                none ? Verdict::kSolvable : Verdict::kUnsolvable)
          << "cube " << round;
    }
  }
}

// The parity of a permutation is that of its number of exchanges: a cycle of
// n slots is n - 1 of them.
TEST(PermutationParity, CountsTheExchangesOfEachCycle) {
  struct Case {
    const char* name;
    std::array<int, 5> homes;
    int parity;
  };
  const Case cases[] = {
      {"identity", {0, 1, 2, 3, 4}, 0},
      {"one exchange", {1, 0, 2, 3, 4}, 1},
      {"three-cycle", {1, 2, 0, 3, 4}, 0},
      {"two exchanges", {1, 0, 3, 2, 4}, 0},
      {"four-cycle", {1, 2, 3, 0, 4}, 1},
      {"five-cycle", {4, 0, 1, 2, 3}, 0},
      {"exchange and three-cycle", {1, 0, 3, 4, 2}, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(permutationParity(c.homes), c.parity) << c.name;
}

TEST(ColourCounts, NineOfEachOnlyWhenEveryColourShowsNineTimes) {
  std::mt19937 rng(12);
  CubeState cube = cubes::positionFromStickers(cubes::randomRealCube(rng));
  EXPECT_TRUE(nineOfEach(colourCounts(cube)));
  const ColourCode was = stickerAt(cube, 7);
  const auto other =
      static_cast<ColourCode>(was == kLastColour ? kFirstColour : was + 1);
  setSticker(cube, 7, other);
  const ColourCounts counts = colourCounts(cube);
  EXPECT_EQ(counts[was], kStickersPerFace - 1);
  EXPECT_EQ(counts[other], kStickersPerFace + 1);
  EXPECT_FALSE(nineOfEach(counts));
  // An empty sticker counts as colour 0 and takes one from its colour.
  setSticker(cube, 7, was);
  setSticker(cube, 8, 0);
  EXPECT_EQ(colourCounts(cube)[0], 1);
  EXPECT_FALSE(nineOfEach(colourCounts(cube)));
}

}  // namespace
}  // namespace vestrel
