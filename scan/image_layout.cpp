#include "scan/image_layout.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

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
  constexpr std::uint32_t kLargestChunk = 0x7FFFFFFF;
  std::size_t at = kPngSignature.size();
  bool headerRead = false;
  const auto ends = [&] {
    layout.state =
        headerRead ? LayoutState::kEndsInData : LayoutState::kEndsInHeader;
    return layout;
  };
  while (true) {
    if (bytes.size() - at < 8) return ends();
    const std::uint32_t length = bigEndian32(bytes, at);
    const std::uint32_t type = bigEndian32(bytes, at + 4);
    if (length > kLargestChunk) {
      layout.state =
          headerRead ? LayoutState::kDamagedData : LayoutState::kDamagedHeader;
      return layout;
    }
    // No overflow, even with a 32-bit size_t: at is within the file, of at
    // most 64 MiB, and length below 2^31.
    const std::size_t end = at + 12 + length;
    if (!headerRead) {
      if (type != chunkType("IHDR") || length != 13) {
        layout.state = LayoutState::kDamagedHeader;
        return layout;
      }
      if (bytes.size() - at < 16) return ends();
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
    if (type == chunkType("IDAT") && length == 0) layout.emptyData = true;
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

// The tables and headers of a JPEG file, each checked against the format
// before the decoder sees them: a decoder trusts what it reads there (a
// Huffman table of more than 256 codes, say, overruns its arrays), so a
// file whose tables break the format is refused as damaged.

// DQT: tables of a precision (8 or 16 bits) and a number up to 3, each of
// 64 values.
bool validQuantisation(Bytes p) {
  std::size_t at = 0;
  while (at < p.size()) {
    const int precision = p[at] >> 4;
    const int id = p[at] & 15;
    if (precision > 1 || id > 3) return false;
    at += 1 + 64 * static_cast<std::size_t>(precision + 1);
  }
  return at == p.size();
}

// DHT: tables of a class (DC or AC) and a number up to 3, each with the
// count of codes of every length from 1 to 16, at most 256 in all, and
// their values.
bool validHuffman(Bytes p) {
  std::size_t at = 0;
  while (at < p.size()) {
    if (p.size() - at < 17) return false;
    const int tableClass = p[at] >> 4;
    const int id = p[at] & 15;
    if (tableClass > 1 || id > 3) return false;
    std::size_t codes = 0;
    for (std::size_t i = 1; i <= 16; ++i) codes += p[at + i];
    if (codes > 256) return false;
    at += 17 + codes;
  }
  return at == p.size();
}

// The frame's components, as its header names them.
struct Frame {
  std::array<std::uint8_t, 4> ids{};
  std::size_t components = 0;
};

// SOFn: 8-bit precision, the size, 1, 3 or 4 components, each with
// sampling factors from 1 to 4 and a quantisation table up to 3.
bool validFrame(Bytes p, Frame& frame) {
  if (p.size() < 6 || p[0] != 8) return false;
  frame.components = p[5];
  if (frame.components != 1 && frame.components != 3 && frame.components != 4) {
    return false;
  }
  if (p.size() != 6 + 3 * frame.components) return false;
  for (std::size_t c = 0; c < frame.components; ++c) {
    const std::uint8_t* component = p.data() + 6 + 3 * c;
    const int horizontal = component[1] >> 4;
    const int vertical = component[1] & 15;
    if (horizontal < 1 || horizontal > 4 || vertical < 1 || vertical > 4 ||
        component[2] > 3) {
      return false;
    }
    frame.ids[c] = component[0];
  }
  return true;
}

// SOS: 1 to 4 of the frame's components (none before the frame), each with
// tables up to 3, and the spectral and successive approximation ranges
// within the format's.
bool validScan(Bytes p, const Frame& frame) {
  if (p.empty()) return false;
  const std::size_t count = p[0];
  if (count < 1 || count > 4 || p.size() != 4 + 2 * count) return false;
  for (std::size_t c = 0; c < count; ++c) {
    const std::uint8_t id = p[1 + 2 * c];
    const std::uint8_t tables = p[2 + 2 * c];
    const auto end =
        frame.ids.begin() + static_cast<std::ptrdiff_t>(frame.components);
    if (std::find(frame.ids.begin(), end, id) == end) return false;
    if ((tables >> 4) > 3 || (tables & 15) > 3) return false;
  }
  const std::size_t ranges = 1 + 2 * count;
  const int start = p[ranges];
  const int end = p[ranges + 1];
  const int high = p[ranges + 2] >> 4;
  const int low = p[ranges + 2] & 15;
  return start <= 63 && end <= 63 && start <= end && high <= 13 && low <= 13;
}

// Whether a segment is what its marker says, for the markers the decoder
// reads; the frame is taken from SOFn and used for SOS.
bool validSegment(std::uint8_t marker, Bytes payload, Frame& frame) {
  switch (marker) {
    case 0xDB: return validQuantisation(payload);
    case 0xC4: return validHuffman(payload);
    case 0xDA: return validScan(payload, frame);
    case 0xDD: return payload.size() == 2;  // DRI
    default:
      if (isStartOfFrame(marker)) return validFrame(payload, frame);
      return true;
  }
}

// JPEG: SOI, then segments of a marker and a 2-byte length (the length
// counted in), one frame header (SOFn: precision, height, width,
// components) before the first scan (SOS), each scan followed by its
// entropy-coded data, and EOI. Baseline, extended and progressive frames
// with Huffman codes are read; others (arithmetic codes, lossless,
// hierarchical) are of a kind vestrel does not read.
ImageLayout jpegLayout(Bytes bytes) {
  ImageLayout layout{ImageFormat::kJpeg, LayoutState::kEndsInHeader};
  Frame frame;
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
    const Bytes payload = bytes.subspan(at + 2, length - 2);
    if (isStartOfFrame(marker)) {
      if (frameRead || payload.size() < 5) return stop(true);
      layout.height = bigEndian16(payload, 1);
      layout.width = bigEndian16(payload, 3);
      // A height of 0 (given later, in a DNL segment) is not read.
      if (layout.width == 0 || layout.height == 0) return stop(true);
      if (!validFrame(payload, frame)) return stop(true);
      frameRead = true;
      if (marker > 0xC2) {
        layout.state = LayoutState::kUnsupported;
        return layout;
      }
    } else if (!validSegment(marker, payload, frame)) {
      return stop(true);
    }
    at += length;
    if (marker == 0xDA) {
      scanRead = true;
      at = endOfScan(bytes, at);
    }
  }
}

}  // namespace

std::vector<std::uint8_t> withoutEmptyData(Bytes png) {
  std::vector<std::uint8_t> kept(png.begin(), png.begin() + 8);
  std::size_t at = kPngSignature.size();
  while (png.size() - at >= 12) {
    const std::size_t length = bigEndian32(png, at);
    if (png.size() - at - 12 < length) break;
    const auto chunk = png.subspan(at, 12 + length);
    if (bigEndian32(png, at + 4) != chunkType("IDAT") || length != 0) {
      kept.insert(kept.end(), chunk.begin(), chunk.end());
    }
    at += 12 + length;
  }
  return kept;
}

ImageLayout readImageLayout(Bytes bytes) {
  if (startsWith(bytes, kPngSignature)) return pngLayout(bytes);
  if (startsWith(bytes, kJpegSignature)) return jpegLayout(bytes);
  return {};
}

}  // namespace vestrel::scan
