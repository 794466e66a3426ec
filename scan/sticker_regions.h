#pragma once
// The parts of the working image that may be stickers: regions of nearly
// one colour, bounded by a change of colour (the body's gap around a
// sticker), of a sticker's size and compact, roughly square shape.
//
// Two neighbouring pixels join one region when their colours differ by
// little; a pixel where the colour changes steeply across it (an edge, or
// the blurred gap between two stickers) joins none, so that a sticker does
// not leak into its neighbour through a soft edge. A slow change, such as
// a shadow's gradient or a highlight's soft rim, stays within a region.

#include <array>
#include <vector>

#include "scan/homography.h"
#include "scan/working_image.h"

namespace vestrel::scan {

struct Region {
  Point centre;  // working-image coordinates
  double area = 0;
  // The second central moments of the region's pixels: their spread.
  double xx = 0;
  double xy = 0;
  double yy = 0;
  std::array<float, 3> colour{};  // mean red, green, blue
};

struct RegionLimits {
  double smallestArea = 0;
  double largestArea = 0;
};

// The sticker-like regions of the working image, in no special order.
std::vector<Region> findStickerRegions(const WorkingImage& image,
                                       const RegionLimits& limits);

}  // namespace vestrel::scan
