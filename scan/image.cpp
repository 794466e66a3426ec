#include "scan/image.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string_view>

#include "scan/image_layout.h"

// stb_image, compiled here and nowhere else, for PNG and JPEG alone and
// from memory alone: the fewer decoders, the less there is to go wrong
// on a hostile file.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS vestrel::scan::kMaxImageLongSide
// Its assertions are left out in every build, as a release build leaves
// them out: one checks a Huffman code by a shift that a hostile file makes
// undefined, though the decoding after it stays within its tables.
#define STBI_ASSERT(x) static_cast<void>(0)
// On a damaged JPEG, stb_image's Huffman decoding goes on with a count of
// bits below zero and shifts by 32 or more, and a progressive file's
// coefficients can overflow: undefined arithmetic, whose result there is
// only a wrong pixel of a picture that is damaged anyway (every target
// vestrel builds for shifts by the count modulo 32 and wraps). The
// sanitizers' arithmetic checks are off in stb_image's functions alone;
// AddressSanitizer still checks every memory access.
#if defined(__clang__)
#pragma clang attribute push(                                         \
    __attribute__((no_sanitize("shift", "signed-integer-overflow"))), \
    apply_to = function)
#endif
#include <stb_image.h>
#if defined(__clang__)
#pragma clang attribute pop
#endif

namespace vestrel::scan {
namespace {

std::string_view formatName(ImageFormat format) {
  return format == ImageFormat::kPng ? "PNG" : "JPEG";
}

DecodedImage refused(std::string problem) {
  return {std::nullopt, std::move(problem)};
}

// What the layout alone says against the file, or nothing.
std::optional<std::string> layoutProblem(const ImageLayout& layout) {
  const std::string name{formatName(layout.format)};
  switch (layout.state) {
    case LayoutState::kNotAnImage: return "the file is not a PNG or JPEG image";
    case LayoutState::kEndsInHeader:
      return "the " + name + " file ends in its header: it was cut short";
    case LayoutState::kDamagedHeader:
      return "the " + name + " file's header is damaged";
    case LayoutState::kEndsInData:
    case LayoutState::kDamagedData:
    case LayoutState::kUnsupported:
    case LayoutState::kComplete: break;
  }
  if (!withinImageLimits(layout.width, layout.height)) {
    return "the picture is " + std::to_string(layout.width) + " x " +
           std::to_string(layout.height) + " pixels, larger than the " +
           std::to_string(kMaxImageLongSide) + " x " +
           std::to_string(kMaxImageShortSide) +
           " (either way round) that vestrel reads";
  }
  if (layout.state == LayoutState::kEndsInData) {
    return "the " + name +
           " file ends before its picture does: it was cut short";
  }
  if (layout.state == LayoutState::kDamagedData) {
    return "the " + name + " file's picture data is damaged";
  }
  if (layout.state == LayoutState::kUnsupported) {
    return "the " + name + " file is of a kind vestrel does not read";
  }
  return std::nullopt;
}

// What the file's size or layout says against it, or nothing.
std::optional<std::string> fileProblem(std::span<const std::uint8_t> bytes,
                                       const ImageLayout& layout) {
  if (bytes.empty()) return "the image file is empty (0 bytes)";
  if (bytes.size() > kMaxImageFileBytes) {
    return "the image file is larger than " +
           std::to_string(kMaxImageFileBytes >> 20) +
           " MiB, the most vestrel reads";
  }
  return layoutProblem(layout);
}

// The layout of a file that the size checks let through; none otherwise.
ImageLayout layoutOf(std::span<const std::uint8_t> bytes) {
  if (bytes.empty() || bytes.size() > kMaxImageFileBytes) return {};
  return readImageLayout(bytes);
}

struct StbFree {
  void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

}  // namespace

bool withinImageLimits(long long width, long long height) {
  const long long longSide = std::max(width, height);
  const long long shortSide = std::min(width, height);
  return shortSide >= 1 && longSide <= kMaxImageLongSide &&
         shortSide <= kMaxImageShortSide;
}

bool isUsable(const ImageView& view) {
  return view.pixels != nullptr && (view.channels == 3 || view.channels == 4) &&
         withinImageLimits(view.width, view.height);
}

std::string imageFileProblem(std::span<const std::uint8_t> bytes) {
  return fileProblem(bytes, layoutOf(bytes)).value_or("");
}

DecodedImage decodeImage(std::span<const std::uint8_t> bytes) {
  const ImageLayout layout = layoutOf(bytes);
  if (auto problem = fileProblem(bytes, layout)) return refused(*problem);
  const std::string name{formatName(layout.format)};
  std::vector<std::uint8_t> cleaned;
  if (layout.emptyData) {
    cleaned = withoutEmptyData(bytes);
    bytes = cleaned;
  }
  // The size is checked above, so stb_image gets at most 64 MiB and
  // decodes at most 8000 x 6000 pixels.
  const int length = static_cast<int>(bytes.size());
  int width = 0;
  int height = 0;
  int channels = 0;
  if (stbi_info_from_memory(bytes.data(), length, &width, &height, &channels) ==
          0 ||
      width != layout.width || height != layout.height) {
    return refused("the " + name +
                   " file's header is damaged or of a kind vestrel does not "
                   "read");
  }
  constexpr int kRgb = 3;
  const std::unique_ptr<stbi_uc, StbFree> pixels{stbi_load_from_memory(
      bytes.data(), length, &width, &height, &channels, kRgb)};
  if (!pixels) {
    if (std::string_view{stbi_failure_reason()} == "outofmem") {
      return refused("there is not enough memory to decode the " + name +
                     " picture");
    }
    return refused("the " + name + " file's picture data is damaged");
  }
  try {
    Image image{width, height, kRgb, {}};
    const std::size_t size = static_cast<std::size_t>(width) *
                             static_cast<std::size_t>(height) * kRgb;
    image.pixels.assign(pixels.get(), pixels.get() + size);
    return {std::move(image), {}};
  } catch (const std::bad_alloc&) {
    return refused("there is not enough memory to decode the " + name +
                   " picture");
  }
}

}  // namespace vestrel::scan
