#include "scan/image_layout.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace vestrel::scan {
namespace {

using Bytes = std::span<const std::uint8_t>;

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P',  'N',  'G',
                                                       0x0D, 0x0A, 0x1A, 0x0A};
// SOI and the first byte of the marker after it.
constexpr std::array<std::uint8_t, 3> kJpegSignature = {0xFF, 0xD8, 0xFF};

template <std::size_t N>
bool startsWith(Bytes bytes, const std::array<std::uint8_t, N>& signature) {
  return bytes.size() >= N &&
         std::equal(signature.begin(), signature.end(), bytes.begin());
}

std::uint32_t bigEndian32(Bytes bytes, std::size_t at) {
  return (std::uint32_t{bytes[at]} << 24) |
         (std::uint32_t{bytes[at + 1]} << 16) |
         (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

std::uint32_t bigEndian16(Bytes bytes, std::size_t at) {
  return (std::uint32_t{bytes[at]} << 8) | std::uint32_t{bytes[at + 1]};
}

constexpr std::uint32_t chunkType(const char (&name)[5]) {
  return (std::uint32_t{static_cast<unsigned char>(name[0])} << 24) |
         (std::uint32_t{static_cast<unsigned char>(name[1])} << 16) |
         (std::uint32_t{static_cast<unsigned char>(name[2])} << 8) |
         std::uint32_t{static_cast<unsigned char>(name[3])};
}

// PNG: the signature, then chunks of a 4-byte length, a 4-byte type, the
// data and a 4-byte check, the first IHDR (13 bytes, width and height
// first), the last IEND.
ImageLayout pngLayout(Bytes bytes) {
  ImageLayout layout{ImageFormat::kPng, LayoutState::kEndsInHeader};
  constexpr std::uint64_t kLargestChunk = 0x7FFFFFFF;
  std::uint64_t at = kPngSignature.size();
  bool headerRead = false;
  const auto ends = [&] {
    layout.state =
        headerRead ? LayoutState::kEndsInData : LayoutState::kEndsInHeader;
    return layout;
  };
  while (true) {
    if (bytes.size() - at < 8) return ends();
    const std::uint64_t length = bigEndian32(bytes, at);
    const std::uint32_t type = bigEndian32(bytes, at + 4);
    if (length > kLargestChunk) {
      layout.state =
          headerRead ? LayoutState::kDamagedData : LayoutState::kDamagedHeader;
      return layout;
    }
    const std::uint64_t end = at + 12 + length;
    if (!headerRead) {
      if (type != chunkType("IHDR") || length != 13) {
        layout.state = LayoutState::kDamagedHeader;
        return layout;
      }
      if (bytes.size() < at + 16) return ends();
      layout.width = bigEndian32(bytes, at + 8);
      layout.height = bigEndian32(bytes, at + 12);
      if (layout.width == 0 || layout.height == 0 ||
          layout.width > static_cast<std::int64_t>(kLargestChunk) ||
          layout.height > static_cast<std::int64_t>(kLargestChunk)) {
        layout.state = LayoutState::kDamagedHeader;
        return layout;
      }
      headerRead = true;
    }
    if (end > bytes.size()) return ends();
    if (type == chunkType("IEND")) {
      layout.state = LayoutState::kComplete;
      return layout;
    }
    at = end;
  }
}

bool isStartOfFrame(std::uint8_t marker) {
  // SOF0 to SOF15 but DHT (C4), JPG (C8) and DAC (CC).
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 &&
         marker != 0xCC;
}

bool standsAlone(std::uint8_t marker) {
  return (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01;
}

// The first byte after a scan's entropy-coded data: a marker other than a
// restart, which may stand inside it; FF 00 is a data byte.
std::size_t endOfScan(Bytes bytes, std::size_t at) {
  while (at + 1 < bytes.size()) {
    if (bytes[at] == 0xFF) {
      const std::uint8_t next = bytes[at + 1];
      if (next != 0x00 && next != 0xFF && !(next >= 0xD0 && next <= 0xD7)) {
        return at;
      }
      if (next == 0xFF) {
        ++at;
        continue;
      }
    }
    ++at;
  }
  return bytes.size();
}

// JPEG: SOI, then segments of a marker and a 2-byte length (the length
// counted in), a frame header (SOFn: precision, height, width) before the
// first scan (SOS), each scan followed by its entropy-coded data, and EOI.
ImageLayout jpegLayout(Bytes bytes) {
  ImageLayout layout{ImageFormat::kJpeg, LayoutState::kEndsInHeader};
  bool frameRead = false;
  bool scanRead = false;
  const auto stop = [&](bool damaged) {
    if (damaged) {
      layout.state =
          frameRead ? LayoutState::kDamagedData : LayoutState::kDamagedHeader;
    } else {
      layout.state =
          frameRead ? LayoutState::kEndsInData : LayoutState::kEndsInHeader;
    }
    return layout;
  };
  std::size_t at = 2;  // the marker after SOI
  while (true) {
    if (at >= bytes.size()) return stop(false);
    if (bytes[at] != 0xFF) return stop(true);
    while (at < bytes.size() && bytes[at] == 0xFF) ++at;  // fill bytes
    if (at >= bytes.size()) return stop(false);
    const std::uint8_t marker = bytes[at++];
    if (marker == 0xD9) {
      if (!scanRead) return stop(true);
      layout.state = LayoutState::kComplete;
      return layout;
    }
    if (standsAlone(marker)) continue;
    if (marker == 0x00 || marker == 0xD8) return stop(true);
    if (bytes.size() - at < 2) return stop(false);
    const std::size_t length = bigEndian16(bytes, at);
    if (length < 2) return stop(true);
    if (bytes.size() - at < length) return stop(false);
    if (isStartOfFrame(marker) && !frameRead) {
      if (length < 8) return stop(true);
      layout.height = bigEndian16(bytes, at + 3);
      layout.width = bigEndian16(bytes, at + 5);
      // A height of 0 (given later, in a DNL segment) is not read.
      if (layout.width == 0 || layout.height == 0) return stop(true);
      frameRead = true;
    }
    at += length;
    if (marker == 0xDA) {
      if (!frameRead) return stop(true);
      scanRead = true;
      at = endOfScan(bytes, at);
    }
  }
}

}  // namespace

ImageLayout readImageLayout(Bytes bytes) {
  if (startsWith(bytes, kPngSignature)) return pngLayout(bytes);
  if (startsWith(bytes, kJpegSignature)) return jpegLayout(bytes);
  return {};
}

}  // namespace vestrel::scan
