// findFace, sampleFace and sampleGuide on photos of known truth made by the
// test renderer: the face found where it is, its rows and columns as the
// photo shows them, each sticker's colour as lit; and a face that cannot
// be found said to be so.

#include "scan/face_finder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/find_error.h"
#include "support/photo_render.h"

namespace vestrel::scan {
namespace {

using photos::cornerError;
using photos::PhotoScene;
namespace paint = photos::paint;

// A face whose nine colours no turn or mirroring of the grid leaves as
// they are, so that rows or columns the wrong way round show.
constexpr FaceSamples kFace = {paint::kBlue,   paint::kGreen,  paint::kYellow,
                               paint::kPink,   paint::kRed,    paint::kBlue,
                               paint::kYellow, paint::kOrange, paint::kGreen};

// Corners within this share of the face's side of the truth, and each
// sticker's colour within this of its lit colour in every channel.
constexpr double kCornerTolerance = 0.06;
constexpr float kColourTolerance = 12;

PhotoScene plainScene() {
  PhotoScene s;
  s.front = kFace;
  for (auto& side : s.sides) side = kFace;
  s.noise = 2;
  s.clutter = 8;
  return s;
}

float colourError(const Rgb& a, const Rgb& b) {
  return std::max(
      {std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// The face is found where it is, and each sticker's colour is its lit
// colour, but where a highlight covers much of the part sampled.
void expectFoundRight(const photos::RenderedPhoto& photo,
                      const FoundFace& face) {
  ASSERT_TRUE(face.found) << face.problem;
  EXPECT_TRUE(face.problem.empty());
  EXPECT_LE(cornerError(face.corners, photo.corners), kCornerTolerance);
  EXPECT_GE(face.sureness, 0.5);
  EXPECT_LE(face.sureness, 1.0);
  for (std::size_t k = 0; k < 9; ++k) {
    if (photo.highlighted[k] > 0.4) continue;
    EXPECT_LE(colourError(face.colours[k], photo.lit[k]), kColourTolerance)
        << "sticker " << k << ": found " << face.colours[k].r << " "
        << face.colours[k].g << " " << face.colours[k].b << ", lit "
        << photo.lit[k].r << " " << photo.lit[k].g << " " << photo.lit[k].b;
  }
}

struct FoundCase {
  const char* name;
  PhotoScene scene;
  int jpegQuality = 0;
};

void PrintTo(const FoundCase& c, std::ostream* out) { *out << c.name; }

FoundCase foundCase(const char* name, auto change, int jpegQuality = 0) {
  PhotoScene s = plainScene();
  change(s);
  return {name, s, jpegQuality};
}

std::vector<FoundCase> foundCases() {
  return {
      foundCase("straight", [](PhotoScene&) {}),
      foundCase("fifthOfThePicture", [](PhotoScene& s) { s.faceShare = 0.2; }),
      foundCase("nearlyAllOfThePicture",
                [](PhotoScene& s) { s.faceShare = 0.95; }),
      foundCase("turned25Left", [](PhotoScene& s) { s.turnDegrees = -25; }),
      foundCase("turned25Right", [](PhotoScene& s) { s.turnDegrees = 25; }),
      foundCase("turned10Small",
                [](PhotoScene& s) {
                  s.turnDegrees = 10;
                  s.faceShare = 0.25;
                }),
      foundCase("yaw25", [](PhotoScene& s) { s.yawDegrees = 25; }),
      foundCase("pitchMinus25", [](PhotoScene& s) { s.pitchDegrees = -25; }),
      foundCase("tiltedAndTurned",
                [](PhotoScene& s) {
                  s.yawDegrees = -20;
                  s.pitchDegrees = 20;
                  s.turnDegrees = 15;
                  s.faceShare = 0.6;
                }),
      foundCase("inACorner",
                [](PhotoScene& s) {
                  s.faceShare = 0.3;
                  s.centreX = 0.2;
                  s.centreY = 0.8;
                }),
      foundCase("whiteBody", [](PhotoScene& s) { s.body = paint::kWhiteBody; }),
      foundCase("greyBody", [](PhotoScene& s) { s.body = paint::kGreyBody; }),
      foundCase("purpleBody",
                [](PhotoScene& s) { s.body = paint::kPurpleBody; }),
      foundCase("blackStickersOnBlackBody",
                [](PhotoScene& s) {
                  s.front[1] = paint::kBlack;
                  s.front[3] = paint::kBlack;
                  s.front[8] = paint::kBlack;
                }),
      foundCase("whiteStickersOnWhiteBody",
                [](PhotoScene& s) {
                  s.body = paint::kWhiteBody;
                  s.front[0] = paint::kWhite;
                  s.front[4] = paint::kWhite;
                  s.front[5] = paint::kWhite;
                }),
      // Dark seams where the pieces meet, down the middle of a white
      // body's gaps: the body is its white, not the seams' dark.
      foundCase("whiteBodyWithDarkSeams",
                [](PhotoScene& s) {
                  s.body = paint::kWhiteBody;
                  s.seamWidth = 0.025;
                  s.front[0] = paint::kWhite;
                  s.front[5] = paint::kWhite;
                  s.faceShare = 0.3;
                  s.turnDegrees = 7;
                }),
      foundCase("blackBottomRowOnBlackBodyBeforeLightWall",
                [](PhotoScene& s) {
                  s.front[6] = s.front[7] = s.front[8] = paint::kBlack;
                  s.clutter = 0;
                  s.background = {200, 190, 170};
                }),
      foundCase("crowdedBackground", [](PhotoScene& s) { s.clutter = 60; }),
      // Floor tiles line up as a face's stickers do, in 3x3 windows all
      // round the face; a face's grid stops at its body's edge.
      foundCase("onTilesAStickerWide",
                [](PhotoScene& s) {
                  s.tileShare = 0.17;
                  s.turnDegrees = 12;
                }),
      foundCase("onTilesHalfAStickerWide",
                [](PhotoScene& s) {
                  s.tileShare = 0.09;
                  s.faceShare = 0.55;
                }),
      foundCase("onLightTilesWithBlackStickersOnBlackBody",
                [](PhotoScene& s) {
                  s.tileShare = 0.2;
                  s.background = {215, 205, 190};
                  s.front[2] = paint::kBlack;
                  s.front[6] = paint::kBlack;
                  s.turnDegrees = -8;
                }),
      foundCase("warmLight",
                [](PhotoScene& s) {
                  s.lightColour = {1.2f, 1.0f, 0.75f};
                }),
      foundCase("coolDimLight",
                [](PhotoScene& s) {
                  s.lightColour = {0.8f, 0.95f, 1.2f};
                  s.brightness = 0.55;
                }),
      foundCase("highlight",
                [](PhotoScene& s) {
                  s.highlight = 0.9;
                  s.highlightX = 0.45;
                  s.highlightY = 0.3;
                  s.highlightRadius = 0.1;
                }),
      foundCase("shadow",
                [](PhotoScene& s) {
                  s.shadow = 0.5;
                  s.shadowDegrees = 30;
                }),
      foundCase("noisy", [](PhotoScene& s) { s.noise = 6; }),
      foundCase(
          "jpeg75", [](PhotoScene&) {}, 75),
      foundCase(
          "jpeg75Small", [](PhotoScene& s) { s.faceShare = 0.22; }, 75),
      foundCase("small320x240",
                [](PhotoScene& s) {
                  s.width = 320;
                  s.height = 240;
                }),
      foundCase("portrait480x640",
                [](PhotoScene& s) {
                  s.width = 480;
                  s.height = 640;
                  s.turnDegrees = -12;
                }),
      foundCase(
          "large1280x720",
          [](PhotoScene& s) {
            s.width = 1280;
            s.height = 720;
            s.yawDegrees = 15;
          },
          85),
  };
}

class FaceFound : public testing::TestWithParam<FoundCase> {};

TEST_P(FaceFound, WhereItIsWithItsColours) {
  auto photo = photos::renderPhoto(GetParam().scene);
  if (GetParam().jpegQuality > 0) {
    auto decoded =
        decodeImage(photos::encodeJpeg(photo.image, GetParam().jpegQuality));
    ASSERT_TRUE(decoded.image) << decoded.problem;
    photo.image = *decoded.image;
  }
  expectFoundRight(photo, findFace(photo.image.view()));
}

INSTANTIATE_TEST_SUITE_P(Find, FaceFound, testing::ValuesIn(foundCases()),
                         [](const auto& info) {
                           return std::string(info.param.name);
                         });

TEST(FaceFinder, ReadsRgbaAsRgb) {
  const auto photo = photos::renderPhoto(plainScene());
  Image rgba{photo.image.width, photo.image.height, 4, {}};
  for (std::size_t i = 0; i < photo.image.pixels.size(); i += 3) {
    rgba.pixels.insert(rgba.pixels.end(),
                       {photo.image.pixels[i], photo.image.pixels[i + 1],
                        photo.image.pixels[i + 2], 255});
  }
  const FoundFace fromRgb = findFace(photo.image.view());
  const FoundFace fromRgba = findFace(rgba.view());
  ASSERT_TRUE(fromRgba.found) << fromRgba.problem;
  EXPECT_EQ(fromRgba.colours, fromRgb.colours);
  EXPECT_EQ(fromRgba.corners, fromRgb.corners);
}

struct NotFoundCase {
  const char* name;
  PhotoScene scene;
  std::string problemStart;
};

void PrintTo(const NotFoundCase& c, std::ostream* out) { *out << c.name; }

std::vector<NotFoundCase> notFoundCases() {
  const std::string bodySentence =
      "a face whose stickers match the body (a Black face on a black body) "
      "cannot be found";
  const std::string noFace = "no cube face found; " + bodySentence;
  PhotoScene blackFace = plainScene();
  blackFace.front.fill(paint::kBlack);
  PhotoScene mostlyBlack = plainScene();
  for (const std::size_t k : {0, 1, 2, 3, 5, 7})
    mostlyBlack.front[k] = paint::kBlack;
  PhotoScene noCube = plainScene();
  noCube.cube = false;
  noCube.clutter = 80;
  PhotoScene blank = plainScene();
  blank.cube = false;
  blank.clutter = 0;
  // The bottom row Black, on a black body before a black wall: the grid may
  // as well lie a row lower.
  PhotoScene rowLost = plainScene();
  rowLost.front[6] = rowLost.front[7] = rowLost.front[8] = paint::kBlack;
  rowLost.clutter = 0;
  rowLost.background = paint::kBlackBody;
  // Floor tiles of a sticker's size and no cube: every 3x3 window of them
  // is part of a larger lattice, no face.
  PhotoScene tiles = plainScene();
  tiles.cube = false;
  tiles.tileShare = 0.17;
  PhotoScene tiny = plainScene();
  tiny.width = 40;
  tiny.height = 30;
  return {
      {"blackFaceOnBlackBody", blackFace, noFace},
      // The three left stand on their corners in the only lattice they
      // propose, one along a face's diagonals: none fills a cell.
      {"sixBlackStickersOnBlackBody", mostlyBlack,
       "no cube face found: only 0 shapes line up as a face's stickers do, too "
       "few to place its grid; " +
           bodySentence},
      {"noCube", noCube, "no cube face found"},
      {"blankWall", blank, noFace},
      {"bottomRowLostInTheDark", rowLost,
       "no cube face found: the stickers that stand out fit a face's grid in "
       "more than one place; " +
           bodySentence},
      {"tiledFloor", tiles,
       "no cube face found: the stickers that stand out fit a face's grid in "
       "more than one place; " +
           bodySentence},
      {"tinyPicture", tiny,
       "the picture is too small to find a cube face in: 40 x 30 pixels"},
  };
}

class FaceNotFound : public testing::TestWithParam<NotFoundCase> {};

TEST_P(FaceNotFound, IsSaidSo) {
  const auto photo = photos::renderPhoto(GetParam().scene);
  const FoundFace face = findFace(photo.image.view());
  EXPECT_FALSE(face.found);
  EXPECT_EQ(face.sureness, 0);
  EXPECT_EQ(face.problem.substr(0, GetParam().problemStart.size()),
            GetParam().problemStart)
      << face.problem;
  // Where the user may start placing the corners by hand: the guide.
  EXPECT_EQ(face.corners,
            guideCorners(photo.image.width, photo.image.height, Guide{}));
}

INSTANTIATE_TEST_SUITE_P(Find, FaceNotFound, testing::ValuesIn(notFoundCases()),
                         [](const auto& info) {
                           return std::string(info.param.name);
                         });

TEST(FaceFinder, RefusesAViewItCannotRead) {
  const std::uint8_t pixel[4] = {};
  for (const ImageView view :
       {ImageView{nullptr, 10, 10, 3}, ImageView{pixel, 1, 1, 2},
        ImageView{pixel, 0, 1, 3}, ImageView{pixel, 9000, 1, 3}}) {
    const FoundFace face = findFace(view);
    EXPECT_FALSE(face.found);
    EXPECT_FALSE(face.problem.empty());
  }
}

// Corners a user placed by hand: the colours are those of the cells they
// span, whatever the finder makes of the picture.
TEST(SampleFace, TakesTheCornersGiven) {
  PhotoScene s = plainScene();
  s.front.fill(paint::kBlack);  // the finder sees no face here
  s.front[4] = paint::kYellow;
  s.turnDegrees = 20;
  const auto photo = photos::renderPhoto(s);
  const FaceSamples colours = sampleFace(photo.image.view(), photo.corners);
  for (std::size_t k = 0; k < 9; ++k) {
    EXPECT_LE(colourError(colours[k], photo.lit[k]), kColourTolerance)
        << "sticker " << k;
  }
}

TEST(SampleFace, CornersOffThePictureTakeItsBorder) {
  const Image image{4, 4, 3, std::vector<std::uint8_t>(48, 77)};
  const Corners far = {{{-100, -100}, {200, -100}, {200, 200}, {-100, 200}}};
  for (const Rgb& c : sampleFace(image.view(), far))
    EXPECT_EQ(c, (Rgb{77, 77, 77}));
}

TEST(SampleGuide, SnapsToTheFaceFoundNearTheGuide) {
  PhotoScene s = plainScene();
  s.faceShare = 0.55;  // the guide is 0.6
  s.centreX = 0.53;
  s.turnDegrees = 8;
  const auto photo = photos::renderPhoto(s);
  const GuideReading reading = sampleGuide(photo.image.view(), Guide{});
  EXPECT_TRUE(reading.snapped);
  EXPECT_LE(cornerError(reading.corners, photo.corners), kCornerTolerance);
  for (std::size_t k = 0; k < 9; ++k) {
    EXPECT_LE(colourError(reading.colours[k], photo.lit[k]), kColourTolerance);
  }
}

TEST(SampleGuide, ReadsTheGuideWhenNoFaceIsNearIt) {
  PhotoScene s = plainScene();
  s.faceShare = 0.25;
  s.centreX = 0.15;  // a face, but far from the guide
  s.centreY = 0.8;
  s.clutter = 0;
  s.background = {90, 160, 200};
  const auto photo = photos::renderPhoto(s);
  const GuideReading reading = sampleGuide(photo.image.view(), Guide{0.5});
  EXPECT_FALSE(reading.snapped);
  EXPECT_EQ(reading.corners, guideCorners(640, 480, Guide{0.5}));
  const std::uint8_t* middle = photo.image.view().at(320, 240);
  const Rgb wall{static_cast<float>(middle[0]), static_cast<float>(middle[1]),
                 static_cast<float>(middle[2])};
  for (const Rgb& c : reading.colours) {
    EXPECT_LE(colourError(c, wall), kColourTolerance);
  }
}

TEST(GuideCorners, CentredSquareOfTheShorterSide) {
  const Corners c = guideCorners(640, 480, Guide{0.5});
  EXPECT_EQ(c[0], (Point{200, 120}));
  EXPECT_EQ(c[1], (Point{440, 120}));
  EXPECT_EQ(c[2], (Point{440, 360}));
  EXPECT_EQ(c[3], (Point{200, 360}));
}

}  // namespace
}  // namespace vestrel::scan
