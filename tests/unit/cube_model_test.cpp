// The three-dimensional cube model of tests/support checked against facts
// of the geometry that hold whatever the program does.

#include "support/cube_model.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

namespace vestrel::model {
namespace {

TEST(CubeModel, FarEdgesBorderTheOppositeFaces) {
  for (FaceIndex f = 0; f < kFaceCount; ++f) {
    EXPECT_EQ(outwardNormal(bordersOf(f).beyondRow2), rowDirection(f)) << f;
    EXPECT_EQ(outwardNormal(bordersOf(f).beyondColumn2), columnDirection(f))
        << f;
  }
}

TEST(CubeModel, EveryFaceIsReadFromOutside) {
  // Seen from outside, columns run right and rows run down, so that
  // right x down points into the cube.
  for (FaceIndex f = 0; f < kFaceCount; ++f) {
    EXPECT_EQ(cross(columnDirection(f), rowDirection(f)), -outwardNormal(f))
        << f;
  }
}

TEST(CubeModel, StickersCoverEightCornersTwelveEdgesSixCentres) {
  std::set<std::pair<Vec, Vec>> places;
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    places.insert({placeOf(s).position, placeOf(s).normal});
  }
  EXPECT_EQ(places.size(), 54u);

  std::map<std::size_t, int> piecesBySize;
  std::set<StickerIndex> onAPiece;
  for (const Piece& piece : pieces()) {
    const Vec p = piece.position;
    const int nonZero = (p.x != 0) + (p.y != 0) + (p.z != 0);
    EXPECT_EQ(piece.stickers.size(), static_cast<std::size_t>(nonZero));
    ++piecesBySize[piece.stickers.size()];
    onAPiece.insert(piece.stickers.begin(), piece.stickers.end());
  }
  EXPECT_EQ(piecesBySize[3], 8);
  EXPECT_EQ(piecesBySize[2], 12);
  EXPECT_EQ(piecesBySize[1], 6);
  EXPECT_EQ(onAPiece.size(), 54u);
  EXPECT_EQ(corners().size(), 8u);
  EXPECT_EQ(edges().size(), 12u);
}

TEST(CubeModel, TurnsFollowTheirRingsClockwiseSeenFromLeftTopFront) {
  const std::array<FaceIndex, 3> seenFrom = {kLeft, kTop, kFront};
  for (int axis = 0; axis < 3; ++axis) {
    const auto& ring = axisTurn(axis).ring;
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(quarterTurn(axis, outwardNormal(ring[i])),
                outwardNormal(ring[(i + 1) % 4]))
          << "axis " << axis << " ring step " << i;
    }
    // A positive quarter turn is anticlockwise seen from the tip of its axis,
    // so it is clockwise seen from the face opposite that tip.
    EXPECT_EQ(turnAxis(axis), -outwardNormal(seenFrom[axis])) << axis;
  }
}

TEST(CubeModel, OuterLayersLieAgainstTheirFaces) {
  struct Layer {
    int move;
    FaceIndex face;
  };
  // Moves 0, 2, 3, 5, 6, 8: X0, X2, Y0, Y2, Z0, Z2.
  const Layer outer[] = {{0, kLeft},   {2, kRight}, {3, kTop},
                         {5, kBottom}, {6, kBack},  {8, kFront}};
  for (const Layer& layer : outer) {
    const Vec axis = turnAxis(layer.move / 3);
    EXPECT_EQ(layerCoordinate(layer.move / 3, layer.move % 3) * axis,
              outwardNormal(layer.face))
        << "move " << layer.move;
  }
}

TEST(CubeModel, CornersGoClockwiseFromTheirLowestSticker) {
  // Seen from outside, the corner between Top, Front and Right shows Top,
  // Right, Front clockwise; the one between Top, Front and Left shows Top,
  // Front, Left.
  struct Case {
    Vec position;
    std::vector<StickerIndex> stickers;
  };
  const Case cases[] = {
      {{1, 1, 1},
       {stickerOf(kFront, 0, 2), stickerOf(kTop, 2, 2),
        stickerOf(kRight, 0, 0)}},
      {{-1, 1, 1},
       {stickerOf(kFront, 0, 0), stickerOf(kLeft, 0, 2),
        stickerOf(kTop, 2, 0)}},
  };
  for (const Case& c : cases) {
    bool found = false;
    for (const Piece& corner : corners()) {
      if (corner.position != c.position) continue;
      found = true;
      EXPECT_EQ(corner.stickers, c.stickers);
    }
    EXPECT_TRUE(found);
  }
}

TEST(CubeModel, EveryCornerTurnsTheSameWayRound) {
  // Whatever a move does to a corner, the clockwise order of its stickers
  // stays clockwise: the sticker after s in one corner lands on the sticker
  // after s's destination in the other.
  for (int move = 0; move < 9; ++move) {
    for (const Piece& corner : corners()) {
      for (std::size_t i = 0; i < 3; ++i) {
        const StickerIndex from = destination(move, corner.stickers[i]);
        const StickerIndex next =
            destination(move, corner.stickers[(i + 1) % 3]);
        const Piece* landed = nullptr;
        for (const Piece& other : corners()) {
          if (other.position == placeOf(from).position) landed = &other;
        }
        ASSERT_NE(landed, nullptr);
        const auto& s = landed->stickers;
        const std::size_t at = static_cast<std::size_t>(
            std::find(s.begin(), s.end(), from) - s.begin());
        ASSERT_LT(at, 3u);
        EXPECT_EQ(s[(at + 1) % 3], next) << "move " << move;
      }
    }
  }
}

TEST(CubeModel, AfterMovesAppliesTheMovesInOrder) {
  Stickers labels{};
  for (StickerIndex s = 0; s < kStickerCount; ++s) labels[s] = s;
  EXPECT_EQ(afterMoves(labels, {}), labels);
  // X0 then Y0: the label of sticker 0 (Front, row 0, column 0) goes down
  // the Left layer to Bottom 27, which Y0 leaves alone; Y0 then X0 carries
  // it to Left 36 first, and X0 turns Left's corner on to 38.
  EXPECT_EQ(afterMoves(labels, {0, 3})[27], 0);
  EXPECT_EQ(afterMoves(labels, {3, 0})[38], 0);
  for (int move = 0; move < 9; ++move) {
    EXPECT_EQ(afterMoves(labels, {move, move, move, move}), labels) << move;
    EXPECT_NE(afterMoves(labels, {move}), labels) << move;
  }
}

}  // namespace
}  // namespace vestrel::model
