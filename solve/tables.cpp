#include "solve/tables.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <stdexcept>

#include "solve/table_building.h"

// Phase 1's distance table in the library (solve/phase1_table_data.cpp).
extern "C" const std::uint8_t vestrel_phase1_table[];
extern "C" const std::uint8_t vestrel_phase1_table_end[];

namespace vestrel::solve {
namespace {

using building::at;
using building::completeTurns;
using building::depthTable;
using building::moveTable;

// Where symmetries send each face, in FaceIndex order Front, Back, Top,
// Bottom, Left, Right. A third of a turn about the corner of Top, Right and
// Front: Top to Right, Right to Front, Front to Top.
constexpr std::array<FaceIndex, kFaceCount> kCornerThird = {2, 3, 5, 4, 1, 0};

// The move table of the corners' order: the quarter turns found from the
// pieces, visiting the orders in lexicographic order, which is the order of
// their ranks; half and counter turns as two and three quarter turns.
std::vector<std::uint16_t> cornerMoveTable(
    const std::array<PieceMap, kFaceTurns>& turnMaps) {
  std::vector<std::uint16_t> table(at(kCornerOrders) * kFaceTurns);
  std::array<std::uint8_t, kCornerCount> order{};
  for (std::size_t i = 0; i < kCornerCount; ++i) {
    order[i] = static_cast<std::uint8_t>(i);
  }
  std::size_t n = 0;
  do {
    for (int q = 0; q < kFaceTurns; q += 3) {
      std::array<std::uint8_t, kCornerCount> moved{};
      for (std::size_t l = 0; l < kCornerCount; ++l) {
        moved[l] = order[turnMaps[at(q)].cornerSource[l]];
      }
      table[n * kFaceTurns + at(q)] =
          static_cast<std::uint16_t>(orderRank(moved.data(), kCornerCount));
    }
    ++n;
  } while (std::next_permutation(order.begin(), order.end()));
  completeTurns(table);
  return table;
}

// The phase 2 move table of the order of the first N pieces of a kind
// (sources(map) gives the pieces' sources of a piece map). The orders are
// visited in lexicographic order, which is the order of their ranks; Top's
// and Bottom's half and counter turns are two and three quarter turns.
template <std::size_t N, typename Sources>
std::vector<std::uint16_t> orderMoveTable(
    const std::array<PieceMap, kFaceTurns>& turnMaps, Sources sources) {
  std::array<std::array<std::uint8_t, N>, kPhase2Turns> source{};
  for (std::size_t k = 0; k < kPhase2Turns; ++k) {
    const auto all = sources(turnMaps[at(kPhase2TurnIndex[k])]);
    std::copy_n(all.begin(), N, source[k].begin());
  }
  std::vector<std::uint16_t> table(at(kCornerOrders) * kPhase2Turns);
  std::array<std::uint8_t, N> order{};
  for (std::size_t i = 0; i < N; ++i) order[i] = static_cast<std::uint8_t>(i);
  std::size_t n = 0;
  do {
    for (std::size_t k = 0; k < kPhase2Turns; ++k) {
      // Half and counter turns of Top and Bottom follow below.
      if (k < 6 && k % 3 != 0) continue;
      std::array<std::uint8_t, N> moved{};
      for (std::size_t l = 0; l < N; ++l) moved[l] = order[source[k][l]];
      table[n * kPhase2Turns + k] = static_cast<std::uint16_t>(
          orderRank(moved.data(), static_cast<int>(N)));
    }
    ++n;
  } while (std::next_permutation(order.begin(), order.end()));
  for (std::size_t m = 0; m < n; ++m) {
    for (std::size_t q = 0; q < 6; q += 3) {
      const std::size_t once = table[m * kPhase2Turns + q];
      const std::size_t twice = table[once * kPhase2Turns + q];
      table[m * kPhase2Turns + q + 1] = static_cast<std::uint16_t>(twice);
      table[m * kPhase2Turns + q + 2] = table[twice * kPhase2Turns + q];
    }
  }
  return table;
}

// conjugate[n * kSymmetries + s]: what the first symmetries of the list
// make of number n; the other columns are left 0.
template <typename Conjugate>
std::vector<std::uint16_t> conjugateTable(int size, int symmetries,
                                          Conjugate conjugateOf) {
  std::vector<std::uint16_t> table(at(size) * kSymmetries);
  for (int n = 0; n < size; ++n) {
    for (int s = 0; s < symmetries; ++s) {
      table[at(n * kSymmetries + s)] =
          static_cast<std::uint16_t>(conjugateOf(n, s));
    }
  }
  return table;
}

// The classes of size numbers under the first symmetries of the list.
// Numbers are taken in order, so each class is found at its least number,
// and every number it holds is found from there.
template <typename Conjugate>
SymmetryClasses classesOf(int size, int symmetries,
                          const std::array<int, kSymmetries>& inverse,
                          Conjugate conjugateOf) {
  SymmetryClasses classes;
  constexpr std::uint16_t kNone = 0xFFFF;
  classes.classAndSymmetry.assign(at(size), kNone);
  for (int n = 0; n < size; ++n) {
    if (classes.classAndSymmetry[at(n)] != kNone) continue;
    const int c = classes.count();
    classes.representative.push_back(static_cast<std::uint16_t>(n));
    std::uint16_t keptBy = 0;
    for (int s = 0; s < symmetries; ++s) {
      const int image = conjugateOf(n, s);
      if (image == n) keptBy = static_cast<std::uint16_t>(keptBy | 1u << s);
      if (classes.classAndSymmetry[at(image)] == kNone) {
        classes.classAndSymmetry[at(image)] =
            static_cast<std::uint16_t>(kSymmetries * c + inverse[at(s)]);
      }
    }
    classes.keptBy.push_back(keptBy);
  }
  return classes;
}

}  // namespace

SearchTables::SearchTables()
    : turnMaps(faceTurnMaps()),
      symmetries(axisSymmetries()),
      phase1(turnMaps, symmetries),
      phase1Depth(vestrel_phase1_table) {
  if (vestrel_phase1_table_end - vestrel_phase1_table !=
      static_cast<std::ptrdiff_t>(kPhase1TableBytes)) {
    throw std::logic_error("phase 1's distance table has the wrong size");
  }
  const std::array<int, kSymmetries> inverseOf = symmetryInverses(symmetries);
  const auto conjugated = [&](const PieceMap& map, int s) {
    return conjugate(map, symmetries[at(s)]);
  };

  // Move tables.
  groupMove = moveTable(kGroupPlaces, [&](int n, int turn) {
    EdgeSources sources{};
    sources.fill(0xFF);
    placeGroup(sources, kMiddleGroup, n);
    EdgeSources moved{};
    for (std::size_t l = 0; l < kEdgeCount; ++l) {
      moved[l] = sources[turnMaps[at(turn)].edgeSource[l]];
    }
    return groupPlacesOf(moved, kMiddleGroup);
  });
  cornerMove = cornerMoveTable(turnMaps);
  edgeMove = orderMoveTable<8>(
      turnMaps, [](const PieceMap& map) { return map.edgeSource; });
  middleMove.resize(at(kGroupOrders) * kPhase2Turns);
  for (int n = 0; n < kGroupOrders; ++n) {
    for (int k = 0; k < kPhase2Turns; ++k) {
      PieceMap map = identityMap();
      setGroupPlaces(map, kMiddleGroup, n);
      middleMove[at(n * kPhase2Turns + k)] =
          static_cast<std::uint16_t>(groupPlacesOf(
              then(map, turnMaps[at(kPhase2TurnIndex[at(k)])]), kMiddleGroup));
    }
  }

  // Phase 2 pruning.
  // What a symmetry makes of the order of eight pieces, the corners or the
  // edges of Top and Bottom, which the symmetries keep among themselves: s
  // undone, then the order, then s (solve/piece_map.h).
  const auto conjugateOrder = [&](const auto& sources, int n, int s) {
    const auto& forward = sources(symmetries[at(s)]);
    const auto& backward = sources(symmetries[at(inverseOf[at(s)])]);
    std::array<std::uint8_t, 8> values{}, conjugated{};
    orderFromRank(n, 8, values.data());
    for (std::size_t l = 0; l < values.size(); ++l) {
      conjugated[l] = backward[values[forward[l]]];
    }
    return orderRank(conjugated.data(), 8);
  };
  const auto cornerSources = [](const PieceMap& map) -> const auto& {
    return map.cornerSource;
  };
  const auto edgeSources = [](const PieceMap& map) -> const auto& {
    return map.edgeSource;
  };
  cornerClasses = classesOf(
      kCornerOrders, kSymmetries, inverseOf,
      [&](int n, int s) { return conjugateOrder(cornerSources, n, s); });
  edgeClasses = classesOf(
      kEdgeOrders, kSymmetries, inverseOf,
      [&](int n, int s) { return conjugateOrder(edgeSources, n, s); });
  middleConjugate =
      conjugateTable(kGroupOrders, kSymmetries, [&](int n, int s) {
        PieceMap map = identityMap();
        setGroupPlaces(map, kMiddleGroup, n);
        return groupPlacesOf(conjugated(map, s), kMiddleGroup);
      });
  const auto middleTurn = [&](int o, int k) {
    return middleMove[at(o * kPhase2Turns + k)];
  };
  const auto middleConjugated = [&](int o, int s) {
    return middleConjugate[at(o * kSymmetries + s)];
  };
  cornerMiddleDepth = depthTable(
      cornerClasses.count(), kGroupOrders, kPhase2Turns,
      [&](int c, int k) {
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

  // Which Top and Bottom slots hold Top's edges.
  int sets = 0;
  for (unsigned bits = 0; bits < 256; ++bits) {
    if (std::popcount(bits) != 4) continue;
    topSetOfBits[bits] = static_cast<std::uint8_t>(sets);
    topSetBits[at(sets++)] = static_cast<std::uint8_t>(bits);
  }
  const auto bitsOf = [](const PieceMap& map) {
    unsigned bits = 0;
    for (std::size_t j = 0; j < 8; ++j) {
      if (map.edgeSource[j] < 4) bits |= 1u << j;
    }
    return bits;
  };
  const auto withTopSet = [&](int set) {
    PieceMap map = identityMap();
    int top = 0, bottom = 4;
    for (std::size_t j = 0; j < 8; ++j) {
      map.edgeSource[j] = static_cast<std::uint8_t>(
          (topSetBits[at(set)] >> j & 1) != 0 ? top++ : bottom++);
    }
    return map;
  };
  topSetMove.resize(at(kTopSets) * kPhase2Turns);
  topSetConjugate.resize(at(kTopSets) * kSymmetries);
  for (int set = 0; set < kTopSets; ++set) {
    for (int k = 0; k < kPhase2Turns; ++k) {
      topSetMove[at(set * kPhase2Turns + k)] = topSetOfBits[bitsOf(
          then(withTopSet(set), turnMaps[at(kPhase2TurnIndex[at(k)])]))];
    }
    for (int sym = 0; sym < kSymmetries; ++sym) {
      topSetConjugate[at(set * kSymmetries + sym)] =
          topSetOfBits[bitsOf(conjugated(withTopSet(set), sym))];
    }
  }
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

  // The search's three orientations.
  const PieceMap third = symmetryOf(kCornerThird, false);
  turned = {identityMap(), third, then(third, third)};
  for (int r = 0; r < 3; ++r) {
    // Turned r thirds back, turn t's map is the original turn's.
    const PieceMap back = inverse(turned[at(r)]);
    for (int t = 0; t < kFaceTurns; ++t) {
      const PieceMap map = conjugate(turnMaps[at(t)], back);
      int original = 0;
      while (!(turnMaps[at(original)] == map)) ++original;
      turnBack[at(r)][at(t)] = static_cast<std::uint8_t>(original);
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

int SearchTables::phase1Distance(int twist, int flip, int slice) const {
  int distance = 0;
  int mod3 = phase1Mod3(phase1.entryOf(twist, flip, slice));
  // Every step down leads to an entry one less, modulo 3: there is one from
  // every position outside the group, and at most 12 are needed.
  while (twist != 0 || flip != 0 || slice != 0) {
    bool stepped = false;
    for (int turn = 0; turn < kFaceTurns && !stepped; ++turn) {
      const int t = phase1.twistMove[at(twist * kFaceTurns + turn)];
      const int f = phase1.flipMove[at(flip * kFaceTurns + turn)];
      const int s = phase1.sliceMove[at(slice * kFaceTurns + turn)];
      const int m = phase1Mod3(phase1.entryOf(t, f, s));
      if (m != (mod3 + 2) % 3) continue;
      twist = t;
      flip = f;
      slice = s;
      mod3 = m;
      stepped = true;
    }
    if (!stepped || ++distance > kMaxFaceTurns) {
      throw std::logic_error("phase 1's distance table has no way down");
    }
  }
  return distance;
}

const SearchTables& sharedTables() {
  static const SearchTables tables;
  return tables;
}

}  // namespace vestrel::solve
