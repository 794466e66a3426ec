// The resolver against the samples of many seeded random real cubes: in
// light a camera leaves (each photo's brightness and cast its own), with
// a photo given turned or two exchanged now and then, every set is read as
// the generating cube; and in light and colours far harder, with white
// and yellow or red and orange close, photos much darker or bluer, turned
// and exchanged, a cube read wrong is never called sure.

#include <gtest/gtest.h>

#include <iostream>
#include <random>

#include "scan/resolve.h"
#include "support/printers.h"
#include "support/scan_samples.h"

namespace vestrel::scan {
namespace {

// Turns one photo, or exchanges two, as the seed says: one set in three
// is given as taken, one with a photo turned, one with two exchanged.
CubeSamples asGiven(const CubeSamples& samples, int seed, std::mt19937& rng) {
  std::uniform_int_distribution<int> face(0, kFaceCount - 1);
  const FaceIndex f = face(rng);
  switch (seed % 3) {
    case 1: return scanning::turnedPhoto(samples, f, 1 + seed / 3 % 3);
    case 2:
      return scanning::exchangedPhotos(samples, f,
                                       (f + 1 + seed / 3 % 5) % kFaceCount);
    default: return samples;
  }
}

TEST(ResolveProperty, EverySetInACamerasLightIsTheGeneratingCube) {
  int right = 0;
  constexpr int kSets = 120;
  for (int seed = 0; seed < kSets; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 rng(seed);
    const CubeState cube = scanning::randomRealCube(rng, 40);
    const scanning::Palette& palette =
        seed % 2 == 0 ? scanning::kVestrelPalette : scanning::kUsualPalette;
    const scanning::Measuring measuring = {
        scanning::randomLights(rng, 0.3F, 0.1F), 0.05F, 2.0F};
    const CubeSamples samples =
        asGiven(scanning::samplesOf(cube, palette, measuring, rng), seed, rng);
    const Resolution resolution = resolveCube(samples);
    const bool same = resolution.problem == ScanProblem::kNone &&
                      scanning::sameCubeUpToNames(resolution.cube, cube);
    EXPECT_TRUE(same) << testing::PrintToString(resolution.cube);
    EXPECT_TRUE(same || !resolution.sure);
    right += same ? 1 : 0;
  }
  std::cout << right << " of " << kSets
            << " sets read as the generating cube\n";
}

struct Hard {
  scanning::Palette palette;
  scanning::Measuring measuring;
};

// Colours, lights and noise well beyond a camera's: the resolver may be
// unsure or find no real cube, but a cube it calls sure is the one.
Hard hardSet(int seed, std::mt19937& rng) {
  scanning::Palette palette =
      seed % 2 == 0 ? scanning::kVestrelPalette : scanning::kUsualPalette;
  std::uniform_real_distribution<float> apart(3, 12);
  if (seed % 4 == 1) {
    palette = scanning::kUsualPalette;
    palette[0] = {235, 235, 235};
    palette[1] = {235, 235, 235 - apart(rng)};
  } else if (seed % 4 == 3) {
    palette = scanning::kUsualPalette;
    palette[2] = {200, 40, 30};
    const float step = apart(rng);
    palette[3] = {200 + step, 40 + step, 30};
  }
  scanning::Measuring measuring = {scanning::randomLights(rng, 0.5F, 0.25F),
                                   0.1F, 3.0F};
  std::uniform_int_distribution<int> face(0, kFaceCount - 1);
  if (seed % 5 == 0) {
    scanning::PhotoLight& dark = measuring.lights[face(rng)];
    dark = {0.3F * dark.r, 0.3F * dark.g, 0.3F * dark.b};
  } else if (seed % 5 == 2) {
    scanning::PhotoLight& blue = measuring.lights[face(rng)];
    blue = {0.7F * blue.r, 0.9F * blue.g, 1.6F * blue.b};
  }
  return {palette, measuring};
}

TEST(ResolveProperty, NoWrongCubeIsCalledSure) {
  constexpr int kSets = 160;
  int right = 0, sure = 0, wrongButSure = 0;
  for (int seed = 0; seed < kSets; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 rng(1000 + seed);
    const CubeState cube = scanning::randomRealCube(rng, 40);
    const Hard hard = hardSet(seed, rng);
    CubeSamples samples =
        asGiven(scanning::samplesOf(cube, hard.palette, hard.measuring, rng),
                seed, rng);
    if (seed % 7 == 0) {
      samples = scanning::turnedPhoto(samples, seed % kFaceCount, 2);
    }
    const Resolution resolution = resolveCube(samples);
    const bool same = resolution.problem == ScanProblem::kNone &&
                      scanning::sameCubeUpToNames(resolution.cube, cube);
    EXPECT_TRUE(same || !resolution.sure)
        << testing::PrintToString(resolution.cube) << "\n"
        << testing::PrintToString(cube);
    right += same ? 1 : 0;
    sure += resolution.sure ? 1 : 0;
    wrongButSure += !same && resolution.sure ? 1 : 0;
  }
  std::cout << right << " of " << kSets << " hard sets read right, " << sure
            << " called sure, " << wrongButSure << " wrong but sure\n";
}

}  // namespace
}  // namespace vestrel::scan
