/*
 * Scores a found face against the true one in two ways. cornerError compares the four corners
 * directly and scales by the true mean side. cellError fits homographies from the 3 x 3 grid to
 * each set of corners and compares the nine mapped sticker centres, each in units of the true
 * cell's side.
 */
#include "support/find_error.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

#include "scan/homography.h"

namespace vestrel::photos {
namespace {

double distance(scan::Point a, scan::Point b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

double cornerError(const scan::Corners& found, const scan::Corners& truth) {
  double side = 0;
  double worst = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    // Each true side adds a quarter, so side ends as the mean. For a 100-pixel square with one
    // corner 5 pixels off, the score is 0.05.
    side += distance(truth[i], truth[(i + 1) % 4]) / 4;
    worst = std::max(worst, distance(found[i], truth[i]));
  }
  return worst / side;
}

double cellError(const scan::Corners& found, const scan::Corners& truth) {
  const std::array<scan::Point, 4> grid = {{{0, 0}, {3, 0}, {3, 3}, {0, 3}}};
  const auto f = scan::fitHomography(grid, found);
  const auto t = scan::fitHomography(grid, truth);
  if (!f || !t) return 1e9;
  double worst = 0;
  for (int cell = 0; cell < 9; ++cell) {
    const int column = cell % 3;
    const int row = cell / 3;
    const scan::Point centre{column + 0.5, row + 0.5};
    // The square root of the local area scale turns the pixel distance into cell sides at that
    // centre.
    worst = std::max(worst, distance(f->apply(centre), t->apply(centre)) /
                                std::sqrt(t->areaScale(centre)));
  }
  return worst;
}

}  // namespace vestrel::photos
