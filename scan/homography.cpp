/*
 * Fits plane maps to pairs of points and applies, composes, inverts and differentiates them.
 * fitHomography and fitAffine first normalise both point sets, then build one linear row per
 * coordinate of each pair. leastSquares folds those rows into normal equations, and solve works
 * through them. denormalised then wraps the normalised fit between the two normalisations, using
 * inverse and after, so the result maps picture units to picture units.
 */
#include "scan/homography.h"

#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

#include "scan/exact_math.h"

namespace vestrel::scan {
namespace {

// Solves a x = b for a square system of n unknowns (a row by row), by
// Gaussian elimination with partial pivoting; false when it is singular.
bool solve(std::vector<double>& a, std::vector<double>& b, std::size_t n) {
  // Elimination overwrites a and b in place; after back substitution b holds the solution, and a
  // is left upper triangular.
  for (std::size_t col = 0; col < n; ++col) {
    std::size_t pivot = col;
    for (std::size_t row = col + 1; row < n; ++row) {
      if (std::abs(a[row * n + col]) > std::abs(a[pivot * n + col])) {
        pivot = row;
      }
    }
    // The pivot is the column's largest entry in magnitude, so when it is below the threshold
    // every remaining candidate is too. The threshold is absolute, which suits normalised inputs
    // whose entries are of order one.
    if (std::abs(a[pivot * n + col]) < 1e-12) return false;
    if (pivot != col) {
      for (std::size_t k = 0; k < n; ++k) {
        std::swap(a[col * n + k], a[pivot * n + k]);
      }
      std::swap(b[col], b[pivot]);
    }
    for (std::size_t row = col + 1; row < n; ++row) {
      const double factor = a[row * n + col] / a[col * n + col];
      if (factor == 0) continue;
      for (std::size_t k = col; k < n; ++k) {
        a[row * n + k] -= factor * a[col * n + k];
      }
      b[row] -= factor * b[col];
    }
  }
  // Back substitution runs from the last row up; `i-- > 0` visits n - 1 down to 0 on an unsigned
  // counter without wrapping past zero.
  for (std::size_t i = n; i-- > 0;) {
    double sum = b[i];
    for (std::size_t k = i + 1; k < n; ++k) sum -= a[i * n + k] * b[k];
    b[i] = sum / a[i * n + i];
  }
  return true;
}

// Moves the points' centroid to the origin and scales their mean distance
// from it to the square root of 2, which keeps the fit well conditioned.
struct Normalisation {
  double cx = 0;
  double cy = 0;
  double scale = 1;

  Point apply(Point p) const {
    return {(p.x - cx) * scale, (p.y - cy) * scale};
  }
  Homography matrix() const {
    return Homography({scale, 0, -cx * scale, 0, scale, -cy * scale, 0, 0, 1});
  }
};

// For example, (0, 0) and (2, 0) give the centroid (1, 0), a mean distance of 1 and a scale of the
// square root of 2.
std::optional<Normalisation> normalisationOf(std::span<const Point> points) {
  Normalisation n;
  for (const Point& p : points) {
    n.cx += p.x;
    n.cy += p.y;
  }
  const auto count = static_cast<double>(points.size());
  n.cx /= count;
  n.cy /= count;
  double distance = 0;
  for (const Point& p : points)
    distance += exact::length(p.x - n.cx, p.y - n.cy);
  distance /= count;
  // Every point on the centroid (all points equal) leaves no distance to scale by.
  if (distance < 1e-12) return std::nullopt;
  n.scale = std::sqrt(2.0) / distance;
  return n;
}

// Least squares over the rows of an over-determined system, through its
// normal equations (the systems here are small and normalised).
std::optional<std::vector<double>> leastSquares(
    const std::vector<std::vector<double>>& rows,
    const std::vector<double>& values, std::size_t n) {
  // ata is the n by n matrix AᵀA and atb is Aᵀb, so the system solved is n by n whatever the
  // number of rows.
  std::vector<double> ata(n * n, 0.0);
  std::vector<double> atb(n, 0.0);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t i = 0; i < n; ++i) {
      atb[i] += rows[r][i] * values[r];
      for (std::size_t j = 0; j < n; ++j) {
        ata[i * n + j] += rows[r][i] * rows[r][j];
      }
    }
  }
  if (!solve(ata, atb, n)) return std::nullopt;
  return atb;
}

// The fitted map between normalised points, put back into picture units.
std::optional<Homography> denormalised(const std::optional<Homography>& fit,
                                       const Normalisation& from,
                                       const Normalisation& to) {
  if (!fit) return std::nullopt;
  const auto back = to.matrix().inverse();
  if (!back) return std::nullopt;
  // The fit maps normalised to normalised points, so the result is To⁻¹ · fit · From: normalise
  // the source, map it, then undo the target's normalisation.
  return back->after(fit->after(from.matrix()));
}

}  // namespace

Point Homography::apply(Point p) const {
  const auto& m = m_;
  const double w = m[6] * p.x + m[7] * p.y + m[8];
  return {(m[0] * p.x + m[1] * p.y + m[2]) / w,
          (m[3] * p.x + m[4] * p.y + m[5]) / w};
}

std::optional<Homography> Homography::inverse() const {
  const auto& m = m_;
  const std::array<double, 9> adjugate = {
      m[4] * m[8] - m[5] * m[7], m[2] * m[7] - m[1] * m[8],
      m[1] * m[5] - m[2] * m[4], m[5] * m[6] - m[3] * m[8],
      m[0] * m[8] - m[2] * m[6], m[2] * m[3] - m[0] * m[5],
      m[3] * m[7] - m[4] * m[6], m[1] * m[6] - m[0] * m[7],
      m[0] * m[4] - m[1] * m[3]};
  // This is the determinant expanded along the first row; adjugate[0], [3] and [6] are that row's
  // cofactors.
  const double det =
      m[0] * adjugate[0] + m[1] * adjugate[3] + m[2] * adjugate[6];
  double largest = 0;
  for (double v : m) largest = std::max(largest, std::abs(v));
  // The tolerance grows with the cube of the largest entry, so scaling the whole matrix does not
  // change the verdict. The negated test also refuses a NaN determinant.
  if (!(std::abs(det) > 1e-12 * largest * largest * largest))
    return std::nullopt;
  std::array<double, 9> result{};
  for (std::size_t i = 0; i < 9; ++i) result[i] = adjugate[i] / det;
  return Homography(result);
}

// A plain 3 by 3 product a · b, so first's map acts on the point before this one's.
Homography Homography::after(const Homography& first) const {
  const auto& a = m_;
  const auto& b = first.m_;
  std::array<double, 9> result{};
  for (std::size_t row = 0; row < 3; ++row) {
    for (std::size_t col = 0; col < 3; ++col) {
      double sum = 0;
      for (std::size_t k = 0; k < 3; ++k)
        sum += a[row * 3 + k] * b[k * 3 + col];
      result[row * 3 + col] = sum;
    }
  }
  return Homography(result);
}

std::array<double, 4> Homography::jacobian(Point p) const {
  const auto& m = m_;
  const double w = m[6] * p.x + m[7] * p.y + m[8];
  const double u = m[0] * p.x + m[1] * p.y + m[2];
  const double v = m[3] * p.x + m[4] * p.y + m[5];
  // Partial derivatives of (u / w, v / w).
  return {(m[0] * w - u * m[6]) / (w * w), (m[1] * w - u * m[7]) / (w * w),
          (m[3] * w - v * m[6]) / (w * w), (m[4] * w - v * m[7]) / (w * w)};
}

// A pure shift gives 1 and a uniform scale by 2 gives 4; the square root is the local side of a
// unit square, in pixels.
double Homography::areaScale(Point p) const {
  const auto j = jacobian(p);
  return std::abs(j[0] * j[3] - j[1] * j[2]);
}

std::optional<Homography> fitHomography(std::span<const Point> from,
                                        std::span<const Point> to) {
  // Each pair yields two equations for the eight unknowns, so four pairs fit exactly and more are
  // fitted by least squares.
  if (from.size() < 4 || from.size() != to.size()) return std::nullopt;
  const auto nf = normalisationOf(from);
  const auto nt = normalisationOf(to);
  if (!nf || !nt) return std::nullopt;
  // With m8 = 1: m0 x + m1 y + m2 - m6 x X - m7 y X = X, and likewise for Y.
  std::vector<std::vector<double>> rows;
  std::vector<double> values;
  for (std::size_t i = 0; i < from.size(); ++i) {
    const Point p = nf->apply(from[i]);
    const Point q = nt->apply(to[i]);
    rows.push_back({p.x, p.y, 1, 0, 0, 0, -p.x * q.x, -p.y * q.x});
    values.push_back(q.x);
    rows.push_back({0, 0, 0, p.x, p.y, 1, -p.x * q.y, -p.y * q.y});
    values.push_back(q.y);
  }
  const auto h = leastSquares(rows, values, 8);
  if (!h) return std::nullopt;
  const auto& v = *h;
  return denormalised(
      Homography({v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], 1}), *nf,
      *nt);
}

std::optional<Homography> fitAffine(std::span<const Point> from,
                                    std::span<const Point> to) {
  // An affine map's x and y rows share the same design rows {x, y, 1}, so they are solved as two
  // separate three-unknown systems.
  if (from.size() < 3 || from.size() != to.size()) return std::nullopt;
  const auto nf = normalisationOf(from);
  const auto nt = normalisationOf(to);
  if (!nf || !nt) return std::nullopt;
  std::vector<std::vector<double>> rows;
  std::vector<double> xs;
  std::vector<double> ys;
  for (std::size_t i = 0; i < from.size(); ++i) {
    const Point p = nf->apply(from[i]);
    const Point q = nt->apply(to[i]);
    rows.push_back({p.x, p.y, 1});
    xs.push_back(q.x);
    ys.push_back(q.y);
  }
  const auto a = leastSquares(rows, xs, 3);
  const auto b = leastSquares(rows, ys, 3);
  if (!a || !b) return std::nullopt;
  // The bottom row (0, 0, 1) keeps w at 1, so the map has no perspective.
  return denormalised(Homography({(*a)[0], (*a)[1], (*a)[2], (*b)[0], (*b)[1],
                                  (*b)[2], 0, 0, 1}),
                      *nf, *nt);
}

}  // namespace vestrel::scan
