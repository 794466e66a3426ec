#include "scan/face_finder.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "scan/cell_sampling.h"
#include "scan/face_grid.h"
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

const char* const kNoFace = "no cube face found";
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

// The eight ways to lay the grid's square onto itself: quarter turns, each
// also mirrored.
Homography symmetry(int k) {
  Homography s;
  const Homography quarter({0, -1, 3, 1, 0, 0, 0, 0, 1});
  for (int i = 0; i < k % 4; ++i) s = quarter.after(s);
  if (k >= 4) s = s.after(Homography({-1, 0, 3, 0, 1, 0, 0, 0, 1}));
  return s;
}

double alignment(const Homography& h) {
  const Point left = h.apply({0.5, 1.5});
  const Point right = h.apply({2.5, 1.5});
  const Point top = h.apply({1.5, 0.5});
  const Point bottom = h.apply({1.5, 2.5});
  const double across = std::hypot(right.x - left.x, right.y - left.y);
  const double down = std::hypot(bottom.x - top.x, bottom.y - top.y);
  return (right.x - left.x) / across + (bottom.y - top.y) / down;
}

int cellAt(Point grid) {
  const int column = std::clamp(static_cast<int>(std::floor(grid.x)), 0, 2);
  const int row = std::clamp(static_cast<int>(std::floor(grid.y)), 0, 2);
  return row * 3 + column;
}

// The fit laid so that its rows run across the picture from the top and
// its columns from the left: of the grid's eight layings, the one whose
// rows point most to the right and columns most down.
GridFit oriented(const GridFit& fit) {
  int best = 0;
  double bestAlignment = -10;
  for (int k = 0; k < 8; ++k) {
    const double a = alignment(fit.toPicture.after(symmetry(k)));
    if (a > bestAlignment) {
      bestAlignment = a;
      best = k;
    }
  }
  const Homography s = symmetry(best);
  GridFit turned = fit;
  turned.toPicture = fit.toPicture.after(s);
  for (int cell = 0; cell < 9; ++cell) {
    const Point centre{cell % 3 + 0.5, cell / 3 + 0.5};
    turned.regionOf[static_cast<std::size_t>(cell)] =
        fit.regionOf[static_cast<std::size_t>(cellAt(s.apply(centre)))];
  }
  return turned;
}

Homography scaling(double x, double y) {
  return Homography({x, 0, 0, 0, y, 0, 0, 0, 1});
}

Homography shifted(const Homography& h, double dx, double dy) {
  return h.after(Homography({1, 0, dx, 0, 1, dy, 0, 0, 1}));
}

float colourDistance(const Rgb& a, const Rgb& b) {
  return std::max(
      {std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// What the face finder knows of the picture once a grid is fitted.
class FaceCheck {
 public:
  FaceCheck(const ImageView& image, const Homography& toImage)
      : image_(image), toImage_(toImage), body_(bodyColour()) {}

  // Whether the cell at grid column and row (either may lie outside the
  // grid) looks like a sticker the colour of the body: one colour, the
  // body's.
  bool bodyLike(int column, int row) const {
    const CellSample cell =
        sampleCell(image_, toImage_, {column + 0.25, row + 0.25},
                   {column + 0.75, row + 0.75}, kSamplePoints);
    return cell.spread <= 24 && colourDistance(cell.colour, body_) <= 40;
  }

 private:
  // The colour of the gaps between the stickers: the grid's inner lines.
  Rgb bodyColour() const {
    std::vector<Rgb> colours;
    constexpr int kPerLine = 24;
    for (int line = 1; line <= 2; ++line) {
      for (int i = 0; i < kPerLine; ++i) {
        const double along = 3.0 * (i + 0.5) / kPerLine;
        for (const Point grid :
             {Point{double(line), along}, Point{along, double(line)}}) {
          const Point at = toImage_.apply(grid);
          const int x = std::clamp(static_cast<int>(at.x), 0, image_.width - 1);
          const int y =
              std::clamp(static_cast<int>(at.y), 0, image_.height - 1);
          const std::uint8_t* p = image_.at(x, y);
          colours.push_back({static_cast<float>(p[0]), static_cast<float>(p[1]),
                             static_cast<float>(p[2])});
        }
      }
    }
    return robustColour(colours).colour;
  }

  const ImageView& image_;
  Homography toImage_;
  Rgb body_;
};

std::array<bool, 3> linesWithStickers(const GridFit& fit, bool rows) {
  std::array<bool, 3> has{};
  for (int cell = 0; cell < 9; ++cell) {
    if (fit.regionOf[static_cast<std::size_t>(cell)] < 0) continue;
    has[static_cast<std::size_t>(rows ? cell / 3 : cell % 3)] = true;
  }
  return has;
}

// Where the grid lies along one direction when the stickers that stood
// out fill only two neighbouring rows (or columns): the empty line may be
// on either side. It is on the side where its cells look like stickers the
// colour of the body and the line beyond the other side does not. Returns
// the shift of the grid (0, -1 or 1 lines), or nothing when that cannot be
// told.
std::optional<int> settledShift(const std::array<bool, 3>& has,
                                const FaceCheck& check, bool rows) {
  if (has[0] && has[2]) return 0;
  if (!has[1] || (!has[0] && !has[2])) return std::nullopt;
  const int empty = has[0] ? 2 : 0;
  const int beyond = has[0] ? -1 : 3;
  const auto lineLikeBody = [&](int line) {
    for (int i = 0; i < 3; ++i) {
      if (!(rows ? check.bodyLike(i, line) : check.bodyLike(line, i)))
        return false;
    }
    return true;
  };
  const bool emptyLikeBody = lineLikeBody(empty);
  const bool beyondLikeBody = lineLikeBody(beyond);
  if (emptyLikeBody == beyondLikeBody) return std::nullopt;
  if (emptyLikeBody) return 0;
  return has[0] ? -1 : 1;
}

double surenessOf(const GridFit& fit, const FaceCheck& check) {
  double sureness = 1;
  for (int cell = 0; cell < 9; ++cell) {
    if (fit.regionOf[static_cast<std::size_t>(cell)] >= 0) continue;
    sureness *= check.bodyLike(cell % 3, cell / 3) ? 0.93 : 0.8;
  }
  const double looseness = std::max(0.0, fit.meanError - 0.06) / 0.2;
  return sureness * std::clamp(1 - looseness, 0.0, 1.0);
}

std::string tooFew(int seen) {
  return "only " + std::to_string(seen) +
         " of the face's 9 stickers stand out, too few to place its grid; " +
         kBodyColoured;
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
  const std::optional<GridFit> grid = findGrid(regions);
  if (!grid || grid->matched < 4) {
    face.problem = std::string(kNoFace) + "; " + kBodyColoured;
    return face;
  }
  GridFit fit = oriented(*grid);
  face.stickersSeen = fit.matched;
  if (fit.matched < kFewestStickers) {
    face.problem = tooFew(fit.matched);
    return face;
  }
  Homography toImage = scaling(work.scaleX, work.scaleY).after(fit.toPicture);
  const FaceCheck check(image, toImage);
  const auto columnShift =
      settledShift(linesWithStickers(fit, false), check, false);
  const auto rowShift = settledShift(linesWithStickers(fit, true), check, true);
  if (!columnShift || !rowShift) {
    face.problem =
        "the stickers that stand out fill only part of the face, so where its "
        "grid lies cannot be told; " +
        std::string(kBodyColoured);
    return face;
  }
  if (*columnShift != 0 || *rowShift != 0) {
    fit.toPicture = shifted(fit.toPicture, *columnShift, *rowShift);
    if (const auto moved = matchGrid(regions, fit.toPicture)) fit = *moved;
    toImage = scaling(work.scaleX, work.scaleY).after(fit.toPicture);
  }
  face.sureness = surenessOf(fit, FaceCheck(image, toImage));
  face.stickersSeen = fit.matched;
  if (face.sureness < kLeastSureness) {
    face.problem = std::string(kNoFace) + ": the best grid, of " +
                   std::to_string(fit.matched) +
                   " stickers, fits too loosely to be sure";
    return face;
  }
  face.found = true;
  const std::array<Point, 4> grid4 = {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}};
  for (std::size_t i = 0; i < 4; ++i) face.corners[i] = toImage.apply(grid4[i]);
  face.colours = sampleFace(image, face.corners);
  return face;
}

FaceSamples sampleFace(const ImageView& image, const Corners& corners) {
  FaceSamples colours{};
  const std::array<Point, 4> grid = {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}};
  const auto toImage = fitHomography(grid, corners);
  if (!toImage || !isUsable(image)) return colours;
  for (int cell = 0; cell < 9; ++cell) {
    const double column = cell % 3;
    const double row = cell / 3;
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
    const double off =
        std::hypot(centre.x - image.width / 2.0, centre.y - image.height / 2.0);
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
