#pragma once
// Photos of a whole cube's faces (tests/support/photo_render.h draws one
// face and the edges of the four around it): the scene of the photo of any
// face of a cube, as vestrel reads that face (Front, Back, Left and Right
// with Top up; Top from above with Back at the top; Bottom from below with
// Front at the top), the stickers around it those the cube has there. For
// vestrel-scan's golden cases, its benchmark and the runs that compare
// builds.

#include <array>
#include <random>

#include "cube/cube_state.h"
#include "support/photo_render.h"

namespace vestrel::photos {

// Paints the stickers the photo of face shows, on the face and on the four
// around it, each code in colours[code - 1].
void paintCubeFace(const CubeState& cube, FaceIndex face, PhotoScene& scene,
                   const std::array<Rgb, 6>& colours = kVestrelColours);

// A hand-held photo of the face, in vestrel's colours on a grey body: the
// face about half the picture, a little off the middle, turned and tilted
// a little, in a light of its own, before some clutter, with a little
// noise.
PhotoScene handHeldPhoto(const CubeState& cube, FaceIndex face, int width,
                         int height, std::mt19937& rng);

}  // namespace vestrel::photos
