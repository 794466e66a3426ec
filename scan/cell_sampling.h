#pragma once
// The colour of a part of a face, measured robustly: points spread evenly
// over a rectangle of grid coordinates, each the picture's pixel under it,
// their median taken per channel, then the mean of the half of the points
// nearest to that median. Up to half of the points may be off (a
// highlight, a shadow's edge, a speck) without moving the result much.

#include <span>

#include "scan/homography.h"
#include "scan/image.h"
#include "scan/samples.h"

namespace vestrel::scan {

struct CellSample {
  Rgb colour;
  // How far the points in the nearer half lie from the colour at most, in
  // the largest channel difference: small for a sticker of one colour.
  double spread = 0;
};

// The rectangle from low to high in grid coordinates, mapped into the
// picture by toPicture, sampled at points x points.
CellSample sampleCell(const ImageView& image, const Homography& toPicture,
                      Point low, Point high, int points);

// The same measure over colours already taken.
CellSample robustColour(std::span<Rgb> colours);

}  // namespace vestrel::scan
