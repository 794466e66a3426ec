#pragma once
// The outline of a PNG or JPEG file, read without decoding any pixel: which
// format, the picture's size from its header, and whether the file holds
// everything up to its end mark (PNG's IEND chunk, JPEG's EOI marker) or
// ends before it, and whether the tables and headers the decoder relies on
// are what the format allows. decodeImage uses it to refuse a file by its
// size before decoding, to tell a file cut short from one that is damaged,
// which the decoder itself does not tell apart, and to keep from the
// decoder what it would misread.

#include <cstdint>
#include <span>
#include <vector>

namespace vestrel::scan {

enum class ImageFormat { kPng, kJpeg };

enum class LayoutState {
  kNotAnImage,     // no whole PNG or JPEG signature
  kEndsInHeader,   // the file ends before the picture's size is read
  kDamagedHeader,  // the header is not what the format allows
  kEndsInData,     // the size is read; the file ends before its end mark
  kDamagedData,    // the size is read; what follows breaks the format
  kUnsupported,    // the size is read; a kind of the format not read
  kComplete,       // the size is read and the end mark is there
};

struct ImageLayout {
  ImageFormat format = ImageFormat::kPng;
  LayoutState state = LayoutState::kNotAnImage;
  // From the header, when the state is kEndsInData or later.
  std::int64_t width = 0;
  std::int64_t height = 0;
  // A PNG with an IDAT chunk of no data, which the format allows and the
  // decoder mishandles when it comes first (withoutEmptyData).
  bool emptyData = false;
};

ImageLayout readImageLayout(std::span<const std::uint8_t> bytes);

// A whole PNG file (kComplete) without its IDAT chunks of no data: the
// same picture.
std::vector<std::uint8_t> withoutEmptyData(std::span<const std::uint8_t> png);

}  // namespace vestrel::scan
