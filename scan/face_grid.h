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
#include <cstddef>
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

struct Grids {
  std::vector<GridFit> fits;
  // The most stickers of a 3x3 window of a lattice larger than a face's
  // grid (a tiled floor, a bigger puzzle), which fits a face's grid in
  // more than one place; 0 when there is none.
  int latticeStickers = 0;
};

// The best fits of at least three stickers, at most the given number, each
// of another set of regions: the one with the most stickers first, of as
// many the closest. The picture decides between them (scan/face_finder.h):
// a fit that takes a shape of the background for a sticker may hold one
// sticker more than the right one. A window of a larger lattice is no
// face's grid: a face's grid stops at its body's edge, so a fit is left
// out when three or more of the cells up to two out from it hold shapes of
// its stickers' size, shape and colours, beyond the 3x3 window of them
// that holds the most.
Grids findGrids(const std::vector<Region>& regions, std::size_t most);

// The fit laid so that its rows run across the picture from the top and its
// columns from the left, as the photo shows the face: of the eight ways to
// lay a square grid onto itself, the one whose rows point most to the right
// and columns most down. A face turned by less than 45 degrees either way
// has its top row at the top.
GridFit layAsShown(const GridFit& fit);

// The fit refined from a map found elsewhere, such as a fit shifted by a
// cell, as the fits findGrids proposes are; nothing when fewer than three
// regions then lie on its cells, or when it is a window of a larger
// lattice.
std::optional<GridFit> refineGrid(const std::vector<Region>& regions,
                                  const Homography& start);

}  // namespace vestrel::scan
