/*
 * Builds random solvable cube positions and paints them in a colour scheme. randomArrangement
 * shuffles the corner and edge homes, evens the two parities with one edge exchange, and draws
 * turns through randomTurns. stickersOf sets each centre from the scheme, then place paints every
 * corner and edge from its home slot's faces, rotated by its turn.
 */
#include "support/random_positions.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

#include "cube/pieces.h"

namespace vestrel::positions {
namespace {

// Counts the pairs that are out of order and returns 0 for an even order and 1 for an odd one: {1,
// 0, 2} has one inversion, so parity 1.
template <std::size_t N>
int parity(const std::array<int, N>& order) {
  int inversions = 0;
  for (std::size_t i = 0; i < N; ++i) {
    for (std::size_t j = i + 1; j < N; ++j) {
      if (order[j] < order[i]) ++inversions;
    }
  }
  return inversions % 2;
}

// The first N - 1 turns are uniform and the last makes the total a multiple of limit. For example,
// with limit 3 and the first turns summing to 7, the last is (3 - 1) % 3 = 2, for a total of 9.
// The outer % turns a total that is already a multiple into 0, not limit.
template <std::size_t N>
void randomTurns(std::mt19937& rng, int limit, std::array<int, N>& turns) {
  std::uniform_int_distribution<int> turn(0, limit - 1);
  int sum = 0;
  for (std::size_t i = 0; i + 1 < N; ++i) {
    turns[i] = turn(rng);
    sum += turns[i];
  }
  turns[N - 1] = (limit - sum % limit) % limit;
}

template <std::size_t N, std::size_t Count>
void place(const std::array<std::array<StickerIndex, N>, Count>& slots,
           const std::array<int, Count>& homes,
           const std::array<int, Count>& turns, const cubes::Scheme& scheme,
           model::Stickers& stickers) {
  for (std::size_t slot = 0; slot < Count; ++slot) {
    const auto& home = slots[static_cast<std::size_t>(homes[slot])];
    for (std::size_t k = 0; k < N; ++k) {
      // Home sticker k's face colour lands on slot sticker k + turn, wrapping at N: a corner with
      // turn 1 shows home sticker 2's colour on slot sticker 0.
      const std::size_t shown = (k + static_cast<std::size_t>(turns[slot])) % N;
      stickers[slots[slot][shown]] =
          scheme[static_cast<std::size_t>(faceOfSticker(home[k]))];
    }
  }
}

}  // namespace

PieceArrangement randomArrangement(std::mt19937& rng) {
  PieceArrangement a;
  std::iota(a.cornerHome.begin(), a.cornerHome.end(), 0);
  std::iota(a.edgeHome.begin(), a.edgeHome.end(), 0);
  std::shuffle(a.cornerHome.begin(), a.cornerHome.end(), rng);
  std::shuffle(a.edgeHome.begin(), a.edgeHome.end(), rng);
  // Exchanging two edges makes the parities equal and, the shuffles being
  // uniform, leaves every order of the right parity as likely.
  if (parity(a.cornerHome) != parity(a.edgeHome)) {
    std::swap(a.edgeHome[0], a.edgeHome[1]);
  }
  randomTurns(rng, 3, a.cornerTurn);
  randomTurns(rng, 2, a.edgeFlip);
  return a;
}

model::Stickers stickersOf(const PieceArrangement& arrangement,
                           const cubes::Scheme& scheme) {
  model::Stickers stickers{};
  for (FaceIndex face = 0; face < kFaceCount; ++face) {
    stickers[centreOf(face)] = scheme[static_cast<std::size_t>(face)];
  }
  place(kCornerSlots, arrangement.cornerHome, arrangement.cornerTurn, scheme,
        stickers);
  place(kEdgeSlots, arrangement.edgeHome, arrangement.edgeFlip, scheme,
        stickers);
  return stickers;
}

}  // namespace vestrel::positions
