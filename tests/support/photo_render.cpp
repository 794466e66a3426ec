/*
 * Renders a synthetic photo of one cube face by casting rays. poseOf turns a PhotoScene's framing
 * (face share, centre, turn, yaw, pitch, field of view) into a pinhole camera and a cube rotation.
 * The Renderer paints the background and clutter, overlays the cube wherever the rays of a pixel
 * hit the box of half side 1.5, may soften the picture, and adds noise while rounding to bytes.
 * Besides the image, render reports the front face's projected corners, each front sticker's lit
 * colour and the share of each cell the highlight brightens. randomScene draws varied scenes from
 * one generator, and encodePng and encodeJpeg write images to memory through stb_image_write.
 */
#include "support/photo_render.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <optional>

// stb_image_write, compiled here alone, for the tests' PNG and JPEG files.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>

namespace vestrel::photos {
namespace {

constexpr double kHalf = 1.5;  // half the cube's side, in cubie sides

struct Vec {
  double x = 0;
  double y = 0;
  double z = 0;
};

Vec operator+(Vec a, Vec b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec operator-(Vec a, Vec b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec operator*(double k, Vec a) { return {k * a.x, k * a.y, k * a.z}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec crossed(Vec a, Vec b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// A zero vector has no direction; the callers pass only vectors of nonzero length.
Vec unit(Vec a) { return (1 / std::sqrt(dot(a, a))) * a; }

// A rotation, as its three columns: where the x, y and z axes go.
struct Rotation {
  Vec x{1, 0, 0};
  Vec y{0, 1, 0};
  Vec z{0, 0, 1};

  // Cube to camera: the components of v weight the three columns.
  Vec apply(Vec v) const { return v.x * x + v.y * y + v.z * z; }
  // Camera to cube: a rotation's inverse is its transpose, so the dot with each column gives the
  // component along it.
  Vec applyBack(Vec v) const { return {dot(v, x), dot(v, y), dot(v, z)}; }
  // Gives the rotation that applies first and then this one; its columns are this rotation applied
  // to first's columns.
  Rotation after(const Rotation& first) const {
    return {apply(first.x), apply(first.y), apply(first.z)};
  }
};

double radians(double degrees) { return degrees * std::numbers::pi / 180; }

// About the axis (a unit vector) by the angle, right-handed.
Rotation about(Vec axis, double angle) {
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  const auto turn = [&](Vec v) {
    // The rotation formula about a unit axis, applied to each basis vector to get the matrix's
    // columns.
    return c * v + s * crossed(axis, v) + (1 - c) * dot(axis, v) * axis;
  };
  return {turn({1, 0, 0}), turn({0, 1, 0}), turn({0, 0, 1})};
}

// The camera looks along +z, x to the right, y down; the cube's own axes
// are the same when it faces the camera straight on, its front face at
// z = -1.5.
struct Pose {
  double focal = 1;
  double cx = 0;
  double cy = 0;
  Vec centre;         // the cube's centre
  Rotation rotation;  // cube axes to camera axes

  std::optional<scan::Point> project(Vec cube) const {
    const Vec p = centre + rotation.apply(cube);
    // Points at or behind the camera's plane have no image.
    if (p.z <= 1e-6) return std::nullopt;
    return scan::Point{cx + focal * p.x / p.z, cy + focal * p.y / p.z};
  }
};

Pose poseOf(const PhotoScene& s) {
  Pose pose;
  const double longer = std::max(s.width, s.height);
  const double shorter = std::min(s.width, s.height);
  // The focal length in pixels that spans the field of view across the longer side. For 640 x 480
  // at 60 degrees, it is 320 / tan 30° ≈ 554.
  pose.focal = longer / 2 / std::tan(radians(s.fieldOfViewDegrees) / 2);
  pose.cx = s.width / 2.0;
  pose.cy = s.height / 2.0;
  // The direction through the pixel where the face's centre should appear.
  const Vec towards = unit({(s.centreX * s.width - pose.cx) / pose.focal,
                            (s.centreY * s.height - pose.cy) / pose.focal, 1});
  // The face's side of 3 units should cover faceShare of the shorter side, and the cube's centre
  // lies kHalf behind the face. At focal 554, share 0.5 and 480 pixels, the distance is 3 · 554 /
  // 240 + 1.5 ≈ 8.43.
  const double distance =
      2 * kHalf * pose.focal / (s.faceShare * shorter) + kHalf;
  pose.centre = distance * towards;
  // The cube's z axis along the line of sight, by the smallest rotation.
  Rotation view;
  // The axis of the smallest turn from +z onto towards; its length is the sine of the angle
  // between them.
  const Vec axis = crossed({0, 0, 1}, towards);
  const double sine = std::sqrt(dot(axis, axis));
  // towards always has a positive z, so the angle is under 90 degrees and asin recovers it. When
  // towards is +z itself, no turn is needed.
  if (sine > 1e-12) view = about(unit(axis), std::asin(std::min(1.0, sine)));
  const Rotation turn = about({0, 0, 1}, radians(s.turnDegrees));
  const Rotation yaw = about({0, 1, 0}, -radians(s.yawDegrees));
  const Rotation pitch = about({1, 0, 0}, -radians(s.pitchDegrees));
  // Pitch applies first, then yaw, then the turn in the picture's plane, and last the view. The
  // face is tilted about its own axes before it is aimed along the line of sight.
  pose.rotation = view.after(turn.after(yaw.after(pitch)));
  return pose;
}

// Where a ray meets the cube: which face (0 front, 1 top, 2 right,
// 3 bottom, 4 left, 5 back) and where, in cube coordinates.
struct Hit {
  int face = -1;
  Vec at;
  Vec normal;  // outwards, cube coordinates
};

std::optional<Hit> hitCube(Vec origin, Vec direction) {
  double nearest = -1e30;
  double farthest = 1e30;
  int axis = -1;
  const std::array<double, 3> o = {origin.x, origin.y, origin.z};
  const std::array<double, 3> d = {direction.x, direction.y, direction.z};
  // The slab method: along each axis the ray is between the two planes from t1 to t2, and it is
  // inside the box over the overlap of the three ranges.
  for (std::size_t i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-12) {
      // A ray parallel to a slab misses unless its origin lies between that slab's planes.
      if (std::abs(o[i]) > kHalf) return std::nullopt;
      continue;
    }
    double t1 = (-kHalf - o[i]) / d[i];
    double t2 = (kHalf - o[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    // The axis with the latest entry is the face the ray enters through.
    if (t1 > nearest) {
      nearest = t1;
      axis = static_cast<int>(i);
    }
    farthest = std::min(farthest, t2);
  }
  // No entry, an empty overlap, or an entry at or behind the origin counts as a miss.
  if (axis < 0 || nearest > farthest || nearest <= 0) return std::nullopt;
  Hit hit;
  hit.at = origin + nearest * direction;
  // A ray running towards +x enters at x = -1.5, which is the left face with normal (-1, 0, 0).
  // The same holds on the other axes.
  const double sign = d[static_cast<std::size_t>(axis)] > 0 ? -1 : 1;
  if (axis == 0) {
    hit.face = sign > 0 ? 2 : 4;
    hit.normal = {sign, 0, 0};
  } else if (axis == 1) {
    hit.face = sign > 0 ? 3 : 1;
    hit.normal = {0, sign, 0};
  } else {
    hit.face = sign > 0 ? 5 : 0;
    hit.normal = {0, 0, sign};
  }
  return hit;
}

// The face coordinates (0 to 3 across, 0 to 3 down) of a point on a face.
scan::Point faceCoordinates(int face, Vec p) {
  // Each face is read so that the front appears as the camera sees it straight on, x to the right
  // and y down.
  switch (face) {
    case 0: return {p.x + kHalf, p.y + kHalf};
    case 1: return {p.x + kHalf, kHalf - p.z};
    case 2: return {p.z + kHalf, p.y + kHalf};
    case 3: return {p.x + kHalf, p.z + kHalf};
    case 4: return {kHalf - p.z, p.y + kHalf};
    default: return {kHalf - p.x, p.y + kHalf};
  }
}

bool onSticker(double u, double v, double margin, double rounding) {
  // (u, v) are coordinates within a cell from 0 to 1; the sticker is a square inset by margin with
  // corners rounded by rounding. With margin 0.1 and rounding 0.2, half is 0.4. The point (0.9,
  // 0.9) then lies 0.2·√2 ≈ 0.28 from the rounding's centre (0.7, 0.7), so it is off the sticker.
  const double half = 0.5 - margin;
  const double ax = std::abs(u - 0.5);
  const double ay = std::abs(v - 0.5);
  if (ax > half || ay > half) return false;
  const double dx = std::max(0.0, ax - (half - rounding));
  const double dy = std::max(0.0, ay - (half - rounding));
  return dx * dx + dy * dy <= rounding * rounding;
}

// In camera coordinates (y down, z away), so the light comes from the left, from above and from
// the camera's side.
const Vec kToLight = unit({-0.35, -0.6, -0.72});

struct Colour {
  double r = 0;
  double g = 0;
  double b = 0;
};

Colour operator+(Colour a, Colour b) {
  return {a.r + b.r, a.g + b.g, a.b + b.b};
}
Colour operator*(double k, Colour a) { return {k * a.r, k * a.g, k * a.b}; }
Colour of(Rgb c) { return {c.r, c.g, c.b}; }

class Renderer {
 public:
  // pixels_ is sized from w_ and h_, which works only because they are declared before it.
  explicit Renderer(const PhotoScene& scene)
      : s_(scene),
        pose_(poseOf(scene)),
        w_(static_cast<std::size_t>(scene.width)),
        h_(static_cast<std::size_t>(scene.height)),
        pixels_(w_ * h_),
        rng_(scene.seed) {}

  RenderedPhoto render() {
    // The order matters: paintCube blends its edge pixels with the background already there, and
    // soften and finish act on the whole picture. The clutter and the noise both draw from rng_,
    // so the scene's seed fixes both.
    paintBackground();
    if (s_.cube) paintCube();
    if (s_.soft) soften();
    RenderedPhoto photo;
    photo.image = finish();
    // The front face's corners in the order top-left, top-right, bottom-right, bottom-left as seen
    // straight on. A corner behind the camera reads as (0, 0).
    const std::array<Vec, 4> corners = {{{-kHalf, -kHalf, -kHalf},
                                         {kHalf, -kHalf, -kHalf},
                                         {kHalf, kHalf, -kHalf},
                                         {-kHalf, kHalf, -kHalf}}};
    for (std::size_t i = 0; i < 4; ++i) {
      photo.corners[i] = pose_.project(corners[i]).value_or(scan::Point{});
    }
    // Each lit colour is the light and shadow at the sticker's centre, without the highlight,
    // clutter or noise; highlighted reports the highlight separately.
    const double light = lightOn({0, 0, -1});
    for (int cell = 0; cell < 9; ++cell) {
      const int column = cell % 3;
      const int row = cell / 3;
      // Cell centres in cube coordinates on the face's plane: column 0 at x = -1 and row 0 at y =
      // -1.
      const Vec centre{column - 1.0, row - 1.0, -kHalf};
      const scan::Point at = pose_.project(centre).value_or(scan::Point{});
      const Colour c =
          lit(of(s_.front[static_cast<std::size_t>(cell)]), light * shade(at));
      photo.lit[static_cast<std::size_t>(cell)] = {
          static_cast<float>(std::clamp(c.r, 0.0, 255.0)),
          static_cast<float>(std::clamp(c.g, 0.0, 255.0)),
          static_cast<float>(std::clamp(c.b, 0.0, 255.0))};
    }
    for (std::size_t cell = 0; cell < 9; ++cell) {
      photo.highlighted[cell] = highlightedShare(static_cast<int>(cell));
    }
    return photo;
  }

 private:
  // What the highlight adds at a point of the face (face coordinates from
  // 0 to 3), before the light's colour.
  double highlightAt(scan::Point f) const {
    // A highlight of 0 or less means no highlight at all.
    if (s_.highlight <= 0) return 0;
    const double dx = f.x / 3 - s_.highlightX;
    const double dy = f.y / 3 - s_.highlightY;
    // The squared distance from the highlight's centre in face widths, over the radius squared.
    // exp(-d2²) keeps the spot flat near its middle and lets it fall fast outside: at one radius
    // it is e^-1 ≈ 0.37 of the peak, and at 1.5 radii e^-5.06 ≈ 0.006.
    const double d2 =
        (dx * dx + dy * dy) / (s_.highlightRadius * s_.highlightRadius);
    return 255 * s_.highlight * s_.brightness * std::exp(-d2 * d2);
  }

  double highlightedShare(int cell) const {
    // Samples a 10 x 10 grid over the inner half of the cell, from 0.25 to 0.75 across and down. A
    // point counts as bright when the highlight adds more than 8 to its strongest channel.
    constexpr int kPoints = 10;
    const int column = cell % 3;
    const int row = cell / 3;
    int bright = 0;
    for (int j = 0; j < kPoints; ++j) {
      for (int i = 0; i < kPoints; ++i) {
        const scan::Point f{column + 0.25 + 0.5 * (i + 0.5) / kPoints,
                            row + 0.25 + 0.5 * (j + 0.5) / kPoints};
        const double k = highlightAt(f);
        const double most = std::max(
            {k * s_.lightColour.r, k * s_.lightColour.g, k * s_.lightColour.b});
        if (most > 8) ++bright;
      }
    }
    return static_cast<double>(bright) / (kPoints * kPoints);
  }

  // The light a surface of this outward normal (cube coordinates) gets.
  double lightOn(Vec normal) const {
    // The normal is turned into camera coordinates to meet kToLight; a face turned away from the
    // light gets only the ambient share.
    const double facing =
        std::max(0.0, dot(pose_.rotation.apply(normal), kToLight));
    return s_.ambient + (1 - s_.ambient) * facing;
  }

  // The share of light the shadow leaves at a point of the picture.
  double shade(scan::Point at) const {
    const double a = radians(s_.shadowDegrees);
    // The shadow grows across the picture along shadowDegrees: t is 0.5 at the centre and clamped
    // to 0..1. With shadow 0.4, one side keeps 0.6 of the light and the far side keeps all of it.
    const double t = std::clamp(0.5 + (at.x / s_.width - 0.5) * std::cos(a) +
                                    (at.y / s_.height - 0.5) * std::sin(a),
                                0.0, 1.0);
    return 1 - s_.shadow * t;
  }

  Colour lit(Colour paint, double light) const {
    // Values can exceed 255 here; only finish and the lit colours clamp them.
    const double k = light * s_.brightness;
    return {paint.r * k * s_.lightColour.r, paint.g * k * s_.lightColour.g,
            paint.b * k * s_.lightColour.b};
  }

  // Pixels are stored in rows, top to bottom.
  Colour& pixel(std::size_t x, std::size_t y) { return pixels_[y * w_ + x]; }

  void paintBackground();
  void paintCube();
  std::optional<Colour> cubeSample(double px, double py) const;
  void soften();
  scan::Image finish();

  // A reference, so the scene must outlive the renderer, as it does in renderPhoto.
  const PhotoScene& s_;
  Pose pose_;
  std::size_t w_;
  std::size_t h_;
  std::vector<Colour> pixels_;
  std::mt19937 rng_;
};

// The background, tiled or plain, and its clutter: rectangles, ellipses,
// triangles and stripes of random colours and sizes, some in the stickers'
// colours and of a sticker's size.
void Renderer::paintBackground() {
  // Painted as a plain colour, then grout, then clutter, then one pass of light and shadow over
  // everything, so the clutter is lit like the rest.
  for (Colour& c : pixels_) c = of(s_.background);
  std::uniform_real_distribution<double> unit01(0, 1);
  const double shorter = std::min(s_.width, s_.height);
  if (s_.tileShare > 0) {
    const double tile = s_.tileShare * shorter;
    // A pixel is grout within 5% of a tile's side on either side of a tile boundary.
    const auto inGrout = [tile](double at) {
      const double within = at / tile - std::floor(at / tile);
      return within < 0.05 || within > 0.95;
    };
    for (std::size_t y = 0; y < h_; ++y) {
      for (std::size_t x = 0; x < w_; ++x) {
        if (inGrout(static_cast<double>(x) + 0.5) ||
            inGrout(static_cast<double>(y) + 0.5)) {
          pixel(x, y) = of(s_.grout);
        }
      }
    }
  }
  for (int i = 0; i < s_.clutter; ++i) {
    // unit01 is below 1, so kind is 0..3: rectangle, ellipse, triangle or stripe.
    const int kind = static_cast<int>(unit01(rng_) * 4);
    const double cx = unit01(rng_) * s_.width;
    const double cy = unit01(rng_) * s_.height;
    // The product of two uniforms leans towards small shapes: from 2% to 32% of the shorter side,
    // most of them small.
    const double size = shorter * (0.02 + 0.3 * unit01(rng_) * unit01(rng_));
    const double aspect = 0.4 + 1.2 * unit01(rng_);
    const double angle = unit01(rng_) * std::numbers::pi;
    Colour colour{255 * unit01(rng_), 255 * unit01(rng_), 255 * unit01(rng_)};
    if (unit01(rng_) < 0.5) {
      const auto& set = unit01(rng_) < 0.5 ? kVestrelColours : kUsualColours;
      // Half of the shapes take a sticker colour from one of the two sets; 5.999 keeps the index
      // within 0..5.
      colour = of(set[static_cast<std::size_t>(unit01(rng_) * 5.999)]);
    }
    const double ca = std::cos(angle);
    const double sa = std::sin(angle);
    // A bound on the shape's reach from its centre, so only the pixels of that square are tested.
    const double reach = size * std::max(1.0, aspect) * 1.5;
    const auto x0 =
        static_cast<std::size_t>(std::clamp(cx - reach, 0.0, double(s_.width)));
    const auto x1 =
        static_cast<std::size_t>(std::clamp(cx + reach, 0.0, double(s_.width)));
    const auto y0 = static_cast<std::size_t>(
        std::clamp(cy - reach, 0.0, double(s_.height)));
    const auto y1 = static_cast<std::size_t>(
        std::clamp(cy + reach, 0.0, double(s_.height)));
    for (std::size_t y = y0; y < y1; ++y) {
      for (std::size_t x = x0; x < x1; ++x) {
        const double dx = static_cast<double>(x) + 0.5 - cx;
        const double dy = static_cast<double>(y) + 0.5 - cy;
        // The pixel's offset is turned into the shape's frame: u along it in units of size, v
        // across it in units of size × aspect.
        const double u = (ca * dx + sa * dy) / size;
        const double v = (-sa * dx + ca * dy) / (size * aspect);
        bool inside = false;
        switch (kind) {
          case 0: inside = std::abs(u) <= 0.5 && std::abs(v) <= 0.5; break;
          case 1: inside = u * u + v * v <= 0.25; break;
          case 2:
            // A triangle with a base of width 1 at v = -0.5 and its apex at v = 0.5.
            inside = v >= -0.5 && v <= 0.5 && std::abs(u) <= (0.5 - v) / 2;
            break;
          // A stripe three sizes long and a fifth of size × aspect wide.
          default: inside = std::abs(v) <= 0.1 && std::abs(u) <= 1.5; break;
        }
        if (inside) pixel(x, y) = colour;
      }
    }
  }
  // The background's light: about as much as a face turned half away.
  const double light = s_.ambient + (1 - s_.ambient) * 0.5;
  for (std::size_t y = 0; y < h_; ++y) {
    for (std::size_t x = 0; x < w_; ++x) {
      const double k = light * shade({static_cast<double>(x) + 0.5,
                                      static_cast<double>(y) + 0.5});
      pixel(x, y) = lit(pixel(x, y), k);
    }
  }
}

std::optional<Colour> Renderer::cubeSample(double px, double py) const {
  // The ray through the pixel in camera coordinates; it and the camera's position are then turned
  // into cube coordinates, where the cube is the box from -1.5 to 1.5.
  const Vec ray{(px - pose_.cx) / pose_.focal, (py - pose_.cy) / pose_.focal,
                1};
  const Vec origin = pose_.rotation.applyBack(Vec{} - pose_.centre);
  const auto hit = hitCube(origin, pose_.rotation.applyBack(ray));
  if (!hit) return std::nullopt;
  const scan::Point f = faceCoordinates(hit->face, hit->at);
  // Clamped because a hit on the face's far edge gives exactly 3.
  const int column = std::clamp(static_cast<int>(std::floor(f.x)), 0, 2);
  const int row = std::clamp(static_cast<int>(std::floor(f.y)), 0, 2);
  const auto cell = static_cast<std::size_t>(row * 3 + column);
  Rgb paint = s_.body;
  // The seams between pieces, not the face's outer edges.
  const auto nearSeam = [this](double at) {
    const double line = std::round(at);
    // Only the inner lines at 1 and 2 are seams. With seamWidth 0.1, 0.97 and 1.04 lie on the line
    // at 1, but 0.02 does not, since it rounds to the face's edge at 0.
    return line > 0 && line < 3 && std::abs(at - line) < s_.seamWidth / 2;
  };
  if (nearSeam(f.x) || nearSeam(f.y)) paint = s_.seam;
  // The back gets no stickers. Within a cell, its own coordinates from 0 to 1 decide sticker or
  // body, and a sticker paints over a seam.
  if (hit->face != 5 && onSticker(f.x - column, f.y - row, s_.stickerMargin,
                                  s_.stickerRounding)) {
    paint = hit->face == 0
                ? s_.front[cell]
                : s_.sides[static_cast<std::size_t>(hit->face - 1)][cell];
  }
  Colour c = lit(of(paint), lightOn(hit->normal) * shade({px, py}));
  // Only the front carries the highlight. It is added after the light and shadow, so it does not
  // fade with the face's angle or the shadow.
  if (hit->face == 0) {
    const double k = highlightAt(f);
    c = c + Colour{k * s_.lightColour.r, k * s_.lightColour.g,
                   k * s_.lightColour.b};
  }
  return c;
}

// The cube over the background, each pixel the mean of 2 x 2 rays, those
// that miss the cube taking the background's colour.
void Renderer::paintCube() {
  // The bounds start inverted so that the corners set them.
  double left = s_.width;
  double right = 0;
  double top = s_.height;
  double bottom = 0;
  for (int corner = 0; corner < 8; ++corner) {
    const Vec v{corner & 1 ? kHalf : -kHalf, corner & 2 ? kHalf : -kHalf,
                corner & 4 ? kHalf : -kHalf};
    const auto p = pose_.project(v);
    // A corner behind the camera leaves the picture without the cube.
    if (!p) return;
    left = std::min(left, p->x);
    right = std::max(right, p->x);
    top = std::min(top, p->y);
    bottom = std::max(bottom, p->y);
  }
  // The projected box of the eight corners, widened one pixel before and two after, so that the
  // integer casts keep every pixel the cube may touch.
  const auto x0 =
      static_cast<std::size_t>(std::clamp(left - 1, 0.0, double(s_.width)));
  const auto x1 =
      static_cast<std::size_t>(std::clamp(right + 2, 0.0, double(s_.width)));
  const auto y0 =
      static_cast<std::size_t>(std::clamp(top - 1, 0.0, double(s_.height)));
  const auto y1 =
      static_cast<std::size_t>(std::clamp(bottom + 2, 0.0, double(s_.height)));
  for (std::size_t y = y0; y < y1; ++y) {
    for (std::size_t x = x0; x < x1; ++x) {
      Colour sum;
      int hits = 0;
      for (int k = 0; k < 4; ++k) {
        // Four rays per pixel, at the quarter and three-quarter offsets.
        const auto c =
            cubeSample(static_cast<double>(x) + 0.25 + 0.5 * (k & 1),
                       static_cast<double>(y) + 0.25 + 0.5 * (k >> 1));
        if (!c) continue;
        sum = sum + *c;
        ++hits;
      }
      if (hits == 0) continue;
      // Rays that miss count as the background already there: two hits of four give half cube and
      // half background.
      pixel(x, y) = 0.25 * (sum + (4.0 - hits) * pixel(x, y));
    }
  }
}

// A lens's softness: each pixel a 1-2-1 weighted mean of its 3 x 3
// neighbourhood.
void Renderer::soften() {
  // A separable blur: across each row into rows, then down each column back into the pixels.
  // Pixels at the picture's edges stand in for their missing neighbours.
  std::vector<Colour> rows(pixels_.size());
  for (std::size_t y = 0; y < h_; ++y) {
    for (std::size_t x = 0; x < w_; ++x) {
      const std::size_t l = x > 0 ? x - 1 : x;
      const std::size_t r = x + 1 < w_ ? x + 1 : x;
      rows[y * w_ + x] = 0.25 * (pixel(l, y) + pixel(r, y) + 2.0 * pixel(x, y));
    }
  }
  for (std::size_t y = 0; y < h_; ++y) {
    const std::size_t u = y > 0 ? y - 1 : y;
    const std::size_t d = y + 1 < h_ ? y + 1 : y;
    for (std::size_t x = 0; x < w_; ++x) {
      pixel(x, y) =
          0.25 * (rows[u * w_ + x] + rows[d * w_ + x] + 2.0 * rows[y * w_ + x]);
    }
  }
}

scan::Image Renderer::finish() {
  scan::Image image{s_.width, s_.height, 3,
                    std::vector<std::uint8_t>(w_ * h_ * 3)};
  // A normal distribution needs a positive deviation, hence the floor; with noise 0 or less, no
  // draw is made.
  std::normal_distribution<double> noise(0, std::max(s_.noise, 1e-9));
  const auto byte = [](double v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 255.0)));
  };
  for (std::size_t i = 0; i < pixels_.size(); ++i) {
    const Colour c = pixels_[i];
    const bool noisy = s_.noise > 0;
    // Three draws per pixel from rng_, in channel order, after the clutter's draws.
    image.pixels[3 * i] = byte(c.r + (noisy ? noise(rng_) : 0));
    image.pixels[3 * i + 1] = byte(c.g + (noisy ? noise(rng_) : 0));
    image.pixels[3 * i + 2] = byte(c.b + (noisy ? noise(rng_) : 0));
  }
  return image;
}

// stb_image_write's callback, which appends each chunk it writes to the vector passed as context.
void appendBytes(void* context, void* data, int size) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* begin = static_cast<const std::uint8_t*>(data);
  bytes->insert(bytes->end(), begin, begin + size);
}

double uniform(std::mt19937& rng, double low, double high) {
  return std::uniform_real_distribution<double>(low, high)(rng);
}

}  // namespace

RenderedPhoto renderPhoto(const PhotoScene& scene) {
  return Renderer(scene).render();
}

scan::FaceSamples randomFace(std::mt19937& rng,
                             const std::array<Rgb, 6>& colours) {
  scan::FaceSamples face{};
  // Each sticker is any of the six colours, drawn independently.
  std::uniform_int_distribution<std::size_t> pick(0, colours.size() - 1);
  for (Rgb& sticker : face) sticker = colours[pick(rng)];
  return face;
}

bool faceInside(const PhotoScene& scene, double margin) {
  const Pose pose = poseOf(scene);
  // margin is a share of the shorter side; all four front corners must project inside that border.
  const double m = margin * std::min(scene.width, scene.height);
  for (const double x : {-kHalf, kHalf}) {
    for (const double y : {-kHalf, kHalf}) {
      const auto p = pose.project({x, y, -kHalf});
      if (!p || p->x < m || p->y < m || p->x > scene.width - m ||
          p->y > scene.height - m) {
        return false;
      }
    }
  }
  return true;
}

PhotoScene randomScene(std::mt19937& rng, int width, int height) {
  PhotoScene s;
  s.width = width;
  s.height = height;
  const auto& colours =
      uniform(rng, 0, 1) < 0.5 ? kVestrelColours : kUsualColours;
  s.front = randomFace(rng, colours);
  for (auto& side : s.sides) side = randomFace(rng, colours);
  const double body = uniform(rng, 0, 1);
  s.body = body < 0.4    ? paint::kBlackBody
           : body < 0.7  ? paint::kWhiteBody
           : body < 0.85 ? paint::kGreyBody
                         : paint::kPurpleBody;
  s.stickerMargin = uniform(rng, 0.05, 0.1);
  s.stickerRounding = uniform(rng, 0.03, 0.2);
  s.turnDegrees = uniform(rng, -25, 25);
  s.yawDegrees = uniform(rng, -25, 25);
  s.pitchDegrees = uniform(rng, -25, 25);
  s.fieldOfViewDegrees = uniform(rng, 50, 70);
  s.faceShare = uniform(rng, 0.2, 0.95);
  // Anywhere the whole face fits; a face too large to fit turned or tilted
  // as drawn is made smaller.
  for (bool placed = false; !placed; s.faceShare *= 0.97) {
    for (int attempt = 0; attempt < 30 && !placed; ++attempt) {
      s.centreX = uniform(rng, 0, 1);
      s.centreY = uniform(rng, 0, 1);
      placed = faceInside(s, 0.01);
    }
    if (placed) break;
  }
  // A cast as a camera's white balance leaves it: warmer or cooler, a
  // little green or magenta.
  const double warmth = uniform(rng, -1, 1);
  // warmth raises red and lowers blue together, while green varies a little on its own.
  s.lightColour = {static_cast<float>(1 + 0.18 * warmth),
                   static_cast<float>(1 + uniform(rng, -0.06, 0.06)),
                   static_cast<float>(1 - 0.22 * warmth)};
  s.brightness = uniform(rng, 0.6, 1.15);
  s.ambient = uniform(rng, 0.45, 0.8);
  // Half of the scenes get a highlight and, independently, half get a shadow; otherwise those
  // fields keep the values they had.
  if (uniform(rng, 0, 1) < 0.5) {
    s.highlight = uniform(rng, 0.3, 1.0);
    s.highlightX = uniform(rng, 0.1, 0.9);
    s.highlightY = uniform(rng, 0.1, 0.9);
    s.highlightRadius = uniform(rng, 0.06, 0.2);
  }
  if (uniform(rng, 0, 1) < 0.5) {
    s.shadow = uniform(rng, 0.1, 0.5);
    s.shadowDegrees = uniform(rng, 0, 360);
  }
  s.background = {static_cast<float>(uniform(rng, 0, 255)),
                  static_cast<float>(uniform(rng, 0, 255)),
                  static_cast<float>(uniform(rng, 0, 255))};
  s.clutter = static_cast<int>(uniform(rng, 0, 40));
  s.noise = uniform(rng, 0, 6);
  // The renderer's own generator is seeded from rng, so the scene alone fixes its clutter and
  // noise.
  s.seed = static_cast<unsigned>(rng());
  return s;
}

std::vector<std::uint8_t> encodePng(const scan::Image& image) {
  std::vector<std::uint8_t> bytes;
  // Rows are packed with no padding, so the stride is width × channels bytes.
  stbi_write_png_to_func(appendBytes, &bytes, image.width, image.height,
                         image.channels, image.pixels.data(),
                         image.width * image.channels);
  return bytes;
}

std::vector<std::uint8_t> encodeJpeg(const scan::Image& image, int quality) {
  std::vector<std::uint8_t> bytes;
  // quality is stb_image_write's JPEG quality, 1 to 100.
  stbi_write_jpg_to_func(appendBytes, &bytes, image.width, image.height,
                         image.channels, image.pixels.data(), quality);
  return bytes;
}

}  // namespace vestrel::photos
