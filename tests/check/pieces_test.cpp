// cube/pieces.h held against the three-dimensional model of tests/support:
// each slot's stickers are exactly one cubie's, in the order the header
// promises, and the lookups by faces find the slot whose faces they are.

#include "cube/pieces.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "support/cube_model.h"

namespace vestrel {
namespace {

bool isTopOrBottom(StickerIndex s) {
  const model::Vec n = model::placeOf(s).normal;
  return n.y != 0;
}

bool isFrontOrBack(StickerIndex s) {
  const model::Vec n = model::placeOf(s).normal;
  return n.z != 0;
}

// The model piece that holds sticker s.
const model::Piece& modelPieceOf(StickerIndex s) {
  for (const model::Piece& piece : model::pieces()) {
    if (std::count(piece.stickers.begin(), piece.stickers.end(), s) > 0)
      return piece;
  }
  throw std::logic_error("sticker on no piece");
}

// The list rotated so that it starts with first.
std::vector<StickerIndex> startingAt(std::vector<StickerIndex> list,
                                     StickerIndex first) {
  std::rotate(list.begin(), std::find(list.begin(), list.end(), first),
              list.end());
  return list;
}

TEST(Pieces, EachCornerSlotIsOneCubieClockwiseFromItsTopOrBottomSticker) {
  std::set<model::Vec> positions;
  for (const CornerSlot& slot : kCornerSlots) {
    const model::Piece& piece = modelPieceOf(slot[0]);
    ASSERT_EQ(piece.stickers.size(), 3u) << slot[0];
    // The model lists a corner clockwise as seen from outside.
    EXPECT_EQ(startingAt(piece.stickers, slot[0]),
              std::vector<StickerIndex>(slot.begin(), slot.end()))
        << "corner of sticker " << slot[0];
    EXPECT_TRUE(isTopOrBottom(slot[0])) << slot[0];
    positions.insert(piece.position);
  }
  EXPECT_EQ(positions.size(), static_cast<std::size_t>(kCornerCount));
}

TEST(Pieces, EachEdgeSlotIsOneCubieFromItsReferenceSticker) {
  std::set<model::Vec> positions;
  for (const EdgeSlot& slot : kEdgeSlots) {
    const model::Piece& piece = modelPieceOf(slot[0]);
    ASSERT_EQ(piece.stickers.size(), 2u) << slot[0];
    EXPECT_EQ(
        std::set<StickerIndex>(piece.stickers.begin(), piece.stickers.end()),
        std::set<StickerIndex>(slot.begin(), slot.end()))
        << "edge of sticker " << slot[0];
    // Top or Bottom where the edge has a sticker there, else Front or Back.
    const bool touchesTopOrBottom =
        isTopOrBottom(slot[0]) || isTopOrBottom(slot[1]);
    EXPECT_TRUE(touchesTopOrBottom ? isTopOrBottom(slot[0])
                                   : isFrontOrBack(slot[0]))
        << slot[0];
    positions.insert(piece.position);
  }
  EXPECT_EQ(positions.size(), static_cast<std::size_t>(kEdgeCount));
}

TEST(Pieces, CentresAndOppositeFacesFollowTheGeometry) {
  for (FaceIndex face = 0; face < kFaceCount; ++face) {
    const model::Vec centre = model::placeOf(centreOf(face)).position;
    EXPECT_EQ(centre, model::outwardNormal(face)) << face;
    EXPECT_EQ(faceOfSticker(centreOf(face)), face);
    EXPECT_EQ(model::outwardNormal(oppositeFace(face)),
              -model::outwardNormal(face))
        << face;
  }
}

// The slot on given faces is the cubie whose position is the sum of their
// normals; faces that do not all meet have none.
TEST(Pieces, SlotsOnFacesAreTheCubiesWhereThoseFacesMeet) {
  for (FaceIndex a = 0; a < kFaceCount; ++a) {
    for (FaceIndex b = 0; b < kFaceCount; ++b) {
      const bool edgeExists = a != b && oppositeFace(a) != b;
      const int edge = edgeSlotOnFaces({a, b});
      ASSERT_EQ(edge >= 0, edgeExists) << a << ' ' << b;
      if (edgeExists) {
        EXPECT_EQ(modelPieceOf(kEdgeSlots[edge][0]).position,
                  model::outwardNormal(a) + model::outwardNormal(b));
      }
      for (FaceIndex c = 0; c < kFaceCount; ++c) {
        const bool cornerExists = edgeExists && c != a && c != b &&
                                  oppositeFace(c) != a && oppositeFace(c) != b;
        const int corner = cornerSlotOnFaces({a, b, c});
        ASSERT_EQ(corner >= 0, cornerExists) << a << ' ' << b << ' ' << c;
        if (cornerExists) {
          EXPECT_EQ(modelPieceOf(kCornerSlots[corner][0]).position,
                    model::outwardNormal(a) + model::outwardNormal(b) +
                        model::outwardNormal(c));
        }
      }
    }
  }
}

}  // namespace
}  // namespace vestrel
