// The solver's tables held against what they claim: each move table moves
// its number as the face turn moves the pieces, and each pruning table,
// reduced by symmetry or not, holds distances: 0 only at solved, and from
// every other entry some turn leads to an entry one less and none to an
// entry more than one away. Together these make every entry the exact
// number of turns, so a wrong symmetry or a wrong breadth-first step shows
// as a broken step somewhere among the sampled entries. Phase 1's table,
// computed when vestrel is built and holding distances modulo 3, is held
// against the symmetries, against a breadth-first search of its own near
// the group and against each of its numbers alone far from it; phase 2's
// table computed when vestrel is built against a breadth-first search of
// its own near solved.

#include "solve/tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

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
      ASSERT_EQ(t.phase1.twistMove[twistOf(map) * kFaceTurns + turn],
                twistOf(after));
      ASSERT_EQ(t.phase1.flipMove[flipOf(map) * kFaceTurns + turn],
                flipOf(after));
      ASSERT_EQ(t.groupMove[groupPlacesOf(map, kTopGroup) * kFaceTurns + turn],
                groupPlacesOf(after, kTopGroup));
      ASSERT_EQ(t.phase1.sliceMove[groupPlacesOf(map, kMiddleGroup) /
                                       kGroupOrders * kFaceTurns +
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

// Which Top and Bottom slots hold Top's edges, as the tables number them.
int topSetOf(const PieceMap& m) {
  unsigned bits = 0;
  for (int j = 0; j < 8; ++j) {
    if (m.edgeSource[j] < 4) bits |= 1u << j;
  }
  return tables().topSetOfBits[bits];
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

TEST(SolveTables, Phase2PruningTablesHoldTheExactNumberOfTurns) {
  const SearchTables& t = tables();
  std::vector<int> phase2;
  for (const int turn : kPhase2TurnIndex) phase2.push_back(turn);
  std::mt19937 rng(8);
  for (int round = 0; round < 300; ++round) {
    // Random positions and positions a few turns from solved, where the
    // small distances are.
    PieceMap inGroup = randomPosition(rng, true);
    if (round % 2 == 1) {
      inGroup = identityMap();
      for (int i = 0; i < round % 7; ++i) {
        inGroup =
            then(inGroup, t.turnMaps[kPhase2TurnIndex[rng() % kPhase2Turns]]);
      }
    }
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
    // The table set built at start has the corners and Top's slots table
    // in place of the one below.
    if (!kExactPhase1) {
      expectDistanceStep(
          inGroup, phase2,
          [&](const PieceMap& m) {
            return t.cornerTopDistance(cornerOrderOf(m), topSetOf(m));
          },
          cornerOrderOf(inGroup) == 0 && topSetOf(inGroup) == 0,
          "corners and Top's slots");
      continue;
    }
    expectDistanceStep(
        inGroup, phase2,
        [&](const PieceMap& m) {
          return t.cornerTopMiddleDistance(cornerOrderOf(m), topSetOf(m),
                                           groupPlacesOf(m, kMiddleGroup));
        },
        cornerOrderOf(inGroup) == 0 && topSetOf(inGroup) == 0 && middle == 0,
        "corners, Top's slots and middle");
  }
}

// Phase 2's table of the corners, Top's slots and the middle layer, computed
// when vestrel is built, against a breadth-first search of the pieces
// themselves near solved, without symmetry: every position up to five phase
// 2 turns away has its exact distance in the table, in every symmetric
// image of it too.
TEST(SolveTables, CornerTopMiddleTableAgreesWithABreadthFirstSearchNearSolved) {
  if constexpr (!kExactPhase1) {
    GTEST_SKIP() << "the table set built at start has no such table";
  }
  const SearchTables& t = tables();
  const auto key = [&](const PieceMap& m) {
    return (static_cast<std::int64_t>(cornerOrderOf(m)) * kTopSets +
            topSetOf(m)) *
               kGroupOrders +
           groupPlacesOf(m, kMiddleGroup);
  };
  std::unordered_map<std::int64_t, int> distance{{key(identityMap()), 0}};
  std::vector<PieceMap> level{identityMap()};
  for (int d = 1; d <= 5; ++d) {
    std::vector<PieceMap> next;
    for (const PieceMap& map : level) {
      for (const int turn : kPhase2TurnIndex) {
        const PieceMap after = then(map, t.turnMaps[turn]);
        if (distance.emplace(key(after), d).second) next.push_back(after);
      }
    }
    for (const PieceMap& map : next) {
      for (const PieceMap& s : t.symmetries) {
        const PieceMap image = conjugate(map, s);
        ASSERT_EQ(
            t.cornerTopMiddleDistance(cornerOrderOf(image), topSetOf(image),
                                      groupPlacesOf(image, kMiddleGroup)),
            d);
      }
    }
    level = std::move(next);
  }
  EXPECT_EQ(t.cornerTopMiddleDistance(0, 0, 0), 0);
}

// Phase 1's numbers of a position.
struct Phase1Numbers {
  int twist, flip, slice;
};

Phase1Numbers phase1Numbers(const PieceMap& map) {
  return {twistOf(map), flipOf(map),
          groupPlacesOf(map, kMiddleGroup) / kGroupOrders};
}

Phase1Numbers turned(const Phase1Numbers& n, int turn) {
  const Phase1Tables& p = tables().phase1;
  return {p.twistMove[n.twist * kFaceTurns + turn],
          p.flipMove[n.flip * kFaceTurns + turn],
          p.sliceMove[n.slice * kFaceTurns + turn]};
}

// Every symmetry that keeps the Top-Bottom axis carries a position to one
// as far from the group: the classes of flip and slice, what the symmetries
// make of the three numbers and the entries of classes that a symmetry
// keeps all agree with the pieces. The image falls into the position's
// class; in a class some symmetry keeps, maybe at another twist's entry.
TEST(SolveTables, SymmetricPositionsAreAsFarFromTheGroup) {
  const SearchTables& t = tables();
  std::mt19937 rng(9);
  for (int round = 0; round < 200; ++round) {
    const PieceMap map = randomPosition(rng, false);
    const Phase1Numbers n = phase1Numbers(map);
    const std::size_t entry = t.phase1.entryOf(n.twist, n.flip, n.slice);
    const int distance = t.phase1Distance(n.twist, n.flip, n.slice);
    for (int s = 0; s < kSymmetries; ++s) {
      const Phase1Numbers image =
          phase1Numbers(conjugate(map, t.symmetries[s]));
      const std::size_t imageEntry =
          t.phase1.entryOf(image.twist, image.flip, image.slice);
      ASSERT_EQ(imageEntry / kTwists, entry / kTwists) << "symmetry " << s;
      ASSERT_EQ(t.phase1Distance(image.twist, image.flip, image.slice),
                distance)
          << "symmetry " << s;
    }
  }
}

// Near the group, breadth-first search over the three numbers, without
// symmetry, gives every position's distance: the table's entries and the
// distance found by walking down the table must be exactly those.
TEST(SolveTables, Phase1TableAgreesWithABreadthFirstSearchNearTheGroup) {
  const SearchTables& t = tables();
  const auto key = [](const Phase1Numbers& n) {
    return (static_cast<std::int64_t>(n.twist) * kFlips + n.flip) * kSlotSets +
           n.slice;
  };
  std::unordered_map<std::int64_t, int> distance{{0, 0}};
  std::vector<Phase1Numbers> level{{0, 0, 0}};
  for (int d = 1; d <= 4; ++d) {
    std::vector<Phase1Numbers> next;
    for (const Phase1Numbers& n : level) {
      for (int turn = 0; turn < kFaceTurns; ++turn) {
        const Phase1Numbers m = turned(n, turn);
        if (distance.emplace(key(m), d).second) next.push_back(m);
      }
    }
    level = std::move(next);
  }
  for (const auto& [k, d] : distance) {
    const int slice = static_cast<int>(k % kSlotSets);
    const int flip = static_cast<int>(k / kSlotSets % kFlips);
    const int twist = static_cast<int>(k / kSlotSets / kFlips);
    ASSERT_EQ(t.phase1Mod3(t.phase1.entryOf(twist, flip, slice)), d % 3)
        << twist << " " << flip << " " << slice;
    ASSERT_EQ(t.phase1Distance(twist, flip, slice), d)
        << twist << " " << flip << " " << slice;
  }
}

// Each number alone, by breadth-first search: no position is nearer the
// group than any of its numbers alone is to its home.
std::vector<int> homeDistances(const std::vector<std::uint16_t>& move,
                               int size) {
  std::vector<int> distance(size, -1);
  distance[0] = 0;
  for (int d = 0, found = 1; found > 0; ++d) {
    found = 0;
    for (int n = 0; n < size; ++n) {
      if (distance[n] != d) continue;
      for (int turn = 0; turn < kFaceTurns; ++turn) {
        int& there = distance[move[n * kFaceTurns + turn]];
        if (there < 0) {
          there = d + 1;
          ++found;
        }
      }
    }
  }
  return distance;
}

// Far from the group: a random position's distance, walked down the table
// (or, with the tables built at start, found beyond the near table's
// reach), is at most 12 (phase 1's longest), at least what each number
// alone needs, and every turn changes it by one at most, some turn
// lowering it.
TEST(SolveTables, Phase1DistancesOfRandomPositionsAreConsistent) {
  const SearchTables& t = tables();
  const std::vector<int> twistHome = homeDistances(t.phase1.twistMove, kTwists);
  const std::vector<int> flipHome = homeDistances(t.phase1.flipMove, kFlips);
  const std::vector<int> sliceHome =
      homeDistances(t.phase1.sliceMove, kSlotSets);
  std::mt19937 rng(10);
  for (int round = 0; round < 100; ++round) {
    const Phase1Numbers n = phase1Numbers(randomPosition(rng, false));
    const int here = t.phase1Distance(n.twist, n.flip, n.slice);
    ASSERT_LE(here, 12);
    ASSERT_GE(here, std::max({twistHome[n.twist], flipHome[n.flip],
                              sliceHome[n.slice]}));
    bool closer = here == 0;
    for (int turn = 0; turn < kFaceTurns; ++turn) {
      const Phase1Numbers m = turned(n, turn);
      const int there = t.phase1Distance(m.twist, m.flip, m.slice);
      ASSERT_LE(std::abs(there - here), 1) << "turn " << turn;
      closer = closer || there == here - 1;
    }
    EXPECT_TRUE(closer);
  }
}

// The near table that the page's solver builds at start holds the full
// table's entry for every position at most kPhase1NearMost turns from the
// group and says "further" for every other: checked entry by entry against
// the full table where it has an entry, and both ways on positions near
// and far from the group, whose distance the full table gives. The exact
// distance found from the near table, within its reach and beyond it, is
// the full table's, which lets both table sets order the search alike.
TEST(SolveTables, NearPhase1TableHoldsTheFullTablesEntriesWithinItsReach) {
  if constexpr (!kExactPhase1) {
    GTEST_SKIP() << "the full table is in the native programs alone";
  }
  const SearchTables& t = tables();
  const std::vector<std::uint8_t> near = nearPhase1Table(t.phase1);
  ASSERT_EQ(near.size(), kPhase1TableBytes);
  for (std::size_t e = 0; e < kPhase1Entries; ++e) {
    const int m = phase1Mod3(near.data(), e);
    if (m != kPhase1Beyond) {
      ASSERT_EQ(m, t.phase1Mod3(e)) << "entry " << e;
    }
  }
  std::mt19937 rng(11);
  int inReach = 0;
  for (int round = 0; round < 20000; ++round) {
    // Positions 1 to 12 turns from the group, and random ones.
    Phase1Numbers n{0, 0, 0};
    const int turns = round % 13;
    for (int i = 0; i < turns; ++i) n = turned(n, static_cast<int>(rng() % 18));
    if (turns == 0) n = phase1Numbers(randomPosition(rng, false));
    const int distance = t.phase1Distance(n.twist, n.flip, n.slice);
    const int m =
        phase1Mod3(near.data(), t.phase1.entryOf(n.twist, n.flip, n.slice));
    ASSERT_EQ(m != kPhase1Beyond, distance <= kPhase1NearMost)
        << n.twist << " " << n.flip << " " << n.slice << ": " << distance;
    ASSERT_EQ(phase1DistanceIn(t.phase1, near.data(), n.twist, n.flip, n.slice),
              distance)
        << n.twist << " " << n.flip << " " << n.slice;
    inReach += m != kPhase1Beyond ? 1 : 0;
  }
  // Both kinds were met.
  EXPECT_GT(inReach, 1000);
  EXPECT_LT(inReach, 19000);
}

}  // namespace
}  // namespace vestrel::solve
