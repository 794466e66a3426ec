/*
 * Puts single faults into a sticker array using the model's pieces. twoOf picks two distinct
 * pieces, referenceOf finds the sticker a piece's turn is measured from, and turnCorner, flipEdge
 * and swapPieces rewrite the cube's colours in place.
 */
#include "support/piece_faults.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace vestrel::faults {

std::pair<model::Piece, model::Piece> twoOf(
    std::mt19937& rng, const std::vector<model::Piece>& list) {
  // Shuffling the indices gives two distinct positions, so the list must hold at least two pieces.
  std::vector<std::size_t> order(list.size());
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin(), order.end(), rng);
  return {list[order[0]], list[order[1]]};
}

std::size_t referenceOf(const model::Piece& piece) {
  for (std::size_t i = 0; i < piece.stickers.size(); ++i) {
    if (model::placeOf(piece.stickers[i]).normal.y != 0) return i;
  }
  for (std::size_t i = 0; i < piece.stickers.size(); ++i) {
    if (model::placeOf(piece.stickers[i]).normal.z != 0) return i;
  }
  throw std::logic_error("piece facing only left and right");
}

void turnCorner(model::Stickers& cube, const model::Piece& corner, int thirds) {
  const auto& s = corner.stickers;
  const model::Stickers before = cube;
  for (std::size_t i = 0; i < 3; ++i) {
    // Reads from the copy so that no colour is overwritten before it moves; with thirds 1, sticker
    // 0's colour lands on sticker 1, 1's on 2 and 2's on 0.
    cube[s[(i + static_cast<std::size_t>(thirds)) % 3]] = before[s[i]];
  }
}

void flipEdge(model::Stickers& cube, const model::Piece& edge) {
  std::swap(cube[edge.stickers[0]], cube[edge.stickers[1]]);
}

void swapPieces(model::Stickers& cube, const model::Piece& a,
                const model::Piece& b) {
  const model::Stickers before = cube;
  const std::size_t n = a.stickers.size();
  const std::size_t ra = referenceOf(a), rb = referenceOf(b);
  for (std::size_t k = 0; k < n; ++k) {
    // Both walks start at the reference stickers, so each reference colour lands on the other
    // piece's reference sticker.
    cube[b.stickers[(rb + k) % n]] = before[a.stickers[(ra + k) % n]];
    cube[a.stickers[(ra + k) % n]] = before[b.stickers[(rb + k) % n]];
  }
}

}  // namespace vestrel::faults
