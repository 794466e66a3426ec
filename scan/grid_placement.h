#pragma once
// Where a face's grid lies, judged with the picture. The regions alone
// may fit a grid one row or column off, when stickers the colour of the
// body leave a row or a column empty, or when a shape of the background
// lines up with the stickers. So each fitted grid (scan/face_grid.h) is
// tried in its own place and shifted by one cell each way, and the
// placements are weighed:
//  - first by their stickers: the cells that hold a sticker-like region,
//    but for a foreign one, whose every gap to a neighbouring sticker is
//    not the body's colour (a face's stickers are set in its body; a shape
//    of the background that lines up with them is not), or one that does
//    not fill its cell up to near its corners, as a face's square sticker
//    does (a lattice along the diagonals of another, a bigger puzzle's or
//    a floor's, has cells whose shapes stand on a corner);
//  - then by the other cells that look like stickers the colour of the
//    body (one colour, the body's), as a Black sticker on a black body
//    does, and those whose region is of the body's colour: a cell off the
//    picture, on the background or on another face is no sticker of this
//    one;
//  - then by how closely the stickers lie on the grid.
// The body's colour is that of the gaps between the fitted grid's
// neighbouring stickers, along their middles or beside them, whichever is
// more of one colour: a cube's pieces meet at the middle, often in a seam
// darker than a white body, while a small face's softened gap shows the
// body only at its middle. Colours are compared as the working image shows
// them, a dark picture brightened (scan/working_image.h).

#include <optional>
#include <vector>

#include "scan/face_grid.h"
#include "scan/homography.h"
#include "scan/image.h"
#include "scan/sticker_regions.h"

namespace vestrel::scan {

struct Placement {
  // In working-image coordinates.
  GridFit fit;
  // Grid coordinates to the full-size picture's.
  Homography toImage;
  int stickers = 0;  // matched, less the foreign ones
  int bodyLike = 0;
};

struct PlacementChoice {
  std::optional<Placement> best;
  // The best placement elsewhere (its corners a third of a cell or more
  // from the best's), if any.
  std::optional<Placement> rival;
};

// The best placement of the fitted grids, each first laid as the photo
// shows it (layAsShown, scan/face_grid.h); workToImage maps the working
// image's coordinates to the full-size picture's and brightening is the
// working image's.
PlacementChoice choosePlacement(const ImageView& image,
                                const Homography& workToImage,
                                double brightening,
                                const std::vector<Region>& regions,
                                const std::vector<GridFit>& fits);

}  // namespace vestrel::scan
