/*
 * Makes simulated photo samples of cubes for the scanning tests. randomRealCube scrambles a solved
 * cube in a random scheme. samplesOf paints each sticker from the palette, converts it to linear
 * light, scales it by its photo's gain and its own shading, and converts it back to sRGB with
 * clamped noise. turnedPhoto and exchangedPhotos rearrange whole photos, and sameCubeUpToNames
 * compares cubes whatever their colours are called.
 */
#include "support/scan_samples.h"

#include <algorithm>
#include <cmath>

#include "cube/move_code.h"
#include "cube/moves.h"
#include "support/cube_builders.h"

namespace vestrel::scanning {
namespace {

// The sRGB transfer curve, written out here so that the samples do not
// lean on the resolver's own colour code.
float toLinear(float v) {
  const float x = v / 255.0F;
  return x <= 0.04045F ? x / 12.92F : std::pow((x + 0.055F) / 1.055F, 2.4F);
}

float toSrgb(float v) {
  const float x = std::clamp(v, 0.0F, 1.0F);
  // The clamp keeps pow away from negative input and keeps the result within 0..255 when a gain
  // pushes linear light past 1.
  return 255.0F * (x <= 0.0031308F ? 12.92F * x
                                   : 1.055F * std::pow(x, 1 / 2.4F) - 0.055F);
}

std::size_t index(int i) { return static_cast<std::size_t>(i); }

}  // namespace

const Palette kVestrelPalette = {{
    {0, 81, 186},     // Be
    {30, 30, 32},     // Bk
    {0, 158, 96},     // Gn
    {250, 210, 10},   // Yw
    {240, 110, 170},  // Pk
    {190, 25, 45},    // Rd
}};

const Palette kUsualPalette = {{
    {240, 240, 240},  // white
    {250, 210, 10},   // yellow
    {190, 25, 45},    // red
    {255, 110, 10},   // orange
    {0, 81, 186},     // blue
    {0, 158, 96},     // green
}};

Lights randomLights(std::mt19937& rng, float brightness, float cast) {
  std::uniform_real_distribution<float> level(1 - brightness, 1 + brightness);
  std::uniform_real_distribution<float> tint(1 - cast, 1 + cast);
  Lights lights{};
  for (PhotoLight& light : lights) {
    const float l = level(rng);
    // One level l is shared by the three channels and each channel gets its own tint, so
    // brightness moves all channels together while the cast shifts their balance.
    light = {l * tint(rng), l * tint(rng), l * tint(rng)};
  }
  return lights;
}

CubeState randomRealCube(std::mt19937& rng, int moves) {
  CubeState cube = cubes::solvedPosition(cubes::randomScheme(rng));
  // Each of the moves 0..kLastMove, both ends included, is equally likely.
  std::uniform_int_distribution<int> move(0, kLastMove);
  for (int i = 0; i < moves; ++i)
    applyMove(cube, static_cast<MoveCode>(move(rng)));
  return cube;
}

scan::CubeSamples samplesOf(const CubeState& cube, const Palette& palette,
                            const Measuring& measuring, std::mt19937& rng) {
  std::uniform_real_distribution<float> shade(1 - measuring.shading,
                                              1 + measuring.shading);
  std::normal_distribution<float> noise(0, measuring.noise);
  const auto measure = [&](float colour, float gain, float shading) {
    const float seen = toSrgb(toLinear(colour) * gain * shading);
    // Noise is drawn only when its deviation is positive, so a zero setting gives exact values.
    // The final clamp keeps noisy values within 0..255.
    return std::clamp(seen + (measuring.noise > 0 ? noise(rng) : 0.0F), 0.0F,
                      255.0F);
  };
  scan::CubeSamples samples{};
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    // Codes run from 1 to 6, so code - 1 indexes the palette.
    const scan::Rgb& colour = palette[index(stickerAt(cube, s) - 1)];
    // Stickers are numbered face by face, so s / kStickersPerFace is the photo and s %
    // kStickersPerFace is the place within it.
    const PhotoLight& light = measuring.lights[index(s / kStickersPerFace)];
    // Each sticker draws one shading factor, and it is shared by all three channels.
    const float shading = shade(rng);
    samples[index(s / kStickersPerFace)][index(s % kStickersPerFace)] = {
        measure(colour.r, light.r, shading),
        measure(colour.g, light.g, shading),
        measure(colour.b, light.b, shading)};
  }
  return samples;
}

scan::CubeSamples turnedPhoto(const scan::CubeSamples& samples, FaceIndex face,
                              int quarterTurns) {
  scan::CubeSamples result = samples;
  for (int turn = 0; turn < quarterTurns; ++turn) {
    // The copy is needed because writing in place would overwrite stickers not yet read.
    const scan::FaceSamples before = result[index(face)];
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) {
        // Row r, column c moves to row c, column 2 - r. For example, the top-left index 0 goes to
        // index 2 (top right), and index 2 goes to index 8.
        result[index(face)][index(3 * column + 2 - row)] =
            before[index(3 * row + column)];
      }
    }
  }
  return result;
}

scan::CubeSamples exchangedPhotos(const scan::CubeSamples& samples,
                                  FaceIndex face, FaceIndex other) {
  scan::CubeSamples result = samples;
  std::swap(result[index(face)], result[index(other)]);
  return result;
}

bool sameCubeUpToNames(const CubeState& a, const CubeState& b) {
  // forward maps a's codes to b's codes and backward the reverse, with -1 meaning not yet bound.
  std::array<int, 16> forward{}, backward{};
  forward.fill(-1);
  backward.fill(-1);
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    const int x = stickerAt(a, s), y = stickerAt(b, s);
    // Two codes are bound only when both are still unbound. A later clash fails: if 1 is bound to
    // 3, a later pair (1, 4) or (2, 3) returns false.
    if (forward[index(x)] < 0 && backward[index(y)] < 0) {
      forward[index(x)] = y;
      backward[index(y)] = x;
    }
    if (forward[index(x)] != y || backward[index(y)] != x) return false;
  }
  return true;
}

}  // namespace vestrel::scanning
