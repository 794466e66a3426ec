/*
 * Converts parts of a piece map to and from dense integers. Corner turns and edge flips become
 * digits, each edge group a colex rank of its slots times a permutation rank, and the corners and
 * first eight edges permutation ranks. Permutations are ranked with a bit mask of seen values and
 * a byte bit-count table; slot sets use a precomputed Pascal table.
 */
#include "solve/coordinates.h"

#include <array>
#include <cstddef>

#include "cube/index.h"

namespace vestrel::solve {
namespace {

// n choose k for n below 12 and k up to 4.
constexpr std::array<std::array<int, 5>, 12> kBinomials = [] {
  std::array<std::array<int, 5>, 12> table{};
  for (std::size_t n = 0; n < table.size(); ++n) {
    table[n][0] = 1;
    for (std::size_t k = 1; k < table[n].size() && k <= n; ++k) {
      // Pascal's rule; entries with k above n stay 0, which the colex decoding relies on. For
      // example, table[4][2] = table[3][1] + table[3][2] = 3 + 3 = 6.
      table[n][k] = table[n - 1][k - 1] + (k < n ? table[n - 1][k] : 0);
    }
  }
  return table;
}();

constexpr int binomial(int n, int k) {
  return kBinomials[static_cast<std::size_t>(n)][static_cast<std::size_t>(k)];
}

constexpr std::array<int, 9> kFactorials = {1,   1,   2,    6,    24,
                                            120, 720, 5040, 40320};

// The number of bits set in each byte.
constexpr std::array<std::uint8_t, 256> kBitCounts = [] {
  std::array<std::uint8_t, 256> counts{};
  for (std::size_t i = 1; i < counts.size(); ++i) {
    // The bits of i are those of i / 2 plus its lowest bit: counts[6] = counts[3] + 0 = 2.
    counts[i] = static_cast<std::uint8_t>(counts[i / 2] + i % 2);
  }
  return counts;
}();

}  // namespace

// The values after each one that are smaller than it: those smaller than
// it that did not come before it.
int orderRank(const std::uint8_t* values, int n) {
  int rank = 0;
  unsigned before = 0;
  for (int i = 0; i < n; ++i) {
    const unsigned below = (1u << values[i]) - 1;
    // kBitCounts[before & below] counts the smaller values already placed; values must be distinct
    // and n at most 8. For {1, 0, 2}, the 1 adds 1 * 2! = 2, then 0 and 2 add 0, so the rank is 2.
    const int smallerAfter = values[i] - kBitCounts[before & below];
    before |= 1u << values[i];
    rank += smallerAfter * kFactorials[at(n - 1 - i)];
  }
  return rank;
}

void orderFromRank(int rank, int n, std::uint8_t* values) {
  std::array<bool, 12> used{};
  for (int i = 0; i < n; ++i) {
    const int f = kFactorials[at(n - 1 - i)];
    int smaller = rank / f;
    rank %= f;
    int v = 0;
    // Walks to the unused value that has exactly smaller unused values below it; rank 2 with n 3
    // gives 1, then 0, then 2.
    while (used[at(v)] || smaller > 0) {
      if (!used[at(v)]) --smaller;
      ++v;
    }
    used[at(v)] = true;
    values[i] = static_cast<std::uint8_t>(v);
  }
}

// The first corner is the most significant digit; the eighth is left out because setTwist derives
// it.
int twistOf(const PieceMap& map) {
  int twist = 0;
  for (std::size_t i = 0; i + 1 < kCornerCount; ++i) {
    twist = 3 * twist + map.cornerTurn[i];
  }
  return twist;
}

void setTwist(PieceMap& map, int twist) {
  int sum = 0;
  for (int i = kCornerCount - 2; i >= 0; --i) {
    map.cornerTurn[at(i)] = static_cast<std::uint8_t>(twist % 3);
    sum += twist % 3;
    twist /= 3;
  }
  // The eighth turn makes all eight sum to a multiple of 3: twist 1 gives corner 6 turn 1 and
  // corner 7 turn 2.
  map.cornerTurn[kCornerCount - 1] =
      static_cast<std::uint8_t>((3 - sum % 3) % 3);
}

int flipOf(const PieceMap& map) {
  int flip = 0;
  for (std::size_t i = 0; i + 1 < kEdgeCount; ++i) {
    flip = 2 * flip + map.edgeFlip[i];
  }
  return flip;
}

void setFlip(PieceMap& map, int flip) {
  int sum = 0;
  for (int i = kEdgeCount - 2; i >= 0; --i) {
    map.edgeFlip[at(i)] = static_cast<std::uint8_t>(flip % 2);
    sum += flip % 2;
    flip /= 2;
  }
  // The twelfth flip makes the sum of the flips even: flip 1 flips edges 10 and 11.
  map.edgeFlip[kEdgeCount - 1] = static_cast<std::uint8_t>(sum % 2);
}

// Slots are counted from the last, so that the middle layer's four slots,
// the last four, make set 0.
int groupPlacesOf(const EdgeSources& edgeSource, int group) {
  int set = 0;
  int found = 0;
  std::array<std::uint8_t, 4> order{};
  for (int slot = kEdgeCount - 1; slot >= 0; --slot) {
    const int piece = edgeSource[at(slot)] - 4 * group;
    if (piece < 0 || piece >= 4) continue;
    order[at(3 - found)] = static_cast<std::uint8_t>(piece);
    ++found;
    // Adding binomial at each counted position kEdgeCount - 1 - slot gives the colex rank of the
    // group's four positions. order fills from its back, so it lists the pieces in ascending slot
    // order. With pieces 8..11 in slots 8..11, every term is 0.
    set += binomial(kEdgeCount - 1 - slot, found);
  }
  return kGroupOrders * set + orderRank(order.data(), 4);
}

int groupPlacesOf(const PieceMap& map, int group) {
  return groupPlacesOf(map.edgeSource, group);
}

std::array<bool, kEdgeCount> placeGroup(EdgeSources& edgeSource, int group,
                                        int places) {
  std::array<std::uint8_t, 4> order{};
  orderFromRank(places % kGroupOrders, 4, order.data());
  int set = places / kGroupOrders;
  std::array<bool, kEdgeCount> inGroup{};
  // The largest counted slot first: the colex rank's highest term.
  int k = 4;
  for (int c = kEdgeCount - 1; c >= 0 && k > 0; --c) {
    // Greedy colex decoding: since binomial is 0 for c below k, a term is always found. Set 0
    // takes c = 3, 2, 1, 0, which are slots 8 to 11.
    if (binomial(c, k) <= set) {
      set -= binomial(c, k);
      inGroup[at(kEdgeCount - 1 - c)] = true;
      --k;
    }
  }
  int next = 0;
  for (int slot = 0; slot < kEdgeCount; ++slot) {
    if (inGroup[at(slot)]) {
      edgeSource[at(slot)] =
          static_cast<std::uint8_t>(4 * group + order[at(next++)]);
    }
  }
  return inGroup;
}

void setGroupPlaces(PieceMap& map, int group, int places) {
  const std::array<bool, kEdgeCount> inGroup =
      placeGroup(map.edgeSource, group, places);
  int other = 0;
  for (int slot = 0; slot < kEdgeCount; ++slot) {
    if (inGroup[at(slot)]) continue;
    // Skips the group's own four numbers: for group 0 the other edges are 4 to 11.
    if (other == 4 * group) other += 4;
    map.edgeSource[at(slot)] = static_cast<std::uint8_t>(other++);
  }
}

int cornerOrderOf(const PieceMap& map) {
  return orderRank(map.cornerSource.data(), kCornerCount);
}

void setCornerOrder(PieceMap& map, int order) {
  orderFromRank(order, kCornerCount, map.cornerSource.data());
}

int edgeOrderOf(const PieceMap& map) { return edgeOrderOf(map.edgeSource); }

int edgeOrderOf(const EdgeSources& edgeSource) {
  return orderRank(edgeSource.data(), 8);
}

void setEdgeOrder(PieceMap& map, int order) {
  orderFromRank(order, 8, map.edgeSource.data());
}

}  // namespace vestrel::solve
