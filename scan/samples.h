#pragma once
// What the photo reader measures of a cube: each sticker's colour, as red,
// green and blue from 0 to 255, in vestrel's sticker order (the faces
// Front, Back, Top, Bottom, Left, Right, each row by row as vestrel reads
// that face). The face finder fills one face's nine; the resolver takes
// all 54 and decides the most likely real cube.

#include <array>

#include "cube/cube_state.h"

namespace vestrel::scan {

struct Rgb {
  float r = 0;
  float g = 0;
  float b = 0;

  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// One face's nine stickers, row by row as vestrel reads the face.
using FaceSamples = std::array<Rgb, kStickersPerFace>;

// All six faces in vestrel's face order.
using CubeSamples = std::array<FaceSamples, kFaceCount>;

}  // namespace vestrel::scan
