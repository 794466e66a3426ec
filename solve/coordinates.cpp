#include "solve/coordinates.h"

#include <array>
#include <cstddef>

namespace vestrel::solve {
namespace {

constexpr int binomial(int n, int k) {
  if (k < 0 || k > n) return 0;
  int result = 1;
  for (int i = 0; i < k; ++i) result = result * (n - i) / (i + 1);
  return result;
}

constexpr std::array<int, 9> kFactorials = {1,   1,   2,    6,    24,
                                            120, 720, 5040, 40320};

constexpr std::size_t index(int i) { return static_cast<std::size_t>(i); }

}  // namespace

int orderRank(const std::uint8_t* values, int n) {
  int rank = 0;
  for (int i = 0; i < n; ++i) {
    int smallerAfter = 0;
    for (int j = i + 1; j < n; ++j) {
      if (values[j] < values[i]) ++smallerAfter;
    }
    rank += smallerAfter * kFactorials[index(n - 1 - i)];
  }
  return rank;
}

void orderFromRank(int rank, int n, std::uint8_t* values) {
  std::array<bool, 12> used{};
  for (int i = 0; i < n; ++i) {
    const int f = kFactorials[index(n - 1 - i)];
    int smaller = rank / f;
    rank %= f;
    int v = 0;
    while (used[index(v)] || smaller > 0) {
      if (!used[index(v)]) --smaller;
      ++v;
    }
    used[index(v)] = true;
    values[i] = static_cast<std::uint8_t>(v);
  }
}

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
    map.cornerTurn[index(i)] = static_cast<std::uint8_t>(twist % 3);
    sum += twist % 3;
    twist /= 3;
  }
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
    map.edgeFlip[index(i)] = static_cast<std::uint8_t>(flip % 2);
    sum += flip % 2;
    flip /= 2;
  }
  map.edgeFlip[kEdgeCount - 1] = static_cast<std::uint8_t>(sum % 2);
}

// Slots are counted from the last, so that the middle layer's four slots,
// the last four, make set 0.
int groupPlacesOf(const PieceMap& map, int group) {
  int set = 0;
  int found = 0;
  std::array<std::uint8_t, 4> order{};
  for (int slot = kEdgeCount - 1; slot >= 0; --slot) {
    const int piece = map.edgeSource[index(slot)] - 4 * group;
    if (piece < 0 || piece >= 4) continue;
    order[index(3 - found)] = static_cast<std::uint8_t>(piece);
    ++found;
    set += binomial(kEdgeCount - 1 - slot, found);
  }
  return kGroupOrders * set + orderRank(order.data(), 4);
}

void setGroupPlaces(PieceMap& map, int group, int places) {
  std::array<std::uint8_t, 4> order{};
  orderFromRank(places % kGroupOrders, 4, order.data());
  int set = places / kGroupOrders;
  std::array<bool, kEdgeCount> inGroup{};
  // The largest counted slot first: the colex rank's highest term.
  int k = 4;
  for (int c = kEdgeCount - 1; c >= 0 && k > 0; --c) {
    if (binomial(c, k) <= set) {
      set -= binomial(c, k);
      inGroup[index(kEdgeCount - 1 - c)] = true;
      --k;
    }
  }
  int next = 0;
  int other = 0;
  for (int slot = 0; slot < kEdgeCount; ++slot) {
    if (inGroup[index(slot)]) {
      map.edgeSource[index(slot)] =
          static_cast<std::uint8_t>(4 * group + order[index(next++)]);
    } else {
      if (other == 4 * group) other += 4;
      map.edgeSource[index(slot)] = static_cast<std::uint8_t>(other++);
    }
  }
}

int cornerOrderOf(const PieceMap& map) {
  return orderRank(map.cornerSource.data(), kCornerCount);
}

void setCornerOrder(PieceMap& map, int order) {
  orderFromRank(order, kCornerCount, map.cornerSource.data());
}

int edgeOrderOf(const PieceMap& map) {
  return orderRank(map.edgeSource.data(), 8);
}

void setEdgeOrder(PieceMap& map, int order) {
  orderFromRank(order, 8, map.edgeSource.data());
}

}  // namespace vestrel::solve
