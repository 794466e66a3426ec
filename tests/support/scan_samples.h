#pragma once
// Colour samples of real cubes, as a photo reader would measure them, for
// the resolver's tests and benchmark: a real cube (random moves from
// solved, vestrel's own applyMove), its stickers painted in a palette,
// each photo in its own light (a gain per linear channel: a colour cast
// and a brightness), each sticker shaded a little and measured with
// noise; and photos given turned or in another face's place.

#include <array>
#include <random>

#include "cube/colours.h"
#include "cube/cube_state.h"
#include "scan/samples.h"

namespace vestrel::scanning {

// The sRGB colour of each code, by code - 1.
using Palette = std::array<scan::Rgb, kColourCount>;

// vestrel's own colours as stickers show them: Be, Bk, Gn, Yw, Pk, Rd.
extern const Palette kVestrelPalette;
// The usual cube colours on codes 1..6: white, yellow, red, orange, blue,
// green (white and yellow, red and orange, blue and green on opposite
// faces of a solved cube in the face order scheme).
extern const Palette kUsualPalette;

// One photo's light: the gain on each linear channel.
struct PhotoLight {
  float r = 1;
  float g = 1;
  float b = 1;
};
using Lights = std::array<PhotoLight, kFaceCount>;

struct Measuring {
  Lights lights{};
  // Each sticker's brightness varies by a factor up to 1 +- shading.
  float shading = 0;
  // The noise of each channel, in sRGB units (standard deviation).
  float noise = 0;
};

// Lights for six photos: each photo's brightness a factor from
// 1 - brightness to 1 + brightness, and each channel a further factor from
// 1 - cast to 1 + cast.
Lights randomLights(std::mt19937& rng, float brightness, float cast);

// A real cube: solved in a random scheme of codes 1..6, then `moves`
// random moves with applyMove.
CubeState randomRealCube(std::mt19937& rng, int moves);

// The samples of the cube's stickers painted in the palette and measured.
scan::CubeSamples samplesOf(const CubeState& cube, const Palette& palette,
                            const Measuring& measuring, std::mt19937& rng);

// The photo of a face given turned clockwise by quarterTurns (1 to 3):
// the sticker at row r, column c shows at row c, column 2 - r after each
// quarter turn.
scan::CubeSamples turnedPhoto(const scan::CubeSamples& samples, FaceIndex face,
                              int quarterTurns);
scan::CubeSamples exchangedPhotos(const scan::CubeSamples& samples,
                                  FaceIndex face, FaceIndex other);

// The same cube whatever its colours are called: one code of a maps to one
// code of b throughout, and different codes to different codes.
bool sameCubeUpToNames(const CubeState& a, const CubeState& b);

}  // namespace vestrel::scanning
