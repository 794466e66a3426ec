#include "solve/phase2_tables.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "solve/table_building.h"

namespace vestrel::solve {
namespace {

using building::completeTurns;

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

Phase2Tables::Phase2Tables(
    const std::array<PieceMap, kFaceTurns>& turnMaps,
    const std::array<PieceMap, kSymmetries>& symmetries) {
  const std::array<int, kSymmetries> inverseOf = symmetryInverses(symmetries);
  const auto conjugated = [&](const PieceMap& map, int s) {
    return conjugate(map, symmetries[at(s)]);
  };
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
  if (cornerClasses.count() != kCornerClasses) {
    throw std::logic_error(
        "the corners' orders fall into an unexpected number of classes");
  }
}

std::vector<std::uint8_t> cornerTopMiddleDepth(const Phase2Tables& p) {
  constexpr int kOthers = kTopSets * kGroupOrders;
  return building::depthTable(
      p.cornerClasses.count(), kOthers, kPhase2Turns,
      [&](int c, int k) {
        return p.cornerClasses.classAndSymmetry[p.cornerMove[at(
            p.cornerClasses.representative[at(c)] * kFaceTurns +
            kPhase2TurnIndex[at(k)])]];
      },
      [&](int o, int k) {
        return p.topSetMove[at(o / kGroupOrders * kPhase2Turns + k)] *
                   kGroupOrders +
               p.middleMove[at(o % kGroupOrders * kPhase2Turns + k)];
      },
      [&](int o, int s) {
        return p.topSetConjugate[at(o / kGroupOrders * kSymmetries + s)] *
                   kGroupOrders +
               p.middleConjugate[at(o % kGroupOrders * kSymmetries + s)];
      },
      [&](int c) { return p.cornerClasses.keptBy[at(c)]; });
}

}  // namespace vestrel::solve
