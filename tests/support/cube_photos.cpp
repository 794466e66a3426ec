#include "support/cube_photos.h"

#include <cmath>
#include <cstddef>
#include <utility>

#include "support/cube_model.h"

namespace vestrel::photos {
namespace {

std::size_t at(int i) { return static_cast<std::size_t>(i); }

// Renderer cube coordinates (x right, y down, z away from the camera, the
// photo's face at z = -1.5) of a model vector, for a photo of face.
struct PhotoFrame {
  FaceIndex face;
  std::array<double, 3> of(model::Vec v) const {
    return {static_cast<double>(model::dot(v, model::columnDirection(face))),
            static_cast<double>(model::dot(v, model::rowDirection(face))),
            static_cast<double>(-model::dot(v, model::outwardNormal(face)))};
  }
};

// The renderer's face (0 front, 1 top, 2 right, 3 bottom, 4 left, 5 back)
// and cell for a sticker centre at p with outward normal n, renderer
// coordinates; the renderer's face coordinates (photo_render.cpp).
std::pair<int, int> rendererCell(std::array<double, 3> p,
                                 std::array<double, 3> n) {
  int face = 5;
  double u = 0, v = 0;
  if (n[2] < -0.5) {
    face = 0, u = p[0] + 1.5, v = p[1] + 1.5;
  } else if (n[1] < -0.5) {
    face = 1, u = p[0] + 1.5, v = 1.5 - p[2];
  } else if (n[0] > 0.5) {
    face = 2, u = p[2] + 1.5, v = p[1] + 1.5;
  } else if (n[1] > 0.5) {
    face = 3, u = p[0] + 1.5, v = p[2] + 1.5;
  } else if (n[0] < -0.5) {
    face = 4, u = 1.5 - p[2], v = p[1] + 1.5;
  }
  const int cell =
      3 * static_cast<int>(std::floor(v)) + static_cast<int>(std::floor(u));
  return {face, cell};
}

}  // namespace

void paintCubeFace(const CubeState& cube, FaceIndex face, PhotoScene& s,
                   const std::array<Rgb, 6>& colours) {
  const PhotoFrame frame{face};
  for (StickerIndex sticker = 0; sticker < kStickerCount; ++sticker) {
    const model::StickerPlace place = model::placeOf(sticker);
    const auto p = frame.of(place.position);
    const auto n = frame.of(place.normal);
    const std::array<double, 3> centre = {p[0] + 0.5 * n[0], p[1] + 0.5 * n[1],
                                          p[2] + 0.5 * n[2]};
    const auto [rendered, cell] = rendererCell(centre, n);
    const Rgb colour = colours[at(stickerAt(cube, sticker) - 1)];
    if (rendered == 0) s.front[at(cell)] = colour;
    if (rendered >= 1 && rendered <= 4)
      s.sides[at(rendered - 1)][at(cell)] = colour;
  }
}

PhotoScene handHeldPhoto(const CubeState& cube, FaceIndex face, int width,
                         int height, std::mt19937& rng) {
  std::uniform_real_distribution<double> unit(-1, 1);
  PhotoScene s;
  s.width = width;
  s.height = height;
  paintCubeFace(cube, face, s);
  s.body = paint::kGreyBody;
  s.faceShare = 0.55 + 0.1 * unit(rng);
  s.centreX = 0.5 + 0.06 * unit(rng);
  s.centreY = 0.5 + 0.06 * unit(rng);
  s.turnDegrees = 8 * unit(rng);
  s.yawDegrees = 12 * unit(rng);
  s.pitchDegrees = 12 * unit(rng);
  s.lightColour = {static_cast<float>(1 + 0.08 * unit(rng)), 1,
                   static_cast<float>(1 + 0.08 * unit(rng))};
  s.brightness = 0.95 + 0.1 * unit(rng);
  s.clutter = 12;
  s.noise = 1.5;
  s.seed = static_cast<unsigned>(rng());
  return s;
}

}  // namespace vestrel::photos
