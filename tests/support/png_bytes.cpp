#include "support/png_bytes.h"

#include <cstddef>

namespace vestrel::photos {
namespace {

using Bytes = std::vector<std::uint8_t>;

void putBigEndian(Bytes& bytes, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) {
    bytes.push_back(static_cast<std::uint8_t>(value >> shift));
  }
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k)
      crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
  }
  return ~crc;
}

// Bits into bytes, the first bit the lowest, as deflate packs them.
class BitWriter {
 public:
  void bits(std::uint32_t value, int count) {
    for (int i = 0; i < count; ++i) put((value >> i) & 1);
  }
  // A Huffman code, its first bit the highest.
  void code(std::uint32_t value, int count) {
    for (int i = count - 1; i >= 0; --i) put((value >> i) & 1);
  }
  Bytes done() { return bytes_; }

 private:
  void put(std::uint32_t bit) {
    if (used_ == 0) bytes_.push_back(0);
    bytes_.back() = static_cast<std::uint8_t>(bytes_.back() | (bit << used_));
    used_ = (used_ + 1) % 8;
  }
  Bytes bytes_;
  int used_ = 0;
};

// The zlib stream of count zero bytes: a zero, then copies of 258 bytes
// from one back, in one block of deflate's fixed codes.
Bytes zeroStream(std::uint64_t count) {
  BitWriter w;
  w.bits(1, 1);  // the last block
  w.bits(1, 2);  // fixed codes
  std::uint64_t left = count;
  w.code(0x30, 8);  // the literal 0
  --left;
  for (; left >= 258; left -= 258) {
    w.code(0xC5, 8);  // length 258
    w.code(0, 5);     // distance 1
  }
  for (; left > 0; --left) w.code(0x30, 8);
  w.code(0, 7);  // end of block
  Bytes z = {0x78, 0x01};
  const Bytes deflate = w.done();
  z.insert(z.end(), deflate.begin(), deflate.end());
  putBigEndian(z, static_cast<std::uint32_t>((count % 65521) << 16 | 1));
  return z;
}

}  // namespace

void putChunk(Bytes& png, const char* type, const Bytes& data) {
  putBigEndian(png, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), data.begin(), data.end());
  putBigEndian(png, crc32(png.data() + start, png.size() - start));
}

Bytes blackPng(std::uint32_t width, std::uint32_t height, bool withData) {
  Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  Bytes header;
  putBigEndian(header, width);
  putBigEndian(header, height);
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits, RGB, no interlace
  putChunk(png, "IHDR", header);
  const std::uint64_t rowBytes = 1 + 3 * std::uint64_t{width};
  putChunk(png, "IDAT", withData ? zeroStream(rowBytes * height) : Bytes{});
  putChunk(png, "IEND", {});
  return png;
}

}  // namespace vestrel::photos
