/*
 * Reads vestrel-scan's input files into bytes or colours, each failure returned as a problem
 * string. readPhotoFile gives a photo's bytes and their digest; readFace passes those bytes
 * through the decoder and then the face finder; readRgbFile reads and parses an RGB text.
 */
#include "scan/scan_inputs.h"

#include <span>
#include <utility>

#include "cubefile/cube_file.h"
#include "scan/face_finder.h"
#include "scan/image.h"
#include "scan/rgb_text.h"

namespace vestrel::scan {
namespace {

// 64-bit FNV-1a of the bytes, then of their number.
std::uint64_t digestOf(const std::string& bytes) {
  constexpr std::uint64_t kPrime = 1099511628211ULL;
  std::uint64_t hash = 14695981039346656037ULL;
  for (const char c : bytes)
    hash = (hash ^ static_cast<unsigned char>(c)) * kPrime;
  return (hash ^ bytes.size()) * kPrime;
}

}  // namespace

PhotoFile readPhotoFile(const std::string& path) {
  PhotoFile photo;
  // The cap is one byte past the limit, so a file longer than the limit shows that extra byte and
  // is refused rather than cut short.
  if (auto failure =
          readNamedFileStart(path, kMaxImageFileBytes + 1, photo.bytes)) {
    photo.problem = std::move(*failure);
  } else {
    photo.digest = digestOf(photo.bytes);
  }
  return photo;
}

FaceReading readFace(const std::string& bytes) {
  const DecodedImage decoded = decodeImage(std::span(
      reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  if (!decoded.image) return {std::nullopt, decoded.problem};
  const FoundFace face = findFace(decoded.image->view());
  if (!face.found) return {std::nullopt, face.problem};
  return {face.colours, ""};
}

RgbFileReading readRgbFile(const std::string& path) {
  std::string text;
  if (auto failure = readNamedFileStart(path, kLongestRgbText + 1, text))
    return {std::nullopt, std::move(*failure) + "."};
  RgbTextReading read = readRgbText(text);
  return {read.samples, std::move(read.error)};
}

}  // namespace vestrel::scan
