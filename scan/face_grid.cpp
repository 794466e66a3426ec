#include "scan/face_grid.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <set>

#include "scan/exact_math.h"

namespace vestrel::scan {
namespace {

// A fit with this many of the cells around it holding shapes like its
// stickers, of their colours (each channel within kOutsideColour), is a
// window of a larger lattice than a face's (continuesBeyond).
constexpr int kLatticeOutside = 3;
constexpr float kOutsideColour = 30;
// Regions whose areas differ by more than this factor are not stickers of
// one face (with room for perspective and for stickers cut by a highlight).
constexpr double kAreaRatio = 3.2;
// A sticker's neighbour along a row or column lies this many times the
// square root of its area away, at least and at most.
constexpr double kNearestNeighbour = 0.8;
constexpr double kFarthestNeighbour = 2.4;
// A sticker covers this share of its cell, at least and at most: its own
// square less the gaps and the edge pixels that join no region.
constexpr double kLeastFill = 0.2;
constexpr double kMostFill = 1.05;
// How far off a lattice point a region may lie, in lattice steps, when a
// lattice is first proposed; in cell sides while the grid is refined; and
// in the end, when the map has perspective and each sticker's centre lies
// within a few hundredths of a cell of its place, a highlight's bite out
// of a sticker allowed for.
constexpr double kLatticeTolerance = 0.3;
constexpr double kMatchTolerance = 0.35;
constexpr double kFinalTolerance = 0.2;
// The largest shape mismatch (shapeMismatch) of a sticker and its cell.
constexpr double kShapeMismatch = 1.25;
// The stickers of a grid cover their cells alike: none covers more than
// this factor more or less than the median.
constexpr double kFillSpread = 1.5;
// A sticker that covers less of its cell than this times the median's is
// left out of the fit.
constexpr double kBitten = 0.85;
// A centre this far (in cell sides) from where the other stickers' fit puts
// it is left out of the fit.
constexpr double kOutlier = 0.1;
// Below this many stickers, a map without perspective is taken when all
// its centres lie within kAffineEnough cell sides of their regions'.
constexpr std::size_t kPerspectiveStickers = 7;
constexpr double kAffineEnough = 0.025;
// The largest ratio of two cells' areas in a plausible grid: perspective
// makes a near cell larger than a far one, but not by more.
constexpr double kLargestCellRatio = 6;

double cross(Point a, Point b) { return a.x * b.y - a.y * b.x; }
Point minus(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
double length(Point a) { return exact::length(a.x, a.y); }

bool similarArea(const Region& a, const Region& b) {
  return a.area <= kAreaRatio * b.area && b.area <= kAreaRatio * a.area;
}

Point cellCentre(int cell) {
  const int column = cell % 3;
  const int row = cell / 3;
  return {column + 0.5, row + 0.5};
}

// Whether the map can be a face's grid: its corners in convex order, each
// cell of one orientation and of comparable size.
bool plausible(const Homography& h) {
  const auto& m = h.matrix();
  const std::array<Point, 4> grid = {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}};
  double wSign = 0;
  for (const Point& p : grid) {
    const double w = m[6] * p.x + m[7] * p.y + m[8];
    if (w == 0 || (wSign != 0 && (w > 0) != (wSign > 0))) return false;
    wSign = w;
  }
  std::array<Point, 4> corners{};
  for (std::size_t i = 0; i < 4; ++i) corners[i] = h.apply(grid[i]);
  double turnSign = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const double turn =
        cross(minus(corners[(i + 1) % 4], corners[i]),
              minus(corners[(i + 2) % 4], corners[(i + 1) % 4]));
    if (turn == 0 || (turnSign != 0 && (turn > 0) != (turnSign > 0))) {
      return false;
    }
    turnSign = turn;
  }
  double smallest = h.areaScale({0.5, 0.5});
  double largest = smallest;
  for (int cell = 1; cell < 9; ++cell) {
    const double area = h.areaScale(cellCentre(cell));
    smallest = std::min(smallest, area);
    largest = std::max(largest, area);
  }
  return smallest > 0 && largest <= kLargestCellRatio * smallest;
}

// How far a region's shape is from that of a square sticker in a cell
// whose map has derivative j: the spread of a square, mapped by j, against
// the region's, each scaled to one area; 1 when they are alike, and more
// the more they differ (1.25 for axes whose ratio differs by 1.4 times).
double shapeMismatch(const Region& r, const std::array<double, 4>& j) {
  const double a = j[0] * j[0] + j[1] * j[1];
  const double b = j[0] * j[2] + j[1] * j[3];
  const double c = j[2] * j[2] + j[3] * j[3];
  const double squareDet = a * c - b * b;
  const double regionDet = r.xx * r.yy - r.xy * r.xy;
  if (squareDet <= 0 || regionDet <= 0) return 1e9;
  return (c * r.xx - 2 * b * r.xy + a * r.yy) /
         (2 * std::sqrt(squareDet * regionDet));
}

// The region nearest where the map puts a grid point, when near enough (the
// tolerance in cell sides) and of a sticker's size and shape for a cell
// there: its index, the share of the cell it covers and its distance in
// cell sides.
struct CellMatch {
  int region = -1;
  double fill = 0;
  double error = 0;
};

CellMatch regionNear(const std::vector<Region>& regions, const Homography& h,
                     Point grid, double tolerance) {
  CellMatch match;
  const Point predicted = h.apply(grid);
  const auto j = h.jacobian(grid);
  const double cellArea = std::abs(j[0] * j[3] - j[1] * j[2]);
  const double side = std::sqrt(cellArea);
  double nearest = tolerance * side;
  for (std::size_t i = 0; i < regions.size(); ++i) {
    const Region& r = regions[i];
    const double distance = length(minus(r.centre, predicted));
    if (distance >= nearest || r.area < kLeastFill * cellArea ||
        r.area > kMostFill * cellArea || shapeMismatch(r, j) > kShapeMismatch) {
      continue;
    }
    nearest = distance;
    match = {static_cast<int>(i), r.area / cellArea, distance / side};
  }
  return match;
}

// For each cell, the region nearest its predicted centre, when near enough
// and of a sticker's size and shape for that cell; then, as the stickers of
// a face are all of one size, those whose share of their cell is far from
// the others' are let go.
GridFit matchCells(const std::vector<Region>& regions, const Homography& h,
                   double tolerance) {
  GridFit fit;
  fit.toPicture = h;
  fit.regionOf.fill(-1);
  std::array<double, 9> fills{};
  std::array<double, 9> errors{};
  for (int cell = 0; cell < 9; ++cell) {
    const auto c = static_cast<std::size_t>(cell);
    const CellMatch match = regionNear(regions, h, cellCentre(cell), tolerance);
    fit.regionOf[c] = match.region;
    fills[c] = match.fill;
    errors[c] = match.error;
  }
  std::vector<double> matchedFills;
  for (std::size_t c = 0; c < 9; ++c) {
    if (fit.regionOf[c] >= 0) matchedFills.push_back(fills[c]);
  }
  if (matchedFills.empty()) return fit;
  std::sort(matchedFills.begin(), matchedFills.end());
  const double median = matchedFills[matchedFills.size() / 2];
  double errorSum = 0;
  for (std::size_t c = 0; c < 9; ++c) {
    if (fit.regionOf[c] < 0) continue;
    if (fills[c] > kFillSpread * median || fills[c] * kFillSpread < median) {
      fit.regionOf[c] = -1;
      continue;
    }
    ++fit.matched;
    errorSum += errors[c];
  }
  fit.meanError = fit.matched > 0 ? errorSum / fit.matched : 0;
  return fit;
}

// Whether two regions are of about one colour: each channel of their mean
// colours within kOutsideColour.
bool sameColour(const Region& a, const Region& b) {
  for (std::size_t c = 0; c < 3; ++c) {
    if (std::abs(a.colour[c] - b.colour[c]) > kOutsideColour) return false;
  }
  return true;
}

// Whether the fit is a window of a larger lattice, such as a tiled floor's
// or a bigger puzzle's: a face's grid stops at its body's edge, so the
// cells around a face hold no shapes like its stickers. The cells up to
// two rows or columns out from the grid are marked when they hold a region
// of the stickers' size, shape and colours within kFinalTolerance of its
// place, its own cells when they hold a sticker; a lattice leaves
// kLatticeOutside or more marked cells outside the 3x3 window of them
// that holds the most (a grid a row off a face has the face as that
// window).
bool continuesBeyond(const std::vector<Region>& regions, const GridFit& fit) {
  std::vector<double> fills;
  std::vector<const Region*> stickers;
  // Cells from -2 to 4 along each side, row by row.
  std::array<bool, 49> marked{};
  for (int cell = 0; cell < 9; ++cell) {
    const int region = fit.regionOf[static_cast<std::size_t>(cell)];
    if (region < 0) continue;
    const Region& r = regions[static_cast<std::size_t>(region)];
    stickers.push_back(&r);
    fills.push_back(r.area / fit.toPicture.areaScale(cellCentre(cell)));
    marked[static_cast<std::size_t>((cell / 3 + 2) * 7 + cell % 3 + 2)] = true;
  }
  if (fills.empty()) return false;
  std::sort(fills.begin(), fills.end());
  const double median = fills[fills.size() / 2];
  int total = static_cast<int>(stickers.size());
  for (int row = -2; row <= 4; ++row) {
    for (int column = -2; column <= 4; ++column) {
      if (row >= 0 && row <= 2 && column >= 0 && column <= 2) continue;
      const CellMatch match = regionNear(
          regions, fit.toPicture, {column + 0.5, row + 0.5}, kFinalTolerance);
      if (match.region < 0 || match.fill > kFillSpread * median ||
          match.fill * kFillSpread < median) {
        continue;
      }
      const Region& r = regions[static_cast<std::size_t>(match.region)];
      if (std::any_of(stickers.begin(), stickers.end(),
                      [&](const Region* s) { return sameColour(r, *s); })) {
        marked[static_cast<std::size_t>((row + 2) * 7 + column + 2)] = true;
        ++total;
      }
    }
  }
  int mostInWindow = 0;
  for (int top = 0; top <= 4; ++top) {
    for (int left = 0; left <= 4; ++left) {
      int inWindow = 0;
      for (int cell = 0; cell < 9; ++cell) {
        const auto at =
            static_cast<std::size_t>((top + cell / 3) * 7 + left + cell % 3);
        if (marked[at]) ++inWindow;
      }
      mostInWindow = std::max(mostInWindow, inWindow);
    }
  }
  return total - mostInWindow >= kLatticeOutside;
}

// Each fitted centre's distance from its region's, in cell sides.
std::vector<double> residualsOf(const Homography& h,
                                const std::vector<Point>& from,
                                const std::vector<Point>& to) {
  std::vector<double> residuals;
  for (std::size_t i = 0; i < from.size(); ++i) {
    residuals.push_back(length(minus(h.apply(from[i]), to[i])) /
                        std::sqrt(h.areaScale(from[i])));
  }
  return residuals;
}

// The map from grid points to centres: without perspective when few
// stickers fix it and a map without fits them closely (perspective from
// few stickers carries their noise out to the grid's far corners), else
// with perspective when five or more fix it and the result is plausible,
// else without.
std::optional<Homography> mapFor(const std::vector<Point>& from,
                                 const std::vector<Point>& to) {
  auto affine = fitAffine(from, to);
  if (affine && !plausible(*affine)) affine.reset();
  if (affine && from.size() < kPerspectiveStickers) {
    const auto residuals = residualsOf(*affine, from, to);
    if (*std::max_element(residuals.begin(), residuals.end()) <=
        kAffineEnough) {
      return affine;
    }
  }
  if (from.size() >= 5) {
    if (auto h = fitHomography(from, to); h && plausible(*h)) return h;
  }
  return affine;
}

// Leaves out the stickers that cover clearly less of their cell than the
// others (kBitten times the median), as long as five others remain: a
// highlight or a shadow's edge bit them, and their region's middle is not
// the sticker's.
void leaveOutBitten(std::vector<Point>& from, std::vector<Point>& to,
                    const std::vector<double>& fills) {
  std::vector<double> sorted = fills;
  std::sort(sorted.begin(), sorted.end());
  const double median = sorted[sorted.size() / 2];
  std::size_t whole = 0;
  for (double fill : fills) whole += fill >= kBitten * median ? 1 : 0;
  if (whole < 5 || whole == fills.size()) return;
  std::vector<Point> keptFrom;
  std::vector<Point> keptTo;
  for (std::size_t i = 0; i < fills.size(); ++i) {
    if (fills[i] < kBitten * median) continue;
    keptFrom.push_back(from[i]);
    keptTo.push_back(to[i]);
  }
  from = std::move(keptFrom);
  to = std::move(keptTo);
}

// The map fitted to the matched cells (mapFor). When robust, with six or
// more, each centre is also held against the map the others fit, and the
// one farthest from where they put it, when farther than kOutlier, is left
// out, again until none is: a sticker a highlight cut, or a shape that
// is no sticker, has a centre off its place, and a map with perspective
// bends to meet it.
std::optional<Homography> fitToMatches(const std::vector<Region>& regions,
                                       const GridFit& fit, bool robust) {
  std::vector<Point> from;
  std::vector<Point> to;
  std::vector<double> fills;
  for (int cell = 0; cell < 9; ++cell) {
    const int region = fit.regionOf[static_cast<std::size_t>(cell)];
    if (region < 0) continue;
    from.push_back(cellCentre(cell));
    to.push_back(regions[static_cast<std::size_t>(region)].centre);
    fills.push_back(regions[static_cast<std::size_t>(region)].area /
                    fit.toPicture.areaScale(cellCentre(cell)));
  }
  if (robust) leaveOutBitten(from, to, fills);
  while (robust && from.size() >= 6) {
    std::size_t worst = 0;
    double worstResidual = 0;
    for (std::size_t i = 0; i < from.size(); ++i) {
      std::vector<Point> otherFrom = from;
      std::vector<Point> otherTo = to;
      otherFrom.erase(otherFrom.begin() + static_cast<std::ptrdiff_t>(i));
      otherTo.erase(otherTo.begin() + static_cast<std::ptrdiff_t>(i));
      const auto others = mapFor(otherFrom, otherTo);
      if (!others) continue;
      const double residual = residualsOf(*others, {from[i]}, {to[i]}).front();
      if (residual > worstResidual) {
        worstResidual = residual;
        worst = i;
      }
    }
    if (worstResidual <= kOutlier) break;
    from.erase(from.begin() + static_cast<std::ptrdiff_t>(worst));
    to.erase(to.begin() + static_cast<std::ptrdiff_t>(worst));
  }
  return mapFor(from, to);
}

std::optional<GridFit> refine(const std::vector<Region>& regions,
                              const Homography& start) {
  GridFit fit = matchCells(regions, start, kMatchTolerance);
  for (int round = 0; round < 6; ++round) {
    if (fit.matched < 3) return std::nullopt;
    const bool last = round >= 3;
    const auto h = fitToMatches(regions, fit, last);
    if (!h) return std::nullopt;
    // The last rounds leave out centres far off the others' fit and hold
    // the stickers to the closer tolerance.
    const double tolerance = last ? kFinalTolerance : kMatchTolerance;
    GridFit next = matchCells(regions, *h, tolerance);
    const bool settled = next.regionOf == fit.regionOf;
    fit = next;
    if (settled && round >= 3) break;
  }
  if (fit.matched < 3) return std::nullopt;
  return fit;
}

// Whether fit a is better than fit b: more stickers, else a closer fit.
bool better(const GridFit& a, const GridFit& b) {
  if (a.matched != b.matched) return a.matched > b.matched;
  return a.meanError < b.meanError;
}

// The lattice that a region and two of its neighbours propose, as far as
// the regions near it fill it: the 3x3 window of lattice points around the
// region that holds the most regions, as a map from grid coordinates.
struct Proposal {
  Homography map;
  std::array<int, 9> regions{};
  int count = 0;
};

std::optional<Proposal> propose(const std::vector<Region>& regions,
                                const std::vector<std::size_t>& near,
                                std::size_t a, Point u, Point v) {
  const Point origin = regions[a].centre;
  const double det = cross(u, v);
  // Lattice points from -2 to 2 steps along each direction.
  std::array<int, 25> lattice{};
  lattice.fill(-1);
  std::array<double, 25> offset{};
  lattice[12] = static_cast<int>(a);
  for (std::size_t i : near) {
    const Point d = minus(regions[i].centre, origin);
    const double m = cross(d, v) / det;
    const double n = cross(u, d) / det;
    const double mr = std::round(m);
    const double nr = std::round(n);
    const double off = std::max(std::abs(m - mr), std::abs(n - nr));
    if (std::abs(mr) > 2 || std::abs(nr) > 2 || off > kLatticeTolerance)
      continue;
    const auto slot = static_cast<std::size_t>((nr + 2) * 5 + (mr + 2));
    if (slot == 12) continue;
    if (lattice[slot] < 0 || off < offset[slot]) {
      lattice[slot] = static_cast<int>(i);
      offset[slot] = off;
    }
  }
  Proposal best;
  int bestLeft = 0;
  int bestTop = 0;
  for (int top = 0; top <= 2; ++top) {
    for (int left = 0; left <= 2; ++left) {
      Proposal p;
      for (int cell = 0; cell < 9; ++cell) {
        const auto slot =
            static_cast<std::size_t>((top + cell / 3) * 5 + left + cell % 3);
        p.regions[static_cast<std::size_t>(cell)] = lattice[slot];
        if (lattice[slot] >= 0) ++p.count;
      }
      if (p.count > best.count) {
        best = p;
        bestLeft = left;
        bestTop = top;
      }
    }
  }
  if (best.count < 3) return std::nullopt;
  // Grid point (x, y) lies at origin + (x - 0.5 + left - 2) u + (y - 0.5 +
  // top - 2) v.
  const double du = bestLeft - 2.5;
  const double dv = bestTop - 2.5;
  best.map = Homography({u.x, v.x, origin.x + du * u.x + dv * v.x, u.y, v.y,
                         origin.y + du * u.y + dv * v.y, 0, 0, 1});
  return best;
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

// How well the rows point right and the columns down: 2 at best.
double alignment(const Homography& h) {
  const Point left = h.apply({0.5, 1.5});
  const Point right = h.apply({2.5, 1.5});
  const Point top = h.apply({1.5, 0.5});
  const Point bottom = h.apply({1.5, 2.5});
  return (right.x - left.x) / length(minus(right, left)) +
         (bottom.y - top.y) / length(minus(bottom, top));
}

int cellAt(Point grid) {
  const int column = std::clamp(static_cast<int>(std::floor(grid.x)), 0, 2);
  const int row = std::clamp(static_cast<int>(std::floor(grid.y)), 0, 2);
  return row * 3 + column;
}

}  // namespace

GridFit layAsShown(const GridFit& fit) {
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
  GridFit laid = fit;
  laid.toPicture = fit.toPicture.after(s);
  for (int cell = 0; cell < 9; ++cell) {
    laid.regionOf[static_cast<std::size_t>(cell)] =
        fit.regionOf[static_cast<std::size_t>(
            cellAt(s.apply(cellCentre(cell))))];
  }
  return laid;
}

std::optional<GridFit> refineGrid(const std::vector<Region>& regions,
                                  const Homography& start) {
  auto fit = refine(regions, start);
  if (fit && continuesBeyond(regions, *fit)) return std::nullopt;
  return fit;
}

Grids findGrids(const std::vector<Region>& regions, std::size_t most) {
  Grids grids;
  std::vector<GridFit> best;
  std::set<std::array<int, 9>> tried;
  std::set<std::array<int, 9>> found;
  std::vector<std::size_t> near;
  std::vector<std::size_t> neighbours;
  const auto keep = [&](const GridFit& fit) {
    std::array<int, 9> key = fit.regionOf;
    std::sort(key.begin(), key.end());
    if (!found.insert(key).second) return;
    best.push_back(fit);
    std::sort(best.begin(), best.end(), better);
    if (best.size() > most) best.pop_back();
  };
  for (std::size_t a = 0; a < regions.size(); ++a) {
    const Region& ra = regions[a];
    const double size = std::sqrt(ra.area);
    near.clear();
    neighbours.clear();
    for (std::size_t b = 0; b < regions.size(); ++b) {
      if (b == a || !similarArea(ra, regions[b])) continue;
      const double distance = length(minus(regions[b].centre, ra.centre));
      if (distance > 3 * kFarthestNeighbour * size) continue;
      near.push_back(b);
      if (distance >= kNearestNeighbour * size &&
          distance <= kFarthestNeighbour * size) {
        neighbours.push_back(b);
      }
    }
    for (std::size_t b : neighbours) {
      const Point u = minus(regions[b].centre, ra.centre);
      for (std::size_t c : neighbours) {
        const Point v = minus(regions[c].centre, ra.centre);
        const double det = cross(u, v);
        if (det <= 0) continue;
        // Rows and columns cross at 55 to 125 degrees, with steps of
        // comparable length, and the sticker fills a share of its cell.
        const double lu = length(u);
        const double lv = length(v);
        if (std::abs(u.x * v.x + u.y * v.y) > 0.57 * lu * lv) continue;
        if (lu > 1.8 * lv || lv > 1.8 * lu) continue;
        if (ra.area < kLeastFill * det || ra.area > kMostFill * det) continue;
        const auto proposal = propose(regions, near, a, u, v);
        if (!proposal) continue;
        if (best.size() == most && proposal->count + 2 < best.back().matched) {
          continue;
        }
        std::array<int, 9> key = proposal->regions;
        std::sort(key.begin(), key.end());
        if (!tried.insert(key).second) continue;
        const auto fit = refine(regions, proposal->map);
        if (!fit) continue;
        if (continuesBeyond(regions, *fit)) {
          grids.latticeStickers = std::max(grids.latticeStickers, fit->matched);
          continue;
        }
        keep(*fit);
      }
    }
  }
  grids.fits = std::move(best);
  return grids;
}

}  // namespace vestrel::scan
