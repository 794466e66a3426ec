#include "check_cubes.h"

#include <algorithm>
#include <numeric>

namespace vestrel::check::testing {

CubeState recordOf(const Stickers& stickers) {
  CubeState record;
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    setSticker(record, s, static_cast<ColourCode>(stickers[s]));
  }
  return record;
}

Stickers solvedWith(const Scheme& scheme) {
  Stickers stickers{};
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    stickers[s] = scheme[s / kStickersPerFace];
  }
  return stickers;
}

Scheme randomScheme(std::mt19937& rng) {
  Scheme scheme{};
  std::iota(scheme.begin(), scheme.end(), kFirstColour);
  std::shuffle(scheme.begin(), scheme.end(), rng);
  return scheme;
}

std::vector<int> randomMoves(std::mt19937& rng, int count) {
  std::uniform_int_distribution<int> move(0, 8);
  std::vector<int> moves;
  for (int i = 0; i < count; ++i) moves.push_back(move(rng));
  return moves;
}

Stickers randomRealCube(std::mt19937& rng) {
  const int count = std::uniform_int_distribution<int>(20, 60)(rng);
  return model::afterMoves(solvedWith(randomScheme(rng)),
                           randomMoves(rng, count));
}

Stickers relabelled(const Stickers& stickers, const Scheme& relabel) {
  Stickers result{};
  for (StickerIndex s = 0; s < kStickerCount; ++s)
    result[s] = relabel[stickers[s] - 1];
  return result;
}

}  // namespace vestrel::check::testing
