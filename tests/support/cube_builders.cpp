#include "support/cube_builders.h"

namespace vestrel::cubes {

CubeState recordOf(const model::Stickers& stickers) {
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

CubeState solvedRecord(const std::array<ColourCode, kFaceCount>& faceCodes) {
  model::Stickers stickers{};
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    stickers[s] = faceCodes[s / kStickersPerFace];
  }
  return recordOf(stickers);
}

CubeState solvedRecord() { return solvedRecord({1, 2, 3, 4, 5, 6}); }

model::Stickers solvedStickers() { return stickersOf(solvedRecord()); }

CubeState uniformRecord(ColourCode code) {
  return solvedRecord({code, code, code, code, code, code});
}

CubeState randomRecord(std::mt19937& rng) {
  std::uniform_int_distribution<int> code(kFirstColour, kLastColour);
  model::Stickers stickers{};
  for (int& sticker : stickers) sticker = code(rng);
  return recordOf(stickers);
}

CubeState solvedAfter(const std::vector<int>& moves) {
  return recordOf(model::afterMoves(solvedStickers(), moves));
}

}  // namespace vestrel::cubes
