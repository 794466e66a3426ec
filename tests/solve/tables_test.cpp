// The solver's tables held against what they claim: each move table moves
// its number as the face turn moves the pieces, and each pruning table,
// reduced by symmetry or not, holds distances: 0 only at solved, and from
// every other entry some turn leads to an entry one less and none to an
// entry more than one away. Together these make every entry the exact
// number of turns, so a wrong symmetry or a wrong breadth-first step shows
// as a broken step somewhere among the sampled entries.

#include "solve/tables.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <random>
#include <set>
#include <string>

#include "solve/coordinates.h"
#include "solve/piece_map.h"

namespace vestrel::solve {
namespace {

const SearchTables& tables() { return sharedTables(); }

TEST(SolveTables, SixteenDistinctSymmetriesOfWhichTheFirstEightFormAGroup) {
  const std::array<PieceMap, kSymmetries> symmetries = axisSymmetries();
  std::set<std::string> seen;
  for (const PieceMap& s : symmetries) {
    seen.insert(std::string(s.cornerSource.begin(), s.cornerSource.end()) +
                std::string(s.cornerTurn.begin(), s.cornerTurn.end()) +
                std::string(s.edgeSource.begin(), s.edgeSource.end()) +
                std::string(s.edgeFlip.begin(), s.edgeFlip.end()) +
                (s.mirrored ? "m" : "r"));
  }
  EXPECT_EQ(seen.size(), 16u);
  for (int a = 0; a < kAxisKeepingSymmetries; ++a) {
    for (int b = 0; b < kAxisKeepingSymmetries; ++b) {
      const PieceMap product = then(symmetries[a], symmetries[b]);
      bool inside = false;
      for (int c = 0; c < kAxisKeepingSymmetries; ++c) {
        inside = inside || product == symmetries[c];
      }
      EXPECT_TRUE(inside) << a << " then " << b;
    }
  }
}

// A random position's numbers, and those of phase 2's group.
struct Numbers {
  int twist, flip, slice, corner, edge, middle;
};

PieceMap randomPosition(std::mt19937& rng, bool phase2Only) {
  std::uniform_int_distribution<int> any(
      0, phase2Only ? kPhase2Turns - 1 : kFaceTurns - 1);
  PieceMap map = identityMap();
  for (int i = 0; i < 40; ++i) {
    const int turn = phase2Only ? kPhase2TurnIndex[any(rng)] : any(rng);
    map = then(map, tables().turnMaps[turn]);
  }
  return map;
}

TEST(SolveTables, MoveTablesMoveNumbersAsTheTurnsMoveThePieces) {
  std::mt19937 rng(7);
  const SearchTables& t = tables();
  for (int round = 0; round < 200; ++round) {
    const PieceMap map = randomPosition(rng, false);
    const PieceMap inGroup = randomPosition(rng, true);
    for (int turn = 0; turn < kFaceTurns; ++turn) {
      const PieceMap after = then(map, t.turnMaps[turn]);
      ASSERT_EQ(t.twistMove[twistOf(map) * kFaceTurns + turn], twistOf(after));
      ASSERT_EQ(t.flipMove[flipOf(map) * kFaceTurns + turn], flipOf(after));
      ASSERT_EQ(t.groupMove[groupPlacesOf(map, kTopGroup) * kFaceTurns + turn],
                groupPlacesOf(after, kTopGroup));
      ASSERT_EQ(t.sliceMove[groupPlacesOf(map, kMiddleGroup) / kGroupOrders *
                                kFaceTurns +
                            turn],
                groupPlacesOf(after, kMiddleGroup) / kGroupOrders);
      ASSERT_EQ(t.cornerMove[cornerOrderOf(map) * kFaceTurns + turn],
                cornerOrderOf(after));
    }
    for (int k = 0; k < kPhase2Turns; ++k) {
      const PieceMap after = then(inGroup, t.turnMaps[kPhase2TurnIndex[k]]);
      ASSERT_EQ(t.edgeMove[edgeOrderOf(inGroup) * kPhase2Turns + k],
                edgeOrderOf(after));
      ASSERT_EQ(
          t.middleMove[groupPlacesOf(inGroup, kMiddleGroup) * kPhase2Turns + k],
          groupPlacesOf(after, kMiddleGroup));
    }
  }
}

// Checks the distance property at a position for one table: distance(map)
// gives the table's entry for a position.
void expectDistanceStep(const PieceMap& map, const std::vector<int>& turns,
                        const std::function<int(const PieceMap&)>& distance,
                        bool solved, const std::string& name) {
  const int here = distance(map);
  ASSERT_EQ(here == 0, solved) << name;
  bool closer = here == 0;
  for (const int turn : turns) {
    const int there = distance(then(map, tables().turnMaps[turn]));
    ASSERT_LE(std::abs(there - here), 1) << name << " turn " << turn;
    closer = closer || there == here - 1;
  }
  EXPECT_TRUE(closer) << name;
}

TEST(SolveTables, PruningTablesHoldTheExactNumberOfTurns) {
  const SearchTables& t = tables();
  std::vector<int> all, phase2;
  for (int turn = 0; turn < kFaceTurns; ++turn) all.push_back(turn);
  for (const int turn : kPhase2TurnIndex) phase2.push_back(turn);
  std::mt19937 rng(8);
  for (int round = 0; round < 300; ++round) {
    // Random positions and positions a few turns from solved, where the
    // small distances are.
    PieceMap map = randomPosition(rng, false);
    PieceMap inGroup = randomPosition(rng, true);
    if (round % 2 == 1) {
      map = identityMap();
      inGroup = identityMap();
      for (int i = 0; i < round % 7; ++i) {
        map = then(map, t.turnMaps[rng() % kFaceTurns]);
        inGroup =
            then(inGroup, t.turnMaps[kPhase2TurnIndex[rng() % kPhase2Turns]]);
      }
    }
    const int slice = groupPlacesOf(map, kMiddleGroup) / kGroupOrders;
    expectDistanceStep(
        map, all,
        [&](const PieceMap& m) {
          return t.twistFlipDistance(twistOf(m), flipOf(m));
        },
        twistOf(map) == 0 && flipOf(map) == 0, "twist and flip");
    expectDistanceStep(
        map, all,
        [&](const PieceMap& m) {
          return t.twistSliceDistance(
              twistOf(m), groupPlacesOf(m, kMiddleGroup) / kGroupOrders);
        },
        twistOf(map) == 0 && slice == 0, "twist and slice");
    expectDistanceStep(
        map, all,
        [&](const PieceMap& m) {
          return t.flipSliceDistance(
              flipOf(m), groupPlacesOf(m, kMiddleGroup) / kGroupOrders);
        },
        flipOf(map) == 0 && slice == 0, "flip and slice");
    const int middle = groupPlacesOf(inGroup, kMiddleGroup);
    expectDistanceStep(
        inGroup, phase2,
        [&](const PieceMap& m) {
          return t.cornerMiddleDistance(cornerOrderOf(m),
                                        groupPlacesOf(m, kMiddleGroup));
        },
        cornerOrderOf(inGroup) == 0 && middle == 0, "corners and middle");
    expectDistanceStep(
        inGroup, phase2,
        [&](const PieceMap& m) {
          return t.edgeMiddleDistance(edgeOrderOf(m),
                                      groupPlacesOf(m, kMiddleGroup));
        },
        edgeOrderOf(inGroup) == 0 && middle == 0, "edges and middle");
  }
}

}  // namespace
}  // namespace vestrel::solve
