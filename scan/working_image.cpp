#include "scan/working_image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace vestrel::scan {
namespace {

// Where each of m working columns (or rows) starts among the picture's n,
// and, last, n: working column k covers the picture's from starts[k]
// up to starts[k + 1], the same number give or take one.
std::vector<std::size_t> startsOf(int n, int m) {
  std::vector<std::size_t> starts(static_cast<std::size_t>(m) + 1);
  for (int k = 0; k <= m; ++k) {
    const long long n64 = n;
    starts[static_cast<std::size_t>(k)] =
        static_cast<std::size_t>((k * n64 + m - 1) / m);
  }
  return starts;
}

// The factor that brings the 99th percentile of the pixels' largest
// channel to 230, from 1 to 4.
double brightening(const std::vector<std::uint8_t>& rgb) {
  std::array<std::size_t, 256> counts{};
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
    ++counts[std::max({rgb[i], rgb[i + 1], rgb[i + 2]})];
  }
  const std::size_t pixels = rgb.size() / 3;
  std::size_t above = 0;
  int level = 255;
  for (; level > 0; --level) {
    above += counts[static_cast<std::size_t>(level)];
    if (above * 100 >= pixels) break;
  }
  return std::clamp(230.0 / std::max(level, 1), 1.0, 4.0);
}

void brighten(std::vector<std::uint8_t>& rgb, double factor) {
  if (factor == 1) return;
  std::array<std::uint8_t, 256> table{};
  for (std::size_t v = 0; v < table.size(); ++v) {
    table[v] = static_cast<std::uint8_t>(
        std::min(255L, std::lround(static_cast<double>(v) * factor)));
  }
  for (std::uint8_t& byte : rgb) byte = table[byte];
}

// Each pixel the 1-2-1 weighted mean of its 3 x 3 neighbourhood (the
// border's pixels of their neighbours within): sensor noise and a JPEG's
// blocks drop to some 40 %, while a step between a sticker and the body
// stays a step, one pixel softer.
void soften(std::vector<std::uint8_t>& rgb, std::size_t width,
            std::size_t height) {
  std::vector<std::uint16_t> across(rgb.size());
  const std::size_t row = 3 * width;
  for (std::size_t y = 0; y < height; ++y) {
    const std::uint8_t* in = rgb.data() + y * row;
    std::uint16_t* out = across.data() + y * row;
    for (std::size_t x = 0; x < width; ++x) {
      const std::size_t left = x > 0 ? x - 1 : x;
      const std::size_t right = x + 1 < width ? x + 1 : x;
      for (std::size_t c = 0; c < 3; ++c) {
        out[3 * x + c] = static_cast<std::uint16_t>(
            in[3 * left + c] + 2 * in[3 * x + c] + in[3 * right + c]);
      }
    }
  }
  for (std::size_t y = 0; y < height; ++y) {
    const std::uint16_t* up = across.data() + (y > 0 ? y - 1 : y) * row;
    const std::uint16_t* mid = across.data() + y * row;
    const std::uint16_t* down =
        across.data() + (y + 1 < height ? y + 1 : y) * row;
    std::uint8_t* out = rgb.data() + y * row;
    for (std::size_t i = 0; i < row; ++i) {
      out[i] =
          static_cast<std::uint8_t>((up[i] + 2 * mid[i] + down[i] + 8) / 16);
    }
  }
}

}  // namespace

WorkingImage makeWorkingImage(const ImageView& image, int shortSide) {
  // A block then holds at most 94 x 94 pixels: its sums fit 32 bits.
  shortSide = std::max(shortSide, 64);
  const int shorter = std::min(image.width, image.height);
  WorkingImage work;
  if (shorter <= shortSide) {
    work.width = image.width;
    work.height = image.height;
  } else {
    const double factor = static_cast<double>(shortSide) / shorter;
    work.width =
        std::max(1, static_cast<int>(std::lround(image.width * factor)));
    work.height =
        std::max(1, static_cast<int>(std::lround(image.height * factor)));
  }
  work.scaleX = static_cast<double>(image.width) / work.width;
  work.scaleY = static_cast<double>(image.height) / work.height;
  const auto w = static_cast<std::size_t>(work.width);
  work.rgb.assign(w * static_cast<std::size_t>(work.height) * 3, 0);

  const std::vector<std::size_t> columns = startsOf(image.width, work.width);
  const std::vector<std::size_t> rows = startsOf(image.height, work.height);
  std::vector<std::uint32_t> sums(w * 3);
  const auto channels = static_cast<std::size_t>(image.channels);
  for (std::size_t row = 0; row + 1 < rows.size(); ++row) {
    std::fill(sums.begin(), sums.end(), 0);
    for (std::size_t y = rows[row]; y < rows[row + 1]; ++y) {
      const std::uint8_t* pixel = image.at(0, static_cast<int>(y));
      std::uint32_t* sum = sums.data();
      for (std::size_t column = 0; column < w; ++column, sum += 3) {
        std::uint32_t r = 0;
        std::uint32_t g = 0;
        std::uint32_t b = 0;
        for (std::size_t x = columns[column]; x < columns[column + 1];
             ++x, pixel += channels) {
          r += pixel[0];
          g += pixel[1];
          b += pixel[2];
        }
        sum[0] += r;
        sum[1] += g;
        sum[2] += b;
      }
    }
    std::uint8_t* out = work.rgb.data() + row * w * 3;
    const auto rowCount = static_cast<std::uint32_t>(rows[row + 1] - rows[row]);
    for (std::size_t column = 0; column < w; ++column) {
      const std::uint32_t count =
          rowCount *
          static_cast<std::uint32_t>(columns[column + 1] - columns[column]);
      for (std::size_t c = 0; c < 3; ++c) {
        out[3 * column + c] = static_cast<std::uint8_t>(
            (sums[3 * column + c] + count / 2) / count);
      }
    }
  }
  soften(work.rgb, w, static_cast<std::size_t>(work.height));
  work.brightening = brightening(work.rgb);
  brighten(work.rgb, work.brightening);
  return work;
}

}  // namespace vestrel::scan
