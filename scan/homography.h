#pragma once
// Points in a picture and the plane-to-plane maps (homographies) that take
// a face's flat grid to where the photo shows it.
//
// Picture coordinates are in pixels from the picture's top-left corner:
// x to the right, y down, the pixel in column c and row r covering
// [c, c + 1) x [r, r + 1), its centre at (c + 0.5, r + 0.5), as a canvas
// draws. Grid coordinates put a face's outer corners at (0, 0), (3, 0),
// (3, 3) and (0, 3): the sticker in column c and row r covers
// [c, c + 1) x [r, r + 1) with its centre at (c + 0.5, r + 0.5).

#include <array>
#include <optional>
#include <span>

namespace vestrel::scan {

struct Point {
  double x = 0;
  double y = 0;

  friend bool operator==(const Point&, const Point&) = default;
};

class Homography {
 public:
  // The identity.
  Homography() = default;
  // Row by row: (x, y) goes to ((m0 x + m1 y + m2) / w, (m3 x + m4 y + m5) / w)
  // with w = m6 x + m7 y + m8.
  explicit Homography(const std::array<double, 9>& m) : m_(m) {}

  Point apply(Point p) const;
  // The map back, or nothing when this one is degenerate.
  std::optional<Homography> inverse() const;
  // This map after first applying first: (this * first)(p) = this(first(p)).
  Homography after(const Homography& first) const;
  // The map's derivative at p, row by row: how a small step (dx, dy) at p
  // moves its image.
  std::array<double, 4> jacobian(Point p) const;
  // How much the map stretches area around p: the derivative's
  // determinant, without its sign.
  double areaScale(Point p) const;

  const std::array<double, 9>& matrix() const { return m_; }

 private:
  std::array<double, 9> m_ = {1, 0, 0, 0, 1, 0, 0, 0, 1};
};

// The homography that takes each from[i] to to[i] best in the least-squares
// sense (exactly for four points), or nothing when the points do not fix
// one: fewer than four pairs, or three of four on one line.
std::optional<Homography> fitHomography(std::span<const Point> from,
                                        std::span<const Point> to);

// The affine map (a homography without perspective) that fits the pairs
// best, from three or more pairs not on one line.
std::optional<Homography> fitAffine(std::span<const Point> from,
                                    std::span<const Point> to);

}  // namespace vestrel::scan
