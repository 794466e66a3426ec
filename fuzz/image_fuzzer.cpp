// Fuzz target: any bytes as a photo, through the photo reader's decoding
// (scan/image.h: the file's outline walked first, then stb_image) and, when
// they decode, the face finder (scan/face_finder.h). Decoding either gives
// a picture within the limits, every pixel there, or refuses with a
// sentence; the finder either finds a face, with nine colours from 0 to
// 255, four corners and a sureness from 0.5 to 1, or says why not, in a
// sentence that begins "no cube face found" or says the picture is too
// small. Memory errors and undefined arithmetic are the sanitizers' to
// find.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "finding.h"
#include "scan/face_finder.h"
#include "scan/image.h"

namespace vestrel::fuzz {
namespace {

bool colourWithin(const scan::Rgb& c) {
  const auto within = [](float v) { return v >= 0 && v <= 255; };
  return within(c.r) && within(c.g) && within(c.b);
}

void checkFace(const scan::FoundFace& face) {
  if (!face.found) {
    require(face.problem.starts_with("no cube face found") ||
                face.problem.starts_with("the picture is too small"),
            "a face not found without its sentence");
    return;
  }
  require(face.problem.empty(), "a face found with a problem");
  require(face.sureness >= 0.5 && face.sureness <= 1,
          "a face found with a sureness out of 0.5 to 1");
  require(face.stickersSeen >= 5 && face.stickersSeen <= 9,
          "a face found on fewer than five stickers");
  for (const scan::Rgb& colour : face.colours)
    require(colourWithin(colour), "a sticker's colour out of 0 to 255");
  for (const scan::Point& corner : face.corners)
    require(std::isfinite(corner.x) && std::isfinite(corner.y),
            "a corner that is no number");
}

}  // namespace
}  // namespace vestrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using namespace vestrel;
  const scan::DecodedImage decoded =
      scan::decodeImage(std::span<const std::uint8_t>(data, size));
  if (!decoded.image) {
    fuzz::require(!decoded.problem.empty(), "a refusal without a sentence");
    return 0;
  }
  const scan::Image& image = *decoded.image;
  fuzz::require(decoded.problem.empty(), "a picture with a problem");
  fuzz::require(
      image.channels == 3 &&
          scan::withinImageLimits(image.width, image.height) &&
          image.pixels.size() == static_cast<std::size_t>(image.width) *
                                     static_cast<std::size_t>(image.height) * 3,
      "a picture of the wrong size");
  fuzz::checkFace(scan::findFace(image.view()));
  return 0;
}
