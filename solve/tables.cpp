#include "solve/tables.h"

#include <algorithm>
#include <cstddef>

namespace vestrel::solve {
namespace {

constexpr std::size_t at(int i) { return static_cast<std::size_t>(i); }

constexpr std::uint8_t kUnknown = 0xFF;

// Where symmetries send each face, in FaceIndex order Front, Back, Top,
// Bottom, Left, Right. A third of a turn about the corner of Top, Right and
// Front: Top to Right, Right to Front, Front to Top.
constexpr std::array<FaceIndex, kFaceCount> kCornerThird = {2, 3, 5, 4, 1, 0};
// A quarter turn about Top-Bottom: Front to Left to Back to Right.
constexpr std::array<FaceIndex, kFaceCount> kQuarterAboutTop = {4, 5, 2,
                                                                3, 1, 0};
// A half turn about Front-Back: Top and Bottom, Left and Right exchanged.
constexpr std::array<FaceIndex, kFaceCount> kHalfAboutFront = {0, 1, 3,
                                                               2, 5, 4};
// The mirror between Left and Right.
constexpr std::array<FaceIndex, kFaceCount> kLeftRightMirror = {0, 1, 2,
                                                                3, 5, 4};

}  // namespace

std::array<PieceMap, kSymmetries> axisSymmetries() {
  const PieceMap quarter = symmetryOf(kQuarterAboutTop, false);
  const PieceMap half = symmetryOf(kHalfAboutFront, false);
  const PieceMap mirror = symmetryOf(kLeftRightMirror, true);
  std::array<PieceMap, kSymmetries> list{};
  for (int s = 0; s < kSymmetries; ++s) {
    PieceMap map = identityMap();
    if (s / 2 % 2 == 1) map = then(map, mirror);
    if (s / 4 % 2 == 1) map = then(map, half);
    const int quarters = 2 * (s % 2) + s / 8;
    for (int q = 0; q < quarters; ++q) map = then(map, quarter);
    list[at(s)] = map;
  }
  return list;
}

namespace {

// Fills the half and counter turns of a move table over the eighteen face
// turns as two and three quarter turns.
void completeTurns(std::vector<std::uint16_t>& table) {
  const int size = static_cast<int>(table.size() / kFaceTurns);
  for (int n = 0; n < size; ++n) {
    for (int face = 0; face < 6; ++face) {
      const int q = 3 * face;
      const int once = table[at(n * kFaceTurns + q)];
      const int twice = table[at(once * kFaceTurns + q)];
      table[at(n * kFaceTurns + q + 1)] = static_cast<std::uint16_t>(twice);
      table[at(n * kFaceTurns + q + 2)] = table[at(twice * kFaceTurns + q)];
    }
  }
}

// A move table over the eighteen face turns: the quarter turns from the
// pieces, the half and counter turns as two and three quarter turns.
template <typename Turn>
std::vector<std::uint16_t> moveTable(int size, Turn quarterTurn) {
  std::vector<std::uint16_t> table(at(size) * kFaceTurns);
  for (int n = 0; n < size; ++n) {
    for (int face = 0; face < 6; ++face) {
      table[at(n * kFaceTurns + 3 * face)] =
          static_cast<std::uint16_t>(quarterTurn(n, 3 * face));
    }
  }
  completeTurns(table);
  return table;
}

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

// Distances from solved by breadth-first search over pairs (x, o) of two
// numbers, at index x * others + o. The first may stand for a class of
// numbers reduced by symmetry: moveX(x, k) gives, packed as
// kSymmetries * x' + s, the row x' after turn k of turns and the symmetry
// s that the number o carried along must undergo with it; moveO(o, k)
// gives o after the turn and conjugate(o, s) what symmetry s makes of it. A
// row whose representative some symmetry keeps (keptBy(x), a bit per
// symmetry) holds the pairs (x, o) and (x, what that symmetry makes of o)
// at one distance: both are set together.
//
// Each level is found row by row: a row's entries at the last distance are
// listed once and carried by each turn together, as the row's turn is the
// same for them all. Once fewer entries are left unknown than were just
// found, the search goes backward instead: an unknown entry is one further
// when some turn takes it to an entry just found.
template <typename MoveX, typename MoveO, typename Conjugate, typename KeptBy>
std::vector<std::uint8_t> depthTable(int rows, int others, int turns,
                                     MoveX moveX, MoveO moveO,
                                     Conjugate conjugateOf, KeptBy keptBy) {
  const int size = rows * others;
  std::vector<std::uint8_t> depth(at(size), kUnknown);
  std::vector<int> listed(at(others));
  const auto setWithKept = [&](int x, int o, std::uint8_t d) {
    int found = 0;
    const int kept = keptBy(x);
    for (int s = 0; kept >> s != 0; ++s) {
      if ((kept >> s & 1) == 0) continue;
      std::uint8_t& entry = depth[at(x * others + conjugateOf(o, s))];
      if (entry == kUnknown) {
        entry = d;
        ++found;
      }
    }
    return found;
  };
  int known = setWithKept(0, 0, 0);
  int last = known;
  for (std::uint8_t d = 0; known < size && last > 0; ++d) {
    const auto next = static_cast<std::uint8_t>(d + 1);
    const bool backward = size - known < last;
    last = 0;
    for (int x = 0; x < rows; ++x) {
      std::uint8_t* row = &depth[at(x * others)];
      const std::uint8_t wanted = backward ? kUnknown : d;
      bool any = false;
      for (int o = 0; o < others && !any; ++o) any = row[o] == wanted;
      if (!any) continue;
      // Where each turn takes the row, and the symmetry it brings.
      std::array<int, kFaceTurns> target{}, symmetry{};
      for (int k = 0; k < turns; ++k) {
        const int packed = moveX(x, k);
        target[at(k)] = packed / kSymmetries * others;
        symmetry[at(k)] = packed % kSymmetries;
      }
      for (int o = 0; o < others; ++o) {
        if (row[o] != wanted) continue;
        for (int k = 0; k < turns; ++k) {
          std::uint8_t& entry = depth[at(
              target[at(k)] + conjugateOf(moveO(o, k), symmetry[at(k)]))];
          if (backward) {
            if (entry != d) continue;
            last += setWithKept(x, o, next);
            break;
          }
          if (entry == kUnknown) {
            last +=
                setWithKept(target[at(k)] / others,
                            conjugateOf(moveO(o, k), symmetry[at(k)]), next);
          }
        }
      }
    }
    known += last;
  }
  return depth;
}

}  // namespace

SearchTables::SearchTables()
    : turnMaps(faceTurnMaps()), symmetries(axisSymmetries()) {
  std::array<int, kSymmetries> inverseOf{};
  for (int s = 0; s < kSymmetries; ++s) {
    while (!(then(symmetries[at(s)], symmetries[at(inverseOf[at(s)])]) ==
             identityMap())) {
      ++inverseOf[at(s)];
    }
  }
  const auto conjugated = [&](const PieceMap& map, int s) {
    return conjugate(map, symmetries[at(s)]);
  };

  // Move tables.
  twistMove = moveTable(kTwists, [&](int n, int turn) {
    PieceMap map = identityMap();
    setTwist(map, n);
    return twistOf(then(map, turnMaps[at(turn)]));
  });
  flipMove = moveTable(kFlips, [&](int n, int turn) {
    PieceMap map = identityMap();
    setFlip(map, n);
    return flipOf(then(map, turnMaps[at(turn)]));
  });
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
  sliceMove.resize(at(kSlotSets) * kFaceTurns);
  for (int n = 0; n < kSlotSets; ++n) {
    for (int turn = 0; turn < kFaceTurns; ++turn) {
      sliceMove[at(n * kFaceTurns + turn)] = static_cast<std::uint16_t>(
          groupMove[at(n * kGroupOrders * kFaceTurns + turn)] / kGroupOrders);
    }
  }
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

  // Phase 1 pruning.
  twistClasses =
      classesOf(kTwists, kAxisKeepingSymmetries, inverseOf, [&](int n, int s) {
        PieceMap map = identityMap();
        setTwist(map, n);
        return twistOf(conjugated(map, s));
      });
  flipConjugate =
      conjugateTable(kFlips, kAxisKeepingSymmetries, [&](int n, int s) {
        PieceMap map = identityMap();
        setFlip(map, n);
        return flipOf(conjugated(map, s));
      });
  sliceConjugate =
      conjugateTable(kSlotSets, kAxisKeepingSymmetries, [&](int n, int s) {
        PieceMap map = identityMap();
        setGroupPlaces(map, kMiddleGroup, n * kGroupOrders);
        return groupPlacesOf(conjugated(map, s), kMiddleGroup) / kGroupOrders;
      });
  const auto twistRow = [&](int c, int k) {
    return twistClasses.classAndSymmetry[twistMove[at(
        twistClasses.representative[at(c)] * kFaceTurns + k)]];
  };
  const auto twistKept = [&](int c) { return twistClasses.keptBy[at(c)]; };
  twistFlipDepth = depthTable(
      twistClasses.count(), kFlips, kFaceTurns, twistRow,
      [&](int o, int k) { return flipMove[at(o * kFaceTurns + k)]; },
      [&](int o, int s) { return flipConjugate[at(o * kSymmetries + s)]; },
      twistKept);
  twistSliceDepth = depthTable(
      twistClasses.count(), kSlotSets, kFaceTurns, twistRow,
      [&](int o, int k) { return sliceMove[at(o * kFaceTurns + k)]; },
      [&](int o, int s) { return sliceConjugate[at(o * kSymmetries + s)]; },
      twistKept);
  flipClasses = classesOf(
      kFlips, kAxisKeepingSymmetries, inverseOf,
      [&](int n, int s) { return flipConjugate[at(n * kSymmetries + s)]; });
  flipSliceDepth = depthTable(
      flipClasses.count(), kSlotSets, kFaceTurns,
      [&](int c, int k) {
        return flipClasses.classAndSymmetry[flipMove[at(
            flipClasses.representative[at(c)] * kFaceTurns + k)]];
      },
      [&](int o, int k) { return sliceMove[at(o * kFaceTurns + k)]; },
      [&](int o, int s) { return sliceConjugate[at(o * kSymmetries + s)]; },
      [&](int c) { return flipClasses.keptBy[at(c)]; });
  const auto withClasses = [](const std::vector<std::uint16_t>& move,
                              const SymmetryClasses& classes) {
    std::vector<std::uint32_t> packed(move.size());
    for (std::size_t i = 0; i < move.size(); ++i) {
      packed[i] = static_cast<std::uint32_t>(
          classes.classAndSymmetry[move[i]] << 16 | move[i]);
    }
    return packed;
  };
  twistTurn = withClasses(twistMove, twistClasses);
  flipTurn = withClasses(flipMove, flipClasses);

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

const SearchTables& sharedTables() {
  static const SearchTables tables;
  return tables;
}

}  // namespace vestrel::solve
