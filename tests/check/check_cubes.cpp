/*
 * Recolours a cube's stickers through a scheme: the colour c on every sticker becomes relabel[c -
 * 1], so colours count from 1.
 */
#include "check_cubes.h"

namespace vestrel::check::testing {

Stickers relabelled(const Stickers& stickers, const cubes::Scheme& relabel) {
  Stickers result{};
  for (StickerIndex s = 0; s < kStickerCount; ++s)
    result[s] = relabel[stickers[s] - 1];
  return result;
}

}  // namespace vestrel::check::testing
