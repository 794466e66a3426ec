// The net folds into the cube: wherever two drawn stickers touch, side by
// side or one above the other, they are neighbours on one face or the two
// stickers of one edge piece, by the three-dimensional model. That holds only
// when every face is drawn the right way round and in the right place.

#include "check/net.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cube/colours.h"
#include "support/cube_model.h"

namespace vestrel::check {
namespace {

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

CubeState allOf(ColourCode code) {
  CubeState cube;
  for (StickerIndex s = 0; s < kStickerCount; ++s) setSticker(cube, s, code);
  return cube;
}

std::string drawn(const CubeState& cube, int filled, Colouring colouring) {
  std::ostringstream out;
  drawNet(out, cube, filled, colouring);
  return out.str();
}

using Cell = std::pair<int, int>;  // line of the drawing, column of the code

// Where sticker s is drawn: the one place that shows Rd when s alone is Rd.
Cell cellOf(StickerIndex s) {
  CubeState cube = allOf(colourCodeOf("Be"));
  setSticker(cube, s, colourCodeOf("Rd"));
  const auto lines = linesOf(drawn(cube, kStickerCount, Colouring::kPlain));
  std::vector<Cell> found;
  for (int line = 0; line < static_cast<int>(lines.size()); ++line) {
    for (std::size_t at = lines[line].find("Rd"); at != std::string::npos;
         at = lines[line].find("Rd", at + 1)) {
      found.push_back({line, static_cast<int>(at)});
    }
  }
  if (found.size() != 1)
    throw std::logic_error("sticker drawn other than once");
  return found[0];
}

bool sameFaceNeighbours(StickerIndex a, StickerIndex b) {
  const model::StickerPlace pa = model::placeOf(a), pb = model::placeOf(b);
  const model::Vec d = pa.position + -pb.position;
  return pa.normal == pb.normal &&
         std::abs(d.x) + std::abs(d.y) + std::abs(d.z) == 1;
}

bool onOneEdgePiece(StickerIndex a, StickerIndex b) {
  return model::placeOf(a).position == model::placeOf(b).position;
}

TEST(CheckNet, TouchingStickersAreNeighboursOnTheCube) {
  std::map<Cell, StickerIndex> drawing;
  for (StickerIndex s = 0; s < kStickerCount; ++s) drawing[cellOf(s)] = s;
  ASSERT_EQ(drawing.size(), static_cast<std::size_t>(kStickerCount));

  // Codes in a face stand 3 columns apart, faces in a row 4; rows of a band
  // follow each other, bands are one line of face names apart.
  int touching = 0, acrossFolds = 0;
  for (const auto& [cell, s] : drawing) {
    for (const Cell& next :
         {Cell{cell.first, cell.second + 3}, Cell{cell.first, cell.second + 4},
          Cell{cell.first + 1, cell.second},
          Cell{cell.first + 2, cell.second}}) {
      const auto found = drawing.find(next);
      if (found == drawing.end()) continue;
      const StickerIndex t = found->second;
      // Two lines apart only across a line of face names, between faces.
      if (next.first == cell.first + 2 &&
          model::placeOf(s).normal == model::placeOf(t).normal) {
        continue;
      }
      ++touching;
      if (!sameFaceNeighbours(s, t)) {
        EXPECT_TRUE(onOneEdgePiece(s, t))
            << "sticker " << s << " touches " << t;
        ++acrossFolds;
      }
    }
  }
  // Within faces: 6 x 12 pairs; across the five folds of the cross: 5 x 3.
  EXPECT_EQ(touching, 72 + 15);
  EXPECT_EQ(acrossFolds, 15);
}

TEST(CheckNet, ColoursAreBlocksAroundThePlainCodes) {
  CubeState cube;
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    setSticker(cube, s, static_cast<ColourCode>(s % kColourCount + 1));
  }
  const std::string plain = drawn(cube, 50, Colouring::kPlain);
  const std::string coloured = drawn(cube, 50, Colouring::kAnsi);
  // Each filled sticker is wrapped in a colour and a reset, nothing else.
  std::string stripped;
  int blocks = 0;
  for (std::size_t i = 0; i < coloured.size();) {
    if (coloured[i] == '\x1b') {
      const std::size_t end = coloured.find('m', i);
      ASSERT_NE(end, std::string::npos);
      const std::string sgr = coloured.substr(i, end + 1 - i);
      if (sgr != "\x1b[0m") {
        ++blocks;
        EXPECT_EQ(coloured.substr(end + 3, 4), "\x1b[0m");
      }
      i = end + 1;
    } else {
      stripped += coloured[i++];
    }
  }
  EXPECT_EQ(stripped, plain);
  EXPECT_EQ(blocks, 50);
  // The missing four are drawn as dots, in both.
  EXPECT_NE(plain.find(".. .. .."), std::string::npos);
  EXPECT_EQ(plain.find('\x1b'), std::string::npos);
}

TEST(CheckNet, EachColourHasItsOwnBlock) {
  std::map<std::string, std::string> sgrOf;
  for (ColourCode code = kFirstColour; code <= kLastColour; ++code) {
    const std::string text =
        drawn(allOf(code), kStickerCount, Colouring::kAnsi);
    const std::size_t start = text.find('\x1b');
    sgrOf[text.substr(start, text.find('m', start) - start)] =
        std::string(colourText(code));
  }
  EXPECT_EQ(sgrOf.size(), static_cast<std::size_t>(kColourCount));
}

}  // namespace
}  // namespace vestrel::check
