#include "scan/grid_placement.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "scan/cell_sampling.h"
#include "scan/exact_math.h"

namespace vestrel::scan {
namespace {

// A cell of one colour: the nearer half of its points within this of their
// colour (largest channel difference); of the body's colour: within this
// of the body's (bodyDistance).
constexpr float kOneColour = 24;
constexpr float kBodyColour = 36;
// Points per side of the square of points a cell is sampled at, and along
// a gap.
constexpr int kCellPoints = 8;
constexpr int kGapPoints = 7;
// How far either side of a gap's middle it is sampled, in cell sides: half
// way to a sticker's edge when the gap is a seventh of a cell wide.
constexpr double kGapSide = 0.035;
// Where a sticker's corners are looked for, in cell sides from the cell's
// corner along each side (spots of twice kCornerSpot a side), and how far
// their colour may be from the sticker's (largest channel difference): a
// highlight or a shadow over part of the sticker moves it.
constexpr double kCornerPart = 0.22;
constexpr double kCornerSpot = 0.05;
constexpr float kCornerColour = 60;

// How far a colour is from the body's: the change of brightness (the mean
// of the channels' differences) and twice the largest change of hue (a
// channel's difference less that mean). A sticker the colour of the body
// may be lit or shine a little differently, but its hue is the body's; a
// background of another hue is told from the body even when both are
// dark.
float bodyDistance(const Rgb& a, const Rgb& body) {
  const float dr = a.r - body.r;
  const float dg = a.g - body.g;
  const float db = a.b - body.b;
  const float mean = (dr + dg + db) / 3;
  return std::abs(mean) +
         2 * std::max({std::abs(dr - mean), std::abs(dg - mean),
                       std::abs(db - mean)});
}

Rgb pixelAt(const ImageView& image, Point at) {
  const int x =
      std::clamp(static_cast<int>(std::floor(at.x)), 0, image.width - 1);
  const int y =
      std::clamp(static_cast<int>(std::floor(at.y)), 0, image.height - 1);
  const std::uint8_t* p = image.at(x, y);
  return {static_cast<float>(p[0]), static_cast<float>(p[1]),
          static_cast<float>(p[2])};
}

bool matched(const GridFit& fit, int column, int row) {
  return fit.regionOf[static_cast<std::size_t>(row * 3 + column)] >= 0;
}

// Points along the line parallel to the gap between cell (column, row) and
// its neighbour to the right (across) or below, offset from its middle by
// the given share of a cell.
std::vector<Rgb> lineColours(const ImageView& image, const Homography& toImage,
                             int column, int row, bool across, double offset) {
  std::vector<Rgb> colours;
  for (int i = 0; i < kGapPoints; ++i) {
    const double along = 0.2 + 0.6 * (i + 0.5) / kGapPoints;
    const Point grid = across ? Point{column + 1.0 + offset, row + along}
                              : Point{column + along, row + 1.0 + offset};
    colours.push_back(pixelAt(image, toImage.apply(grid)));
  }
  return colours;
}

// The gap between cell (column, row) and its neighbour to the right
// (across) or below: points along its middle (middle true), or along two
// lines either side of it (kGapSide). A cube's pieces meet at the middle,
// often in a thin seam darker than the body, which shows whole beside it;
// a small face's gap, softened, shows the body only at its middle.
std::vector<Rgb> gapColours(const ImageView& image, const Homography& toImage,
                            int column, int row, bool across, bool middle) {
  if (middle) return lineColours(image, toImage, column, row, across, 0);
  std::vector<Rgb> colours =
      lineColours(image, toImage, column, row, across, -kGapSide);
  const std::vector<Rgb> other =
      lineColours(image, toImage, column, row, across, kGapSide);
  colours.insert(colours.end(), other.begin(), other.end());
  return colours;
}

// Each gap between two neighbouring matched cells, as (column, row,
// across).
std::vector<std::array<int, 3>> stickerGaps(const GridFit& fit) {
  std::vector<std::array<int, 3>> gaps;
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 3; ++column) {
      if (!matched(fit, column, row)) continue;
      if (column < 2 && matched(fit, column + 1, row))
        gaps.push_back({column, row, 1});
      if (row < 2 && matched(fit, column, row + 1))
        gaps.push_back({column, row, 0});
    }
  }
  return gaps;
}

// The colour of the gaps between neighbouring stickers, or, when no two
// stickers are neighbours, of the grid's inner lines, along their middles
// or beside them (gapColours).
std::optional<CellSample> gapsColour(const ImageView& image,
                                     const Homography& toImage,
                                     const GridFit& fit, bool middle) {
  std::vector<Rgb> colours;
  for (const auto& [column, row, across] : stickerGaps(fit)) {
    const auto gap =
        gapColours(image, toImage, column, row, across != 0, middle);
    colours.insert(colours.end(), gap.begin(), gap.end());
  }
  if (colours.empty()) {
    for (int line = 0; line < 2; ++line) {
      for (int i = 0; i < 3; ++i) {
        for (const bool across : {true, false}) {
          const auto gap = gapColours(image, toImage, across ? line : i,
                                      across ? i : line, across, middle);
          colours.insert(colours.end(), gap.begin(), gap.end());
        }
      }
    }
  }
  if (colours.empty()) return std::nullopt;
  return robustColour(colours);
}

// The body's colour: the gaps' along their middles or beside them,
// whichever is more of one colour.
std::optional<Rgb> bodyColour(const ImageView& image, const Homography& toImage,
                              const GridFit& fit) {
  const auto middle = gapsColour(image, toImage, fit, true);
  const auto beside = gapsColour(image, toImage, fit, false);
  if (!middle || !beside) return std::nullopt;
  return beside->spread < middle->spread ? beside->colour : middle->colour;
}

class Weigher {
 public:
  Weigher(const ImageView& image, const Homography& workToImage, Rgb body,
          double brightening, const std::vector<Region>& regions)
      : image_(image),
        regions_(regions),
        workToImage_(workToImage),
        body_(body),
        brightening_(static_cast<float>(brightening)) {}

  Placement weigh(const GridFit& fit) const {
    Placement p;
    p.fit = fit;
    p.toImage = workToImage_.after(fit.toPicture);
    // For each sticker, its gaps to neighbouring stickers and how many of
    // them are the body's colour.
    std::array<int, 9> gaps{};
    std::array<int, 9> bodyGaps{};
    for (const auto& [column, row, across] : stickerGaps(fit)) {
      bool body = false;
      for (const bool middle : {true, false}) {
        auto gap =
            gapColours(image_, p.toImage, column, row, across != 0, middle);
        body = body || isBody(robustColour(gap).colour);
      }
      const auto a = static_cast<std::size_t>(row * 3 + column);
      const std::size_t b = across != 0 ? a + 1 : a + 3;
      for (const std::size_t cell : {a, b}) {
        ++gaps[cell];
        if (body) ++bodyGaps[cell];
      }
    }
    for (int cell = 0; cell < 9; ++cell) {
      const auto c = static_cast<std::size_t>(cell);
      const int column = cell % 3;
      const int row = cell / 3;
      if (fit.regionOf[c] < 0) {
        if (bodyLike(p.toImage, column, row)) ++p.bodyLike;
        continue;
      }
      // A region of the body's colour is a sticker of that colour, which
      // stands out by its edge alone.
      if (bodyColoured(fit.regionOf[c])) {
        ++p.bodyLike;
      } else if ((gaps[c] == 0 || bodyGaps[c] > 0) &&
                 fillsItsCell(p.toImage, column, row,
                              innerColour(p.toImage, column, row),
                              fit.regionOf[c])) {
        ++p.stickers;
      }
    }
    return p;
  }

 private:
  bool bodyLike(const Homography& toImage, int column, int row) const {
    const Point centre = toImage.apply({column + 0.5, row + 0.5});
    if (!(centre.x >= 0 && centre.y >= 0 && centre.x < image_.width &&
          centre.y < image_.height)) {
      return false;
    }
    const CellSample cell =
        sampleCell(image_, toImage, {column + 0.25, row + 0.25},
                   {column + 0.75, row + 0.75}, kCellPoints);
    return cell.spread * brightening_ <= kOneColour && isBody(cell.colour);
  }

  // Whether a region's colour is the body's, both as the working image
  // shows them (brightened, each channel cut at 255).
  bool bodyColoured(int region) const {
    const auto& seen = regions_[static_cast<std::size_t>(region)].colour;
    return bodyDistance({seen[0], seen[1], seen[2]}, working(body_)) <=
           kBodyColour;
  }

  Rgb working(const Rgb& colour) const {
    return {std::min(colour.r * brightening_, 255.0f),
            std::min(colour.g * brightening_, 255.0f),
            std::min(colour.b * brightening_, 255.0f)};
  }

  // The colour of the inner half of a cell, as the face's colours are
  // sampled (kCellPoints per side).
  Rgb innerColour(const Homography& toImage, int column, int row) const {
    return sampleCell(image_, toImage, {column + 0.25, row + 0.25},
                      {column + 0.75, row + 0.75}, kCellPoints)
        .colour;
  }

  // Whether a sticker fills its cell as a face's square sticker does, up to
  // near its corners: at least two of the four spots of the cell just
  // inside them (kCornerPart) of its colour, either its inner half's or its
  // region's as the working image shows it (a highlight over its middle, or
  // a brightened channel cut at 255, moves one of them). A lattice taken
  // along the diagonals of another has cells whose shapes stand on a
  // corner, their cells' corners empty.
  bool fillsItsCell(const Homography& toImage, int column, int row,
                    const Rgb& inner, int region) const {
    const auto& seen = regions_[static_cast<std::size_t>(region)].colour;
    int filled = 0;
    for (const double y : {kCornerPart, 1 - kCornerPart}) {
      for (const double x : {kCornerPart, 1 - kCornerPart}) {
        const Point low{column + x - kCornerSpot, row + y - kCornerSpot};
        const Point high{column + x + kCornerSpot, row + y + kCornerSpot};
        const Rgb corner = sampleCell(image_, toImage, low, high, 2).colour;
        const float fromInner = std::max({std::abs(corner.r - inner.r),
                                          std::abs(corner.g - inner.g),
                                          std::abs(corner.b - inner.b)}) *
                                brightening_;
        const Rgb shown = working(corner);
        const float fromRegion =
            std::max({std::abs(shown.r - seen[0]), std::abs(shown.g - seen[1]),
                      std::abs(shown.b - seen[2])});
        if (std::min(fromInner, fromRegion) <= kCornerColour) ++filled;
      }
    }
    return filled >= 2;
  }

  bool isBody(const Rgb& colour) const {
    return bodyDistance(colour, body_) * brightening_ <= kBodyColour;
  }

  const ImageView& image_;
  const std::vector<Region>& regions_;
  Homography workToImage_;
  Rgb body_;
  float brightening_;
};

Homography shifted(const Homography& h, int columns, int rows) {
  return h.after(
      Homography({1, 0, double(columns), 0, 1, double(rows), 0, 0, 1}));
}

// Whether placement a is better than b.
bool better(const Placement& a, const Placement& b) {
  if (a.stickers != b.stickers) return a.stickers > b.stickers;
  if (a.bodyLike != b.bodyLike) return a.bodyLike > b.bodyLike;
  return a.fit.meanError < b.fit.meanError;
}

// Whether two placements put the grid in about one place: a region on the
// same cell in both, or every corner within a third of a cell of the
// other's.
bool samePlace(const Placement& a, const Placement& b) {
  for (std::size_t cell = 0; cell < 9; ++cell) {
    if (a.fit.regionOf[cell] >= 0 &&
        a.fit.regionOf[cell] == b.fit.regionOf[cell]) {
      return true;
    }
  }
  const std::array<Point, 4> corners = {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}};
  const double cell = std::sqrt(a.toImage.areaScale({1.5, 1.5}));
  for (const Point& corner : corners) {
    const Point p = a.toImage.apply(corner);
    const Point q = b.toImage.apply(corner);
    if (exact::length(p.x - q.x, p.y - q.y) > cell / 3) return false;
  }
  return true;
}

}  // namespace

PlacementChoice choosePlacement(const ImageView& image,
                                const Homography& workToImage,
                                double brightening,
                                const std::vector<Region>& regions,
                                const std::vector<GridFit>& fits) {
  std::vector<Placement> placements;
  for (const GridFit& found : fits) {
    const GridFit fit = layAsShown(found);
    const auto body = bodyColour(image, workToImage.after(fit.toPicture), fit);
    if (!body) continue;
    const Weigher weigher(image, workToImage, *body, brightening, regions);
    for (int rows = -1; rows <= 1; ++rows) {
      for (int columns = -1; columns <= 1; ++columns) {
        if (rows == 0 && columns == 0) {
          placements.push_back(weigher.weigh(fit));
          continue;
        }
        const Homography moved = shifted(fit.toPicture, columns, rows);
        const auto refined = refineGrid(regions, moved);
        // Nothing that stands out there: the shifted grid as it is.
        GridFit empty;
        empty.toPicture = moved;
        empty.regionOf.fill(-1);
        placements.push_back(weigher.weigh(refined ? *refined : empty));
      }
    }
  }
  PlacementChoice choice;
  for (const Placement& p : placements) {
    if (!choice.best || better(p, *choice.best)) choice.best = p;
  }
  if (!choice.best) return choice;
  for (const Placement& p : placements) {
    if (samePlace(p, *choice.best)) continue;
    if (!choice.rival || better(p, *choice.rival)) choice.rival = p;
  }
  return choice;
}

}  // namespace vestrel::scan
