#include "check/net.h"

#include <array>
#include <string_view>

#include "cube/colours.h"

namespace vestrel::check {
namespace {

constexpr FaceIndex kFront = 0, kBack = 1, kTop = 2, kBottom = 3, kLeft = 4,
                    kRight = 5;

// A face is three codes and two spaces wide; faces in a row are two spaces
// apart.
constexpr int kFaceWidth = 8;
constexpr int kFaceGap = 2;
constexpr std::string_view kMissing = "..";

// Background and foreground SGR parameters for codes 1..6, in the order of
// the colour texts: Be blue, Bk black, Gn green, Yw yellow, Pk magenta,
// Rd red, each with the foreground that reads best on it.
constexpr std::array<std::string_view, kColourCount> kSgr = {
    "44;97", "40;97", "42;30", "43;30", "45;30", "41;97"};

void writeSticker(std::ostream& out, ColourCode code, Colouring colouring) {
  if (code < kFirstColour || code > kLastColour) {
    out << kMissing;
  } else if (colouring == Colouring::kAnsi) {
    out << "\x1b[" << kSgr[code - 1] << 'm' << colourText(code) << "\x1b[0m";
  } else {
    out << colourText(code);
  }
}

class NetWriter {
 public:
  NetWriter(std::ostream& out, const CubeState& cube, int filled,
            Colouring colouring)
      : out_(out), cube_(cube), filled_(filled), colouring_(colouring) {}

  // One line holding row `row` of each face, face i in the i-th column of
  // the net.
  void writeRow(const std::array<FaceIndex, 4>& faces, int count, int indent,
                int row) {
    out_ << std::string(static_cast<std::size_t>(indent), ' ');
    for (int i = 0; i < count; ++i) {
      if (i > 0) out_ << std::string(kFaceGap, ' ');
      for (int column = 0; column < 3; ++column) {
        if (column > 0) out_ << ' ';
        const StickerIndex s = kStickersPerFace * faces[i] + 3 * row + column;
        writeSticker(out_, s < filled_ ? stickerAt(cube_, s) : 0, colouring_);
      }
    }
    out_ << '\n';
  }

  void writeNames(const std::array<FaceIndex, 4>& faces, int count,
                  int indent) {
    std::string line(static_cast<std::size_t>(indent), ' ');
    for (int i = 0; i < count; ++i) {
      line.resize(
          static_cast<std::size_t>(indent + i * (kFaceWidth + kFaceGap)), ' ');
      line += kFaceNames[faces[i]];
    }
    out_ << line << '\n';
  }

  void writeBand(const std::array<FaceIndex, 4>& faces, int count, int indent) {
    writeNames(faces, count, indent);
    for (int row = 0; row < 3; ++row) writeRow(faces, count, indent, row);
  }

 private:
  std::ostream& out_;
  const CubeState& cube_;
  int filled_;
  Colouring colouring_;
};

}  // namespace

void drawNet(std::ostream& out, const CubeState& cube, int filled,
             Colouring colouring) {
  NetWriter net(out, cube, filled, colouring);
  constexpr int kMiddle = kFaceWidth + kFaceGap;
  net.writeBand({kTop}, 1, kMiddle);
  net.writeBand({kLeft, kFront, kRight, kBack}, 4, 0);
  net.writeBand({kBottom}, 1, kMiddle);
}

}  // namespace vestrel::check
