#pragma once
// One face of a cube in a photo: where its 3x3 grid of stickers lies and
// the colour of each sticker.
//
// findFace looks for the face anywhere in a picture of any size the reader
// takes (scan/image.h), filling from a fifth of the picture's shorter side
// to nearly all of it, turned in the picture up to about 25 degrees either
// way, seen at a slant as a hand-held photo is, before any background, on a
// body of any colour. It works on a copy about 360 pixels on its shorter
// side (scan/working_image.h): it finds regions shaped like stickers
// (scan/sticker_regions.h) and the grid that puts the most of them on its
// cells (scan/face_grid.h). Stickers the colour of the body do not stand
// out; the grid is still found when the others fix it, and a face that too
// few fix is not found: vestrel says so rather than guess.
//
// The rows and columns are those of the picture: row 1 is the grid's top
// row as the photo shows it, column 1 its left column, also when the face
// is turned. Each sticker's colour is taken from the full-size picture,
// from the inner half of its cell in grid coordinates: the median of
// points there, then the mean of the half of them nearest to it, so that a
// highlight or a shadow over part of a sticker, and noise, do not move it.

#include <array>
#include <string>

#include "scan/homography.h"
#include "scan/image.h"
#include "scan/samples.h"

namespace vestrel::scan {

// A face's four outer corners in the picture's coordinates
// (scan/homography.h): top left, top right, bottom right, bottom left as
// the photo shows the face.
using Corners = std::array<Point, 4>;

struct FoundFace {
  bool found = false;
  // When not found: why, as a sentence for the user (no full stop).
  std::string problem;
  // When found: the nine colours, row by row as the photo shows the face.
  FaceSamples colours{};
  // When found, the grid's corners; when not, the centred guide square
  // (guideCorners with the default Guide), a place for the user to start
  // from when they place the corners by hand.
  Corners corners{};
  // How sure the find is, from 0 to 1: how many stickers fix the grid, how
  // closely they lie on it, and whether the cells where none stood out
  // look like the body.
  double sureness = 0;
  // How many of the nine stickers stood out from the body.
  int stickersSeen = 0;
};

FoundFace findFace(const ImageView& image);

// The nine colours of the face whose grid has the given corners, sampled
// as findFace samples them, for corners a user placed by hand; points
// outside the picture take the nearest pixel at its border. The view must
// be usable (isUsable).
FaceSamples sampleFace(const ImageView& image, const Corners& corners);

// The live camera's guide: a square in the middle of the picture, its
// side this share of the picture's shorter side, which the user fills with
// the face.
struct Guide {
  double side = 0.6;
};

Corners guideCorners(int width, int height, const Guide& guide);

struct GuideReading {
  FaceSamples colours{};
  // Where the colours were sampled: the found grid's corners when it was
  // used, else the guide's.
  Corners corners{};
  bool snapped = false;
};

// The nine colours within the guide; when findFace finds a face about where
// the guide is (its centre within a quarter of the guide's side of the
// guide's, its size from 0.6 to 1.5 times the guide's), the found grid's
// instead, as the user seldom holds the cube exactly in the guide.
GuideReading sampleGuide(const ImageView& image, const Guide& guide);

}  // namespace vestrel::scan
