// decodeImage: PNG and JPEG files read back as written, and every kind of
// file it must refuse refused with its own sentence, the oversized ones
// from their header alone.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "scan/image.h"
#include "support/photo_render.h"
#include "support/png_bytes.h"

namespace vestrel::scan {
namespace {

using photos::blackPng;
using photos::putChunk;

using Bytes = std::vector<std::uint8_t>;

// A small picture with smooth colour ramps, which JPEG keeps well.
Image ramps(int width, int height) {
  // Pixels start empty and are appended row by row, three bytes a pixel, so the vector ends at
  // width * height * 3 bytes in row-major RGB order. Red rises with x, green with y, and blue
  // stays 128; at width 37, x = 36 gives 255 * 36 / 37 = 248, so no byte reaches 255.
  Image image{width, height, 3, {}};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.pixels.push_back(static_cast<std::uint8_t>(255 * x / width));
      image.pixels.push_back(static_cast<std::uint8_t>(255 * y / height));
      image.pixels.push_back(static_cast<std::uint8_t>(128));
    }
  }
  return image;
}

TEST(ImageDecode, PngReadsBackExactly) {
  const Image image = ramps(37, 23);
  // PNG keeps every byte, so the decoded pixels must equal the written ones exactly rather than
  // within a tolerance.
  const DecodedImage decoded = decodeImage(photos::encodePng(image));
  ASSERT_TRUE(decoded.image) << decoded.problem;
  EXPECT_EQ(decoded.image->width, 37);
  EXPECT_EQ(decoded.image->height, 23);
  EXPECT_EQ(decoded.image->channels, 3);
  EXPECT_EQ(decoded.image->pixels, image.pixels);
}

TEST(ImageDecode, JpegReadsBackCloseToWhatWasWritten) {
  const Image image = ramps(64, 48);
  const DecodedImage decoded = decodeImage(photos::encodeJpeg(image, 95));
  ASSERT_TRUE(decoded.image) << decoded.problem;
  ASSERT_EQ(decoded.image->width, 64);
  ASSERT_EQ(decoded.image->height, 48);
  ASSERT_EQ(decoded.image->pixels.size(), image.pixels.size());
  // Quality 95 loses a little, so each decoded byte may differ from the written one by up to 12
  // either way.
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    EXPECT_NEAR(decoded.image->pixels[i], image.pixels[i], 12) << "byte " << i;
  }
}

// The format allows an IDAT chunk of no data; the decoder would mishandle
// one that comes first.
TEST(ImageDecode, PngWithAnEmptyDataChunkFirstReadsBack) {
  const Image image = ramps(20, 10);
  Bytes png = photos::encodePng(image);
  // The walk starts just past the 8-byte PNG signature. Each chunk is a 4-byte big-endian length,
  // a 4-byte type, its data and a 4-byte CRC, so the next chunk starts 12 + length bytes on. The
  // walk stops at the first IDAT, so at is where the picture data begins.
  std::size_t at = 8;
  while (std::string(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
                     png.begin() + static_cast<std::ptrdiff_t>(at + 8)) !=
         "IDAT") {
    at += 12 + (std::size_t{png[at]} << 24 | std::size_t{png[at + 1]} << 16 |
                std::size_t{png[at + 2]} << 8 | png[at + 3]);
  }
  // putChunk is given no data, and the chunk it builds goes in before the first real IDAT, so the
  // decoder meets the empty data chunk first.
  Bytes empty;
  putChunk(empty, "IDAT", {});
  png.insert(png.begin() + static_cast<std::ptrdiff_t>(at), empty.begin(),
             empty.end());
  const DecodedImage decoded = decodeImage(png);
  ASSERT_TRUE(decoded.image) << decoded.problem;
  EXPECT_EQ(decoded.image->pixels, image.pixels);
}

TEST(ImageDecode, AlphaIsLeftOut) {
  // Two pixels, the first with alpha 0 and the second with alpha 255. The expected bytes drop
  // every fourth byte whatever its alpha, so transparency never changes the colour that is kept.
  Image rgba{2, 1, 4, {10, 20, 30, 0, 40, 50, 60, 255}};
  const DecodedImage decoded = decodeImage(photos::encodePng(rgba));
  ASSERT_TRUE(decoded.image) << decoded.problem;
  EXPECT_EQ(decoded.image->channels, 3);
  EXPECT_EQ(decoded.image->pixels, (Bytes{10, 20, 30, 40, 50, 60}));
}

// One file the decoder must refuse: its name labels the test, and problem is the exact sentence
// expected from decodeImage.
struct RefusedCase {
  const char* name;
  Bytes bytes;
  std::string problem;
};

// gtest prints a parameter through this overload, so a failing case shows its name instead of its
// bytes.
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

std::vector<RefusedCase> refusedCases() {
  const Bytes png = photos::encodePng(ramps(40, 30));
  const Bytes jpeg = photos::encodeJpeg(ramps(40, 30), 90);
  // Keeps the first n bytes, to cut a file short at a chosen point.
  const auto first = [](const Bytes& b, std::size_t n) {
    return Bytes(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(n));
  };
  // A start marker, then an APP0 segment whose length field says 1, less than the two bytes the
  // length field itself takes.
  Bytes jpegBadSegment = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x01, 0x00};
  // A scan header straight after the start marker, with no frame header before it, then the end
  // marker.
  Bytes jpegNoFrame = {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02, 0x00, 0xFF, 0xD9};
  Bytes jpegZeroWidth = jpeg;
  // Finds the first SOF0 marker; bytes i + 7 and i + 8 hold the frame's width, and zeroing both
  // leaves a picture 0 pixels wide.
  for (std::size_t i = 2; i + 8 < jpegZeroWidth.size(); ++i) {
    if (jpegZeroWidth[i] == 0xFF && jpegZeroWidth[i + 1] == 0xC0) {
      jpegZeroWidth[i + 7] = 0;  // SOF0: marker, length, precision, height,
      jpegZeroWidth[i + 8] = 0;  // then the width
      break;
    }
  }
  // Arithmetic codes (SOF9) in place of Huffman codes (SOF0).
  Bytes jpegArithmetic = jpeg;
  // A Huffman table claiming 255 codes of length 1 besides its own: more
  // than the 256 a table may hold.
  Bytes jpegHugeTable = jpeg;
  // One pass turns the SOF0 marker into SOF9 in jpegArithmetic and bumps the first DHT's count of
  // length-1 codes in jpegHugeTable. It stops at that DHT, so a SOF0 lying after the first DHT
  // would be left as it is.
  for (std::size_t i = 2; i + 5 < jpeg.size(); ++i) {
    if (jpeg[i] != 0xFF) continue;
    if (jpeg[i + 1] == 0xC0) jpegArithmetic[i + 1] = 0xC9;
    if (jpeg[i + 1] == 0xC4) {
      jpegHugeTable[i + 5] = 255;  // marker, length, class and number
      break;
    }
  }
  Bytes pngBadHeader = png;
  // Byte 11 is the low byte of the first chunk's length, just past the signature; IHDR holds 13
  // bytes of data, so 12 misstates it.
  pngBadHeader[11] = 12;  // IHDR's length
  // The last 12 bytes are the IEND chunk, which has no data, so this copy keeps all the picture
  // data but has no end chunk.
  Bytes pngNoEnd = first(png, png.size() - 12);
  // Four oversized cases share this sentence. 6001 x 6001 is refused although 6001 is below 8000,
  // since it passes 6000 both ways, while 8000 x 6000 and 6000 x 8000 are read (ReadSize).
  const std::string limit =
      "larger than the 8000 x 6000 (either way round) that vestrel reads";
  return {
      {"empty", {}, "the image file is empty (0 bytes)"},
      {"text", Bytes{'h', 'e', 'l', 'l', 'o', '\n'},
       "the file is not a PNG or JPEG image"},
      {"pngSignatureCut", first(png, 5), "the file is not a PNG or JPEG image"},
      {"pngCutInHeader", first(png, 20),
       "the PNG file ends in its header: it was cut short"},
      {"pngCutInData", first(png, png.size() / 2),
       "the PNG file ends before its picture does: it was cut short"},
      {"pngWithoutEnd", pngNoEnd,
       "the PNG file ends before its picture does: it was cut short"},
      {"pngBadHeader", pngBadHeader, "the PNG file's header is damaged"},
      {"pngZeroWidth", blackPng(0, 10, false),
       "the PNG file's header is damaged"},
      {"pngOfNothing", blackPng(10, 10, false),
       "the PNG file's picture data is damaged"},
      {"jpegCutInHeader", first(jpeg, 30),
       "the JPEG file ends in its header: it was cut short"},
      {"jpegCutInData", first(jpeg, jpeg.size() / 2),
       "the JPEG file ends before its picture does: it was cut short"},
      {"jpegWithoutEnd", first(jpeg, jpeg.size() - 2),
       "the JPEG file ends before its picture does: it was cut short"},
      {"jpegBadSegment", jpegBadSegment, "the JPEG file's header is damaged"},
      {"jpegScanBeforeFrame", jpegNoFrame, "the JPEG file's header is damaged"},
      {"jpegZeroWidth", jpegZeroWidth, "the JPEG file's header is damaged"},
      {"jpegArithmetic", jpegArithmetic,
       "the JPEG file is of a kind vestrel does not read"},
      {"jpegHugeTable", jpegHugeTable,
       "the JPEG file's picture data is damaged"},
      {"bomb30000x30000", blackPng(30000, 30000, false),
       "the picture is 30000 x 30000 pixels, " + limit},
      {"wider8001", blackPng(8001, 1, false),
       "the picture is 8001 x 1 pixels, " + limit},
      {"taller8001", blackPng(1, 8001, false),
       "the picture is 1 x 8001 pixels, " + limit},
      {"square6001", blackPng(6001, 6001, false),
       "the picture is 6001 x 6001 pixels, " + limit},
  };
}

// Each RefusedCase runs as its own test under this fixture.
class RefusedFile : public testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedFile, SaysWhy) {
  const DecodedImage decoded = decodeImage(GetParam().bytes);
  EXPECT_FALSE(decoded.image);
  EXPECT_EQ(decoded.problem, GetParam().problem);
}

// The page asks before the browser decodes: a refusal told then is the
// decoder's own sentence, and only what the decoder alone can find is left
// to it.
TEST_P(RefusedFile, IsRefusedBeforeDecodingInTheSameWords) {
  const std::string before = imageFileProblem(GetParam().bytes);
  // pngOfNothing has a readable header, so only decoding its data finds the fault, and
  // imageFileProblem returns an empty string for it.
  const bool decoderAlone = std::string_view(GetParam().name) == "pngOfNothing";
  EXPECT_EQ(before, decoderAlone ? "" : GetParam().problem);
}

// The lambda names each test after its case, for example Decode/RefusedFile.SaysWhy/jpegZeroWidth.
INSTANTIATE_TEST_SUITE_P(Decode, RefusedFile, testing::ValuesIn(refusedCases()),
                         [](const auto& info) {
                           return std::string(info.param.name);
                         });

TEST(ImageDecode, FileLargerThanTheLimitIsRefusedUnread) {
  // A 10 x 10 PNG padded with zero bytes to one byte past kMaxImageFileBytes. The file's size
  // alone refuses it, and both calls must give the same 64 MiB sentence.
  Bytes huge = blackPng(10, 10, true);
  huge.resize(kMaxImageFileBytes + 1, 0);
  const DecodedImage decoded = decodeImage(huge);
  EXPECT_FALSE(decoded.image);
  EXPECT_EQ(decoded.problem,
            "the image file is larger than 64 MiB, the most vestrel reads");
  EXPECT_EQ(imageFileProblem(huge), decoded.problem);
}

TEST(ImageDecode, ReadableFilesHaveNoProblemBeforeDecoding) {
  EXPECT_EQ(imageFileProblem(photos::encodePng(ramps(40, 30))), "");
  EXPECT_EQ(imageFileProblem(photos::encodeJpeg(ramps(40, 30), 90)), "");
  // 8000 x 6000 is exactly the limit and passes; one more pixel either way is refused in
  // refusedCases.
  EXPECT_EQ(imageFileProblem(blackPng(8000, 6000, true)), "");
}

struct SizeCase {
  std::uint32_t width;
  std::uint32_t height;
};

void PrintTo(const SizeCase& c, std::ostream* out) {
  *out << c.width << "x" << c.height;
}

class ReadSize : public testing::TestWithParam<SizeCase> {};

// The largest pictures vestrel reads, either way round, and the thinnest.
TEST_P(ReadSize, IsDecoded) {
  // Copies width and height out of the parameter.
  const auto [width, height] = GetParam();
  const DecodedImage decoded = decodeImage(blackPng(width, height, true));
  ASSERT_TRUE(decoded.image) << decoded.problem;
  EXPECT_EQ(decoded.image->width, static_cast<int>(width));
  EXPECT_EQ(decoded.image->height, static_cast<int>(height));
  // The decoded picture is RGB, so for 8000 x 6000 that is 8000 * 6000 * 3 = 144,000,000 bytes.
  EXPECT_EQ(decoded.image->pixels.size(), std::size_t{width} * height * 3);
  // The last byte is the blue of the bottom-right pixel; 0 there shows the black picture was
  // decoded to its end.
  EXPECT_EQ(decoded.image->pixels.back(), 0);
}

INSTANTIATE_TEST_SUITE_P(Decode, ReadSize,
                         testing::Values(SizeCase{8000, 1}, SizeCase{1, 8000},
                                         SizeCase{1, 1}, SizeCase{8000, 6000},
                                         SizeCase{6000, 8000}),
                         [](const auto& info) {
                           // Names each test by its size, such as 8000x6000.
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace vestrel::scan
