#pragma once
// PNG files made byte by byte, so that their header may claim any size
// without the picture existing: the decoder's tests, the photo reader's
// golden cases and the fuzz seeds use them.

#include <cstdint>
#include <vector>

namespace vestrel::photos {

// Appends a chunk of the type and data, with its length and CRC, to png.
void putChunk(std::vector<std::uint8_t>& png, const char* type,
              const std::vector<std::uint8_t>& data);

// A black RGB picture of the size given, as a PNG; with withData false, a
// file of the header alone and an empty IDAT, a few dozen bytes however
// large the picture it claims.
std::vector<std::uint8_t> blackPng(std::uint32_t width, std::uint32_t height,
                                   bool withData);

}  // namespace vestrel::photos
