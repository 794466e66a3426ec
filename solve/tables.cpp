/*
 * Builds the two-phase search's tables once per process. The constructor first gets phase 1's and
 * the corners, Top's slots and middle tables, either by pointing at the linked data after checking
 * its size or by building the at-start set. It then builds the middle group's move table, phase
 * 2's two small pruning tables, the three orientations with their turn translations, and the turns
 * that each symmetry makes of each turn. sharedTables hands every caller the same instance.
 */
#include "solve/tables.h"

#include <cstddef>
#include <stdexcept>

#include "solve/table_building.h"

#if !defined(VESTREL_SOLVE_TABLES_AT_START)
// The distance tables computed when vestrel is built, in the library
// (solve/embedded_tables.cpp).
extern "C" const std::uint8_t vestrel_phase1_table[];
extern "C" const std::uint8_t vestrel_phase1_table_end[];
extern "C" const std::uint8_t vestrel_corner_top_middle_table[];
extern "C" const std::uint8_t vestrel_corner_top_middle_table_end[];
#endif

namespace vestrel::solve {
namespace {

using building::depthTable;
using building::moveTable;

// Where symmetries send each face, in FaceIndex order Front, Back, Top,
// Bottom, Left, Right. A third of a turn about the corner of Top, Right and
// Front: Top to Right, Right to Front, Front to Top.
constexpr std::array<FaceIndex, kFaceCount> kCornerThird = {2, 3, 5, 4, 1, 0};

}  // namespace

SearchTables::SearchTables()
    : Phase2Tables(faceTurnMaps(), axisSymmetries()),
      turnMaps(faceTurnMaps()),
      symmetries(axisSymmetries()),
      phase1(turnMaps, symmetries) {
#if defined(VESTREL_SOLVE_TABLES_AT_START)
  buildAtStart();
#else
  phase1Depth = vestrel_phase1_table;
  cornerTopMiddleDepth = vestrel_corner_top_middle_table;
  // Each table's length is its end symbol minus its start, so a table of the wrong length stops
  // construction before any search reads it.
  if (vestrel_phase1_table_end - vestrel_phase1_table !=
      static_cast<std::ptrdiff_t>(kPhase1TableBytes)) {
    throw std::logic_error("phase 1's distance table has the wrong size");
  }
  if (vestrel_corner_top_middle_table_end - vestrel_corner_top_middle_table !=
      static_cast<std::ptrdiff_t>(kCornerTopMiddleBytes)) {
    throw std::logic_error(
        "the corners, Top's slots and middle table has the wrong size");
  }
#endif

  // Move tables.
  groupMove = moveTable(kGroupPlaces, [&](int n, int turn) {
    // Every slot starts at 0xFF before placeGroup writes the group's edges for number n; after the
    // turn, slot l holds whatever stood in the slot the turn brings to l. Only quarter turns are
    // computed here, and moveTable fills the half and counter turns from them.
    EdgeSources sources{};
    sources.fill(0xFF);
    placeGroup(sources, kMiddleGroup, n);
    EdgeSources moved{};
    for (std::size_t l = 0; l < kEdgeCount; ++l) {
      moved[l] = sources[turnMaps[at(turn)].edgeSource[l]];
    }
    return groupPlacesOf(moved, kMiddleGroup);
  });

  // Phase 2 pruning.
  const auto middleTurn = [&](int o, int k) {
    return middleMove[at(o * kPhase2Turns + k)];
  };
  const auto middleConjugated = [&](int o, int s) {
    return middleConjugate[at(o * kSymmetries + s)];
  };
  cornerMiddleDepth = depthTable(
      cornerClasses.count(), kGroupOrders, kPhase2Turns,
      [&](int c, int k) {
        // cornerMove has a row for each of the eighteen face turns, so phase 2's turn k is first
        // mapped to its face turn; edgeMove has rows for phase 2's turns alone and is indexed by k
        // directly.
        return cornerClasses.classAndSymmetry[cornerMove[at(
            cornerClasses.representative[at(c)] * kFaceTurns +
            kPhase2TurnIndex[at(k)])]];
      },
      middleTurn, middleConjugated,
      [&](int c) { return cornerClasses.keptBy[at(c)]; });
  edgeMiddleDepth = depthTable(
      edgeClasses.count(), kGroupOrders, kPhase2Turns,
      [&](int c, int k) {
        return edgeClasses.classAndSymmetry[edgeMove[at(
            edgeClasses.representative[at(c)] * kPhase2Turns + k)]];
      },
      middleTurn, middleConjugated,
      [&](int c) { return edgeClasses.keptBy[at(c)]; });

  // The search's three orientations.
  const PieceMap third = symmetryOf(kCornerThird, false);
  turned = {identityMap(), third, then(third, third)};
  for (int r = 0; r < 3; ++r) {
    // Turn t, seen from the position turned r thirds back, is the face turn
    // whose map matches.
    const PieceMap back = inverse(turned[at(r)]);
    for (int t = 0; t < kFaceTurns; ++t) {
      const PieceMap map = conjugate(turnMaps[at(t)], back);
      // Conjugating a face turn by a cube symmetry gives another face turn, so this scan ends
      // within the eighteen maps.
      int match = 0;
      while (!(turnMaps[at(match)] == map)) ++match;
      turnBack[at(r)][at(t)] = static_cast<std::uint8_t>(match);
    }
  }
  for (int sym = 0; sym < kSymmetries; ++sym) {
    for (int t = 0; t < kFaceTurns; ++t) {
      const PieceMap map = conjugate(turnMaps[at(t)], symmetries[at(sym)]);
      int image = 0;
      while (!(turnMaps[at(image)] == map)) ++image;
      turnConjugate[at(sym)][at(t)] = static_cast<std::uint8_t>(image);
    }
  }
}

void SearchTables::buildAtStart() {
  nearPhase1 = nearPhase1Table(phase1);
  // phase1Depth points into nearPhase1's buffer, so that vector must not grow or be replaced
  // afterwards.
  phase1Depth = nearPhase1.data();
  cornerTopDepth = depthTable(
      cornerClasses.count(), kTopSets, kPhase2Turns,
      [&](int c, int k) {
        return cornerClasses.classAndSymmetry[cornerMove[at(
            cornerClasses.representative[at(c)] * kFaceTurns +
            kPhase2TurnIndex[at(k)])]];
      },
      [&](int o, int k) { return topSetMove[at(o * kPhase2Turns + k)]; },
      [&](int o, int sym) {
        return topSetConjugate[at(o * kSymmetries + sym)];
      },
      [&](int c) { return cornerClasses.keptBy[at(c)]; });
}

int SearchTables::phase1Distance(int twist, int flip, int slice) const {
  return phase1DistanceIn(phase1, phase1Depth, twist, flip, slice);
}

// A function-local static is built on the first call, and C++ makes that build happen once even
// when several threads call at the same time.
const SearchTables& sharedTables() {
  static const SearchTables tables;
  return tables;
}

}  // namespace vestrel::solve
