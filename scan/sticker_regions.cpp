#include "scan/sticker_regions.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace vestrel::scan {
namespace {

// Largest step in any channel between two neighbours of one region.
constexpr int kSameColour = 10;
// Largest difference in any channel between the mean colours of two
// regions that are joined.
constexpr std::uint64_t kSameRegion = 24;
// Regions of fewer pixels join regardless.
constexpr std::uint64_t kSmallRegion = 24;
// Largest change in any channel across a pixel (between its two
// neighbours, left and right or above and below) that is not an edge.
constexpr int kEdge = 24;
// The same over two pixels on either side.
constexpr int kWideEdge = 32;

int channelDistance(const std::uint8_t* a, const std::uint8_t* b) {
  return std::max(
      {std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

// Which pixels are edges; the picture's border counts as one. A pixel is
// an edge when the colour changes steeply across it, between its two
// neighbours on either side, or over two pixels on either side: a soft
// edge (a blurred lens, a JPEG's colours at half resolution) spreads the
// step from a sticker to the body over several pixels, none of whose
// neighbours then differ much.
std::vector<std::uint8_t> edgeMap(const WorkingImage& image) {
  const auto w = static_cast<std::size_t>(image.width);
  const auto h = static_cast<std::size_t>(image.height);
  std::vector<std::uint8_t> edge(w * h, 1);
  const std::size_t row = 3 * w;
  for (std::size_t y = 2; y + 2 < h; ++y) {
    const std::uint8_t* p = image.rgb.data() + y * row + 6;
    for (std::size_t x = 2; x + 2 < w; ++x, p += 3) {
      const bool steep = channelDistance(p - 3, p + 3) > kEdge ||
                         channelDistance(p - row, p + row) > kEdge ||
                         channelDistance(p - 6, p + 6) > kWideEdge ||
                         channelDistance(p - 2 * row, p + 2 * row) > kWideEdge;
      edge[y * w + x] = steep ? 1 : 0;
    }
  }
  return edge;
}

// Pixels joined into regions, each region knowing its colour's sum so
// that two regions of clearly different colours are never joined, however
// softly one runs into the other at some point of their border.
class Regions {
 public:
  explicit Regions(const WorkingImage& image)
      : parent_(image.rgb.size() / 3),
        sums_(image.rgb.begin(), image.rgb.end()),
        counts_(parent_.size(), 1) {
    for (std::size_t i = 0; i < parent_.size(); ++i) {
      parent_[i] = static_cast<std::uint32_t>(i);
    }
  }

  std::uint32_t find(std::uint32_t i) {
    while (parent_[i] != i) {
      parent_[i] = parent_[parent_[i]];
      i = parent_[i];
    }
    return i;
  }

  // Joins the regions of pixels a and b, when either is small (a few
  // pixels of a soft edge, which may join either side) or their mean
  // colours differ by at most kSameRegion in every channel.
  void join(std::size_t a, std::size_t b) {
    std::uint32_t ra = find(static_cast<std::uint32_t>(a));
    std::uint32_t rb = find(static_cast<std::uint32_t>(b));
    if (ra == rb) return;
    const std::uint64_t ca = counts_[ra];
    const std::uint64_t cb = counts_[rb];
    for (std::size_t c = 0; c < 3 && std::min(ca, cb) >= kSmallRegion; ++c) {
      // |sa / ca - sb / cb| > limit, in whole numbers.
      const auto left = static_cast<std::int64_t>(sums_[3 * ra + c] * cb);
      const auto right = static_cast<std::int64_t>(sums_[3 * rb + c] * ca);
      const auto limit = static_cast<std::int64_t>(kSameRegion * ca * cb);
      if (left - right > limit || right - left > limit) return;
    }
    if (rb < ra) std::swap(ra, rb);
    parent_[rb] = ra;
    counts_[ra] += counts_[rb];
    for (std::size_t c = 0; c < 3; ++c) sums_[3 * ra + c] += sums_[3 * rb + c];
  }

 private:
  std::vector<std::uint32_t> parent_;
  // A region's sums fit 32 bits: a working image has at most 8000 x 360
  // pixels, each channel at most 255.
  std::vector<std::uint32_t> sums_;
  std::vector<std::uint32_t> counts_;
};

// Sums over one region's pixels, in whole numbers: the pixels' columns
// and rows, their squares and products, and their colours.
struct Sums {
  std::int64_t count = 0;
  std::int64_t x = 0;
  std::int64_t y = 0;
  std::int64_t xx = 0;
  std::int64_t xy = 0;
  std::int64_t yy = 0;
  std::array<std::int64_t, 3> colour{};
  int minX = std::numeric_limits<int>::max();
  int maxX = 0;
  int minY = std::numeric_limits<int>::max();
  int maxY = 0;

  void add(int px, int py, const std::uint8_t* rgb) {
    const std::int64_t cx = px;
    const std::int64_t cy = py;
    ++count;
    x += cx;
    y += cy;
    xx += cx * cx;
    xy += cx * cy;
    yy += cy * cy;
    colour[0] += rgb[0];
    colour[1] += rgb[1];
    colour[2] += rgb[2];
    minX = std::min(minX, px);
    maxX = std::max(maxX, px);
    minY = std::min(minY, py);
    maxY = std::max(maxY, py);
  }
};

// The region, when its sums describe something shaped like a sticker:
// compact (not long and thin) and filled (no holes, no deep notches), as a
// square, a rounded square or a square seen at a slant is; a circle passes
// too, and the grid's fit leaves it out.
std::optional<Region> stickerLike(const Sums& s, const WorkingImage& image,
                                  const RegionLimits& limits) {
  const auto pixels = static_cast<double>(s.count);
  if (pixels < limits.smallestArea || pixels > limits.largestArea) {
    return std::nullopt;
  }
  // A region cut by the picture's border is no whole sticker.
  if (s.minX <= 2 || s.minY <= 2 || s.maxX >= image.width - 3 ||
      s.maxY >= image.height - 3) {
    return std::nullopt;
  }
  Region region;
  const auto n = static_cast<double>(s.count);
  const double mx = static_cast<double>(s.x) / n;
  const double my = static_cast<double>(s.y) / n;
  region.area = n;
  // The middle of pixel (c, r) is at (c + 0.5, r + 0.5).
  region.centre = {mx + 0.5, my + 0.5};
  region.xx = static_cast<double>(s.xx) / n - mx * mx;
  region.xy = static_cast<double>(s.xy) / n - mx * my;
  region.yy = static_cast<double>(s.yy) / n - my * my;
  const double det = region.xx * region.yy - region.xy * region.xy;
  const double trace = region.xx + region.yy;
  if (det <= 0) return std::nullopt;
  // A filled rectangle's area is 12 sqrt(det); a disc's 0.96 times that.
  const double fill = n / (12 * std::sqrt(det));
  if (fill < 0.75 || fill > 1.15) return std::nullopt;
  // The spread's two axes: long over short at most 2.2.
  const double root = std::sqrt(std::max(0.0, trace * trace / 4 - det));
  const double longer = trace / 2 + root;
  const double shorter = trace / 2 - root;
  if (shorter <= 0 || longer / shorter > 2.2 * 2.2) return std::nullopt;
  for (std::size_t c = 0; c < 3; ++c) {
    region.colour[c] = static_cast<float>(static_cast<double>(s.colour[c]) / n);
  }
  return region;
}

}  // namespace

std::vector<Region> findStickerRegions(const WorkingImage& image,
                                       const RegionLimits& limits) {
  const auto w = static_cast<std::size_t>(image.width);
  const auto h = static_cast<std::size_t>(image.height);
  const std::vector<std::uint8_t> edge = edgeMap(image);
  Regions sets(image);
  for (std::size_t y = 1; y + 1 < h; ++y) {
    for (std::size_t x = 1; x + 1 < w; ++x) {
      const std::size_t i = y * w + x;
      if (edge[i] != 0) continue;
      const std::uint8_t* p = image.rgb.data() + 3 * i;
      if (edge[i - 1] == 0 && channelDistance(p, p - 3) <= kSameColour) {
        sets.join(i, i - 1);
      }
      if (edge[i - w] == 0 && channelDistance(p, p - 3 * w) <= kSameColour) {
        sets.join(i, i - w);
      }
    }
  }
  std::vector<std::int32_t> slot(w * h, -1);
  std::vector<Sums> sums;
  for (std::size_t y = 1; y + 1 < h; ++y) {
    for (std::size_t x = 1; x + 1 < w; ++x) {
      const std::size_t i = y * w + x;
      if (edge[i] != 0) continue;
      const std::uint32_t root = sets.find(static_cast<std::uint32_t>(i));
      if (slot[root] < 0) {
        slot[root] = static_cast<std::int32_t>(sums.size());
        sums.emplace_back();
      }
      sums[static_cast<std::size_t>(slot[root])].add(
          static_cast<int>(x), static_cast<int>(y), image.rgb.data() + 3 * i);
    }
  }
  std::vector<Region> regions;
  for (const Sums& s : sums) {
    if (auto region = stickerLike(s, image, limits)) regions.push_back(*region);
  }
  return regions;
}

}  // namespace vestrel::scan
