/*
 * Builds the positions and sticker arrays that tests reuse, working on plain 54-entry sticker
 * arrays first and packing them into a CubeState through setSticker only at the end. stickersOf
 * reads a record back the same way. Solved arrays come from a scheme, and turned cubes come from
 * the cube model's moves. Every random builder draws only from the generator it is given, so one
 * seed gives one sequence of cubes.
 */
#include "support/cube_builders.h"

#include <algorithm>
#include <numeric>

#include "cube/move_code.h"

namespace vestrel::cubes {

Scheme randomScheme(std::mt19937& rng) {
  Scheme scheme{};
  // Fills in consecutive codes from kFirstColour, one per face, so that the shuffle permutes the
  // six colours rather than picking them.
  std::iota(scheme.begin(), scheme.end(), kFirstColour);
  std::shuffle(scheme.begin(), scheme.end(), rng);
  return scheme;
}

CubeState positionFromStickers(const model::Stickers& stickers) {
  CubeState record;
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    setSticker(record, s, static_cast<ColourCode>(stickers[s]));
  }
  return record;
}

model::Stickers stickersOf(const CubeState& record) {
  model::Stickers stickers{};
  for (StickerIndex s = 0; s < kStickerCount; ++s)
    stickers[s] = stickerAt(record, s);
  return stickers;
}

model::Stickers solvedStickers(const Scheme& scheme) {
  model::Stickers stickers{};
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    // Sticker s lies on face s / kStickersPerFace, so stickers 0..8 take scheme[0] and stickers
    // 9..17 take scheme[1].
    stickers[s] = scheme[s / kStickersPerFace];
  }
  return stickers;
}

CubeState solvedPosition(const Scheme& scheme) {
  return positionFromStickers(solvedStickers(scheme));
}

CubeState uniformPosition(ColourCode code) {
  // A scheme of six equal codes turns every face, and so every sticker, into that one code.
  return solvedPosition({code, code, code, code, code, code});
}

CubeState randomPosition(std::mt19937& rng) {
  std::uniform_int_distribution<int> code(kFirstColour, kLastColour);
  model::Stickers stickers{};
  // Each code is drawn on its own, so the record need not be a reachable cube or hold nine of each
  // colour.
  for (int& sticker : stickers) sticker = code(rng);
  return positionFromStickers(stickers);
}

CubeState solvedAfter(const std::vector<int>& moves) {
  // Uses the default face-order scheme.
  return positionFromStickers(model::afterMoves(solvedStickers(), moves));
}

std::vector<int> randomMoves(std::mt19937& rng, int count) {
  std::uniform_int_distribution<int> move(0, kLastMove);
  std::vector<int> moves;
  for (int i = 0; i < count; ++i) moves.push_back(move(rng));
  return moves;
}

model::Stickers randomRealCube(std::mt19937& rng) {
  const model::Stickers solved = solvedStickers(randomScheme(rng));
  // The count is 20 to 60 inclusive, drawn after the scheme from the same generator.
  const int count = std::uniform_int_distribution<int>(20, 60)(rng);
  return model::afterMoves(solved, randomMoves(rng, count));
}

model::Stickers relabelled(const model::Stickers& stickers,
                           const Scheme& relabel) {
  model::Stickers result{};
  for (StickerIndex s = 0; s < kStickerCount; ++s)
    result[s] = relabel[stickers[s] - 1];
  return result;
}

}  // namespace vestrel::cubes
