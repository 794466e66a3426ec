#pragma once
// Photos of a cube for the photo reader's tests and benchmarks, made by a
// small software renderer, with the truth that made them: a 3x3x3 cube of
// a body colour with rounded square stickers and gaps between them, seen
// by a pinhole camera so that one face faces the camera, at a chosen size
// and place in the picture, turned in the picture and tilted away, before
// a background with clutter, under a light of some colour and strength,
// with a highlight on part of the face, a shadow falling across the
// picture, a lens's softness and sensor noise; and PNG or JPEG files of
// such pictures.

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "scan/face_finder.h"
#include "scan/image.h"
#include "scan/samples.h"

namespace vestrel::photos {

using scan::Rgb;

// Sticker colours, as painted.
namespace paint {
inline constexpr Rgb kBlue{0, 70, 173};
inline constexpr Rgb kBlack{28, 28, 30};
inline constexpr Rgb kGreen{0, 155, 72};
inline constexpr Rgb kYellow{255, 213, 0};
inline constexpr Rgb kPink{250, 110, 170};
inline constexpr Rgb kRed{183, 18, 52};
inline constexpr Rgb kWhite{245, 245, 245};
inline constexpr Rgb kOrange{255, 88, 0};
// Bodies.
inline constexpr Rgb kBlackBody{22, 22, 24};
inline constexpr Rgb kWhiteBody{236, 236, 232};
inline constexpr Rgb kGreyBody{120, 120, 125};
inline constexpr Rgb kPurpleBody{95, 45, 125};
}  // namespace paint

// vestrel's six colours (Be, Bk, Gn, Yw, Pk, Rd) and the usual set of
// white, yellow, red, orange, blue and green.
inline constexpr std::array<Rgb, 6> kVestrelColours = {
    paint::kBlue,   paint::kBlack, paint::kGreen,
    paint::kYellow, paint::kPink,  paint::kRed};
inline constexpr std::array<Rgb, 6> kUsualColours = {
    paint::kWhite,  paint::kYellow, paint::kRed,
    paint::kOrange, paint::kBlue,   paint::kGreen};

struct PhotoScene {
  int width = 640;
  int height = 480;

  // The face that faces the camera, row by row as the photo shows it (row
  // 1 at the top when the face is not turned); the four around it (top,
  // right, bottom, left), which a tilt shows a little of; the body.
  scan::FaceSamples front{};
  std::array<scan::FaceSamples, 4> sides{};
  Rgb body = paint::kBlackBody;
  // Each sticker's margin within its cubie's side (the gap between two
  // stickers is twice that) and its corners' radius, in cubie sides.
  double stickerMargin = 0.07;
  double stickerRounding = 0.12;
  // The seams where the cube's pieces meet: dark lines this wide, in cubie
  // sides, down the middle of the gaps between stickers (0 for none).
  double seamWidth = 0;
  Rgb seam{35, 35, 38};

  // The face's side, seen straight on, as a share of the picture's
  // shorter side; the face's centre as shares of the width and height;
  // its turn in the picture (degrees, clockwise); its tilt away from the
  // line of sight, about the picture's vertical axis (yaw, positive turns
  // the right edge away) and its horizontal axis (pitch, positive turns the
  // top edge away).
  double faceShare = 0.5;
  double centreX = 0.5;
  double centreY = 0.5;
  double turnDegrees = 0;
  double yawDegrees = 0;
  double pitchDegrees = 0;
  // The camera's field of view across the picture's longer side.
  double fieldOfViewDegrees = 60;

  // The light: its colour (a factor per channel: the cast a camera's white
  // balance leaves), its strength, and the share of it that comes from
  // all round (the rest falls from the upper left, in front).
  Rgb lightColour{1, 1, 1};
  double brightness = 1;
  double ambient = 0.6;
  // A highlight on the face: its strength (1 adds full white at its
  // middle), its middle in face coordinates (0 to 1 across and down) and
  // its radius in face sides.
  double highlight = 0;
  double highlightX = 0.3;
  double highlightY = 0.3;
  double highlightRadius = 0.2;
  // A shadow across the picture: the share of light lost at its dark
  // side, and the direction it darkens towards (degrees from the right,
  // clockwise).
  double shadow = 0;
  double shadowDegrees = 0;

  // Whether the cube is in the picture at all.
  bool cube = true;
  // The background's colour and the number of shapes strewn on it.
  Rgb background{150, 140, 125};
  int clutter = 0;
  // A tiled floor under the clutter: square tiles of the background's
  // colour, their side this share of the picture's shorter side (0 for no
  // tiles), set in grout of its own colour a tenth of a tile wide.
  double tileShare = 0;
  Rgb grout{60, 58, 55};
  // Lens softness (a 3x3 blur) and the sensor noise's standard deviation
  // per channel.
  bool soft = true;
  double noise = 0;
  unsigned seed = 1;
};

struct RenderedPhoto {
  scan::Image image;  // RGB
  // The face's outer corners in the picture: top left, top right, bottom
  // right and bottom left as the photo shows the face.
  scan::Corners corners{};
  // The nine stickers' colours as lit at their centres (before any
  // highlight or noise), row by row as the photo shows them.
  scan::FaceSamples lit{};
  // For each sticker, the share of the inner half of its cell (the part
  // the finder samples) that the highlight brightens by more than 8 in any
  // channel.
  std::array<double, 9> highlighted{};
};

RenderedPhoto renderPhoto(const PhotoScene& scene);

// A scene within the limits the face finder is made for: the face from a
// fifth of the picture's shorter side to 95 % of it, anywhere in the
// picture, turned up to 25 degrees either way, tilted up to 25 degrees
// each way; random stickers of one of the two colour sets on a black,
// white or coloured body; lights of any colour a camera's white balance
// leaves, highlight, shadow, clutter and noise. The face lies wholly in
// the picture.
PhotoScene randomScene(std::mt19937& rng, int width, int height);

// The nine stickers of a face, each a random colour of the set.
scan::FaceSamples randomFace(std::mt19937& rng,
                             const std::array<Rgb, 6>& colours);

// The whole face within the picture, with a margin of this share of the
// shorter side.
bool faceInside(const PhotoScene& scene, double margin);

std::vector<std::uint8_t> encodePng(const scan::Image& image);
std::vector<std::uint8_t> encodeJpeg(const scan::Image& image, int quality);

}  // namespace vestrel::photos
