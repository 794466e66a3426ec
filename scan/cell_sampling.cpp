/*
 * Gives one grid cell a colour: sampleCell maps a points-by-points set of spots in the cell
 * through the homography into the picture and reads the pixels there. robustColour then averages
 * the half of the samples nearest the per-channel median and reports how far the farthest of them
 * lies from it.
 */
#include "scan/cell_sampling.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace vestrel::scan {
namespace {

float channel(const Rgb& c, int i) { return i == 0 ? c.r : i == 1 ? c.g : c.b; }

// For an even count this takes the upper middle value: four values give index 2.
float medianOf(std::vector<float>& values) {
  const auto middle =
      values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// Takes the largest single-channel difference, so one channel far off counts in full.
float distance(const Rgb& a, const Rgb& b) {
  return std::max(
      {std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

int clampTo(double v, int size) {
  // NaN fails every comparison, so this test sends it to 0 instead of casting it.
  if (!(v >= 0)) return 0;  // also NaN
  if (v >= size) return size - 1;
  return static_cast<int>(v);
}

}  // namespace

CellSample robustColour(std::span<Rgb> colours) {
  // Returning here keeps colours[half - 1] below from reading an empty span.
  if (colours.empty()) return {};
  std::vector<float> values(colours.size());
  std::array<float, 3> median{};
  for (int c = 0; c < 3; ++c) {
    for (std::size_t i = 0; i < colours.size(); ++i)
      values[i] = channel(colours[i], c);
    median[static_cast<std::size_t>(c)] = medianOf(values);
  }
  const Rgb centre{median[0], median[1], median[2]};
  // Sorts the caller's span in place, nearest to the median first.
  std::sort(colours.begin(), colours.end(), [&](const Rgb& a, const Rgb& b) {
    return distance(a, centre) < distance(b, centre);
  });
  // Rounds up: 9 samples keep the nearest 5.
  const std::size_t half = std::max<std::size_t>(1, (colours.size() + 1) / 2);
  double r = 0;
  double g = 0;
  double b = 0;
  for (std::size_t i = 0; i < half; ++i) {
    r += colours[i].r;
    g += colours[i].g;
    b += colours[i].b;
  }
  const auto n = static_cast<double>(half);
  const Rgb mean{static_cast<float>(r / n), static_cast<float>(g / n),
                 static_cast<float>(b / n)};
  // The spread is the distance of the last sample kept.
  return {mean, distance(colours[half - 1], centre)};
}

CellSample sampleCell(const ImageView& image, const Homography& toPicture,
                      Point low, Point high, int points) {
  std::vector<Rgb> colours;
  colours.reserve(static_cast<std::size_t>(points * points));
  for (int j = 0; j < points; ++j) {
    for (int i = 0; i < points; ++i) {
      // The (i + 0.5) / points term puts each spot mid-way in its part: points = 3 gives 1/6, 1/2
      // and 5/6 of the way from low to high.
      const Point grid{low.x + (high.x - low.x) * (i + 0.5) / points,
                       low.y + (high.y - low.y) * (j + 0.5) / points};
      const Point at = toPicture.apply(grid);
      const std::uint8_t* pixel =
          image.at(clampTo(at.x, image.width), clampTo(at.y, image.height));
      colours.push_back({static_cast<float>(pixel[0]),
                         static_cast<float>(pixel[1]),
                         static_cast<float>(pixel[2])});
    }
  }
  return robustColour(colours);
}

}  // namespace vestrel::scan
