#pragma once
// The small copy of a picture that the face finder looks at: each of its
// pixels the mean of the block of original pixels it covers, so that a
// photo of any size is searched at about one size, and sensor noise is
// averaged away on the way down, then softened a little more (a 3 x 3
// blur). Alpha is left out. A dark picture is
// brightened (every channel by one factor, up to 4 times, so that its
// brightest pixels but a few reach about 230), so that the steps between a
// sticker and the body are as large in a dim room as in daylight.

#include <cstdint>
#include <vector>

#include "scan/homography.h"
#include "scan/image.h"

namespace vestrel::scan {

struct WorkingImage {
  int width = 0;
  int height = 0;
  // Original pixels per working pixel, along each side (1 when the picture
  // was not made smaller).
  double scaleX = 1;
  double scaleY = 1;
  std::vector<std::uint8_t> rgb;  // 3 bytes a pixel, rows from the top
  // The factor the copy was brightened by (1 for a picture bright enough).
  double brightening = 1;

  const std::uint8_t* at(int x, int y) const {
    return rgb.data() +
           3 * (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                static_cast<std::size_t>(x));
  }
};

// The copy whose shorter side is shortSide pixels (at least 64), or the
// picture's own size when that is smaller. The view must be usable (isUsable).
WorkingImage makeWorkingImage(const ImageView& image, int shortSide);

}  // namespace vestrel::scan
