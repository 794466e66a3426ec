#pragma once
// A picture as the photo reader takes it: 8-bit red, green and blue (and
// perhaps alpha) per pixel, rows from the top, pixels from the left, with
// nothing between rows. An Image owns its pixels; an ImageView looks at
// pixels someone else owns, such as the RGBA of a page's canvas.
//
// decodeImage reads a PNG or JPEG file held in memory. It refuses, each
// with a sentence of its own, what it cannot or will not read: an empty
// file, a file of more than kMaxImageFileBytes, a file that is neither PNG
// nor JPEG, a damaged header, a picture larger than kMaxImageLongSide by
// kMaxImageShortSide (told from the header, before any pixel is decoded,
// so that a small file that claims a huge picture costs nothing), a file
// that ends before its picture does, and picture data that cannot be
// decoded.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vestrel::scan {

// The largest picture vestrel reads, either way round: a 48-megapixel
// camera's photo. Larger ones are refused before decoding; their pixels
// alone would take 144 MB or more.
inline constexpr int kMaxImageLongSide = 8000;
inline constexpr int kMaxImageShortSide = 6000;
// The largest image file vestrel reads: well above what a camera writes
// for the largest picture it reads.
inline constexpr std::size_t kMaxImageFileBytes = std::size_t{64} << 20;

// Whether a picture of width by height pixels is within the limits above.
bool withinImageLimits(long long width, long long height);

struct ImageView {
  const std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int channels = 0;  // 3: red, green, blue; 4: red, green, blue, alpha

  // The first byte (red) of the pixel in column x, row y.
  const std::uint8_t* at(int x, int y) const {
    return pixels +
           (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
            static_cast<std::size_t>(x)) *
               static_cast<std::size_t>(channels);
  }
};

// Whether the view can be read: pixels given, 3 or 4 channels, and a size
// from 1 by 1 to the limits above.
bool isUsable(const ImageView& view);

struct Image {
  int width = 0;
  int height = 0;
  int channels = 0;
  std::vector<std::uint8_t> pixels;

  ImageView view() const { return {pixels.data(), width, height, channels}; }
};

// A decoded picture (RGB, 3 channels), or the sentence that says why there
// is none.
struct DecodedImage {
  std::optional<Image> image;
  std::string problem;
};

DecodedImage decodeImage(std::span<const std::uint8_t> bytes);

// What decodeImage would refuse the file for before decoding a pixel (its
// size, a signature that is not PNG's or JPEG's, a header or data cut short
// or damaged, a picture larger than the limits), as its sentence; empty when
// the file may be decoded. The page asks it before the browser decodes a
// photo, so that a small file claiming a huge picture never reaches a
// decoder.
std::string imageFileProblem(std::span<const std::uint8_t> bytes);

}  // namespace vestrel::scan
