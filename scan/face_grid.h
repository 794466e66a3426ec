#pragma once
// The 3x3 grid of one face among the sticker-like regions of a picture:
// the plane map (homography) from grid coordinates to the picture that
// puts the most regions on sticker centres, allowing for perspective and
// for stickers that do not stand out (a sticker the colour of the body, or
// one a highlight splits).
//
// Any three regions where a sticker and its two neighbours along the rows
// and the columns could be propose a lattice; the 3x3 window of that
// lattice that holds the most regions is then refined: a map fitted to the
// regions it holds, the regions nearest each predicted centre taken,
// again, until nothing changes. The fit with the most stickers wins, then
// the one whose centres lie closest to the grid.

#include <array>
#include <optional>
#include <vector>

#include "scan/homography.h"
#include "scan/sticker_regions.h"

namespace vestrel::scan {

struct GridFit {
  // Grid coordinates (scan/homography.h) to the regions' coordinates.
  Homography toPicture;
  // For each cell, row by row in grid coordinates, the index of its region
  // or -1 when none stood out there.
  std::array<int, 9> regionOf{};
  int matched = 0;
  // The matched centres' mean distance from the grid's, in cell sides.
  double meanError = 0;
};

// The best fit of at least three stickers, or nothing.
std::optional<GridFit> findGrid(const std::vector<Region>& regions);

// The fit again with the matches the map predicts, or nothing when fewer
// than three regions match (for a map found elsewhere).
std::optional<GridFit> matchGrid(const std::vector<Region>& regions,
                                 const Homography& toPicture);

}  // namespace vestrel::scan
