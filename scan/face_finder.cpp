#include "scan/face_finder.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "scan/cell_sampling.h"
#include "scan/exact_math.h"
#include "scan/face_grid.h"
#include "scan/grid_placement.h"
#include "scan/sticker_regions.h"
#include "scan/working_image.h"

namespace vestrel::scan {
namespace {

// The working copy's shorter side: a face of a fifth of it still has
// stickers some 20 pixels across, and the whole search stays within a few
// milliseconds.
constexpr int kWorkingShortSide = 360;
// A smaller picture leaves too few pixels for a sticker.
constexpr int kSmallestPicture = 48;
// Points per side of the square of points each sticker is sampled at.
constexpr int kSamplePoints = 8;
// The fewest stickers that fix a grid, and the least sureness that counts
// as found.
constexpr int kFewestStickers = 5;
constexpr double kLeastSureness = 0.5;
// The grids the regions fit that the picture then decides between.
constexpr std::size_t kCandidates = 6;

const char* const kNoFace = "no cube face found";
const char* const kMoreThanOnePlace =
    "the stickers that stand out fit a face's grid in more than one place";
const char* const kBodyColoured =
    "a face whose stickers match the body (a Black face on a black body) "
    "cannot be found";

// The sticker-like regions' sizes for a face from a sixth of the shorter
// side (a fifth, less a margin) to all of it, with perspective.
RegionLimits limitsFor(const WorkingImage& work) {
  const double shorter = std::min(work.width, work.height);
  const double smallest = 0.0255 * shorter;
  const double largest = 0.41 * shorter;
  return {std::max(12.0, smallest * smallest), largest * largest};
}

Homography scaling(double x, double y) {
  return Homography({x, 0, 0, 0, y, 0, 0, 0, 1});
}

// How sure a placement is: by the share of the nine cells that hold a
// sticker or look like one the colour of the body (the latter counting
// half), squared so that each cell short counts; less as its stickers lie
// farther off the grid; and less when a placement elsewhere has as many
// stickers and only one body-coloured cell fewer. Nothing when such a
// rival has as many of both: then where the grid lies cannot be told.
std::optional<double> surenessOf(const PlacementChoice& choice) {
  const Placement& p = *choice.best;
  double rivalry = 1;
  if (choice.rival && choice.rival->stickers == p.stickers) {
    const int ahead = p.bodyLike - choice.rival->bodyLike;
    if (ahead <= 0) return std::nullopt;
    if (ahead == 1) rivalry = 0.7;
  }
  const double evidence = (p.stickers + 0.5 * p.bodyLike) / 9;
  const double looseness = std::max(0.0, p.fit.meanError - 0.06) / 0.2;
  return evidence * evidence * std::clamp(1 - looseness, 0.0, 1.0) * rivalry;
}

// The sentence for a face not found: kNoFace, why (when there is more to
// say), and, when the stickers may have been lost in the body, that such a
// face cannot be found.
std::string notFound(const std::string& why, bool maybeBodyColoured) {
  std::string sentence = kNoFace;
  if (!why.empty()) sentence += ": " + why;
  if (maybeBodyColoured) sentence += std::string("; ") + kBodyColoured;
  return sentence;
}

}  // namespace

FoundFace findFace(const ImageView& image) {
  FoundFace face;
  if (!isUsable(image)) {
    face.problem =
        "the picture cannot be read: no pixels, or not 3 or 4 "
        "channels, or larger than vestrel reads";
    return face;
  }
  face.corners = guideCorners(image.width, image.height, Guide{});
  if (std::min(image.width, image.height) < kSmallestPicture) {
    face.problem = "the picture is too small to find a cube face in: " +
                   std::to_string(image.width) + " x " +
                   std::to_string(image.height) + " pixels";
    return face;
  }
  const WorkingImage work = makeWorkingImage(image, kWorkingShortSide);
  const std::vector<Region> regions = findStickerRegions(work, limitsFor(work));
  const Grids grids = findGrids(regions, kCandidates);
  const PlacementChoice choice =
      choosePlacement(image, scaling(work.scaleX, work.scaleY),
                      work.brightening, regions, grids.fits);
  const int stickers = choice.best ? choice.best->stickers : 0;
  if (stickers < kFewestStickers && grids.latticeStickers > stickers &&
      grids.latticeStickers >= kFewestStickers) {
    // What lines up is a larger lattice.
    face.problem = notFound(kMoreThanOnePlace, true);
    return face;
  }
  if (!choice.best) {
    face.problem = notFound("", true);
    return face;
  }
  const Placement& best = *choice.best;
  face.stickersSeen = best.stickers;
  if (best.stickers < kFewestStickers) {
    face.problem = notFound("only " + std::to_string(best.stickers) +
                                " shapes line up as a face's stickers do, too "
                                "few to place its grid",
                            true);
    return face;
  }
  const auto sureness = surenessOf(choice);
  if (!sureness) {
    face.problem = notFound(kMoreThanOnePlace, true);
    return face;
  }
  face.sureness = *sureness;
  if (face.sureness < kLeastSureness) {
    face.problem = notFound(
        "the best grid is too unsure, with " + std::to_string(best.stickers) +
            " stickers and " + std::to_string(best.bodyLike) +
            " cells like the body among its 9",
        false);
    return face;
  }
  face.found = true;
  const std::array<Point, 4> grid4 = {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}};
  for (std::size_t i = 0; i < 4; ++i) {
    face.corners[i] = best.toImage.apply(grid4[i]);
  }
  face.colours = sampleFace(image, face.corners);
  return face;
}

FaceSamples sampleFace(const ImageView& image, const Corners& corners) {
  FaceSamples colours{};
  const std::array<Point, 4> grid = {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}};
  const auto toImage = fitHomography(grid, corners);
  if (!toImage || !isUsable(image)) return colours;
  for (int cell = 0; cell < 9; ++cell) {
    const int column = cell % 3;
    const int row = cell / 3;
    colours[static_cast<std::size_t>(cell)] =
        sampleCell(image, *toImage, {column + 0.25, row + 0.25},
                   {column + 0.75, row + 0.75}, kSamplePoints)
            .colour;
  }
  return colours;
}

Corners guideCorners(int width, int height, const Guide& guide) {
  const double side = guide.side * std::min(width, height);
  const double left = (width - side) / 2;
  const double top = (height - side) / 2;
  return {{{left, top},
           {left + side, top},
           {left + side, top + side},
           {left, top + side}}};
}

GuideReading sampleGuide(const ImageView& image, const Guide& guide) {
  GuideReading reading;
  if (!isUsable(image)) return reading;
  reading.corners = guideCorners(image.width, image.height, guide);
  const FoundFace face = findFace(image);
  if (face.found) {
    const double side = guide.side * std::min(image.width, image.height);
    Point centre{0, 0};
    double area = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      const Point a = face.corners[i];
      const Point b = face.corners[(i + 1) % 4];
      centre.x += a.x / 4;
      centre.y += a.y / 4;
      area += (a.x * b.y - b.x * a.y) / 2;
    }
    const double size = std::sqrt(std::abs(area));
    const double off = exact::length(centre.x - image.width / 2.0,
                                     centre.y - image.height / 2.0);
    if (off <= side / 4 && size >= 0.6 * side && size <= 1.5 * side) {
      reading.corners = face.corners;
      reading.colours = face.colours;
      reading.snapped = true;
      return reading;
    }
  }
  reading.colours = sampleFace(image, reading.corners);
  return reading;
}

}  // namespace vestrel::scan
