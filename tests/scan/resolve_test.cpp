// The resolver on tables of cases, each made by tests/support's samples
// of real cubes: colours that alone cannot decide (white and yellow a few
// units apart in one channel, red and orange close), one photo much darker
// or bluer than the rest, photos given turned or exchanged, and sets with
// no real reading. Each case runs on several seeded cubes.

#include "scan/resolve.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <random>
#include <string>
#include <utility>

#include "cube/solvability.h"
#include "scan/scan_messages.h"
#include "support/printers.h"
#include "support/scan_samples.h"

namespace vestrel::scan {
namespace {

constexpr int kSeeds = 5;

// Moderate light: each photo's brightness within 10 %, each channel's
// cast within 4 %, some shading and noise, as a phone camera leaves them.
scanning::Measuring moderateLight(std::mt19937& rng) {
  return {scanning::randomLights(rng, 0.1F, 0.04F), 0.03F, 1.5F};
}

scanning::Palette closeWhiteAndYellow(float apart) {
  scanning::Palette palette = scanning::kUsualPalette;
  palette[0] = {235, 235, 235};
  palette[1] = {235, 235, 235 - apart};
  return palette;
}

scanning::Palette closeRedAndOrange() {
  scanning::Palette palette = scanning::kUsualPalette;
  palette[2] = {200, 40, 30};
  palette[3] = {210, 50, 30};
  return palette;
}

struct Case {
  const char* name;
  scanning::Palette palette;
  // Changes the light of the photos, then the samples as given.
  std::function<void(scanning::Lights&)> light;
  std::function<CubeSamples(const CubeSamples&)> given;
  PhotoArrangement read;  // the arrangement the photos are read in
  bool sure = true;       // the resolver is sure of the cube
};

const auto kSameLight = [](scanning::Lights&) {};
const auto kAsGiven = [](const CubeSamples& s) { return s; };

class Resolve : public testing::TestWithParam<Case> {};

// The stickers read wrong, up to the names of the colours: the cube's
// codes mapped to the resolution's by the centres.
std::vector<StickerIndex> wrongStickers(const CubeState& cube,
                                        const Resolution& resolution) {
  std::array<ColourCode, 16> named{};
  for (FaceIndex f = 0; f < kFaceCount; ++f) {
    named[stickerAt(cube, centreOf(f))] =
        stickerAt(resolution.cube, centreOf(f));
  }
  std::vector<StickerIndex> wrong;
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    if (named[stickerAt(cube, s)] != stickerAt(resolution.cube, s))
      wrong.push_back(s);
  }
  return wrong;
}

TEST_P(Resolve, GivesTheGeneratingCube) {
  const Case& c = GetParam();
  for (int seed = 0; seed < kSeeds; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 rng(seed);
    const CubeState cube = scanning::randomRealCube(rng, 40);
    scanning::Measuring measuring = moderateLight(rng);
    c.light(measuring.lights);
    const Resolution resolution = resolveCube(
        c.given(scanning::samplesOf(cube, c.palette, measuring, rng)));
    ASSERT_EQ(resolution.problem, ScanProblem::kNone);
    EXPECT_TRUE(isSolvablePosition(resolution.cube));
    EXPECT_TRUE(scanning::sameCubeUpToNames(resolution.cube, cube))
        << testing::PrintToString(resolution.cube) << "\n"
        << testing::PrintToString(cube);
    EXPECT_EQ(resolution.arrangement, c.read);
    if (c.sure) {
      EXPECT_TRUE(resolution.sure) << leastSureSentence(resolution);
    }
    EXPECT_EQ(resolution.sure, resolution.sureness >= 1);
    EXPECT_EQ(resolution.findings, "");
  }
}

PhotoArrangement turned(FaceIndex face, int turns) {
  PhotoArrangement read;
  read.turnOf[face] = turns;
  return read;
}

PhotoArrangement exchanged(FaceIndex a, FaceIndex b) {
  PhotoArrangement read;
  std::swap(read.photoAt[a], read.photoAt[b]);
  return read;
}

std::vector<Case> cases() {
  std::vector<Case> all = {
      {"VestrelColours", scanning::kVestrelPalette, kSameLight, kAsGiven, {}},
      {"UsualColours", scanning::kUsualPalette, kSameLight, kAsGiven, {}},
      // Colour alone cannot tell these apart: the pieces decide, and the
      // resolver may be unsure.
      {"WhiteAndYellowEightApartInBlue",
       closeWhiteAndYellow(8),
       kSameLight,
       kAsGiven,
       {},
       false},
      {"RedAndOrangeClose",
       closeRedAndOrange(),
       kSameLight,
       kAsGiven,
       {},
       false},
      {"OnePhotoMuchDarker",
       scanning::kUsualPalette,
       [](scanning::Lights& l) {
         l[3] = {0.3F * l[3].r, 0.3F * l[3].g, 0.3F * l[3].b};
       },
       kAsGiven,
       {}},
      {"OnePhotoMuchBluer",
       scanning::kVestrelPalette,
       [](scanning::Lights& l) {
         l[4] = {0.7F * l[4].r, 0.9F * l[4].g, 1.6F * l[4].b};
       },
       kAsGiven,
       {}},
      {"BluerAndDarkerWithCloseWhiteAndYellow",
       closeWhiteAndYellow(8),
       [](scanning::Lights& l) {
         l[0] = {0.7F * l[0].r, 0.9F * l[0].g, 1.4F * l[0].b};
         l[5] = {0.5F * l[5].r, 0.5F * l[5].g, 0.5F * l[5].b};
       },
       kAsGiven,
       {},
       false},
      {"TurnedAndExchanged", scanning::kUsualPalette, kSameLight,
       [](const CubeSamples& s) {
         return scanning::exchangedPhotos(scanning::turnedPhoto(s, 2, 1), 2, 4);
       },
       [] {
         PhotoArrangement read = exchanged(2, 4);
         read.turnOf[2] = 1;
         return read;
       }()},
  };
  for (FaceIndex face = 0; face < kFaceCount; ++face) {
    for (int turns = 1; turns < 4; ++turns) {
      all.push_back({nullptr, scanning::kVestrelPalette, kSameLight,
                     [face, turns](const CubeSamples& s) {
                       return scanning::turnedPhoto(s, face, turns);
                     },
                     turned(face, turns)});
    }
  }
  for (FaceIndex a = 0; a < kFaceCount; ++a) {
    for (FaceIndex b = a + 1; b < kFaceCount; ++b) {
      all.push_back({nullptr, scanning::kUsualPalette, kSameLight,
                     [a, b](const CubeSamples& s) {
                       return scanning::exchangedPhotos(s, a, b);
                     },
                     exchanged(a, b)});
    }
  }
  return all;
}

std::string caseName(const testing::TestParamInfo<Case>& info) {
  if (info.param.name != nullptr) return info.param.name;
  const PhotoArrangement& read = info.param.read;
  for (FaceIndex f = 0; f < kFaceCount; ++f) {
    if (read.turnOf[f] != 0) {
      return std::string(kFaceNames[f]) + "Turned" +
             std::to_string(read.turnOf[f]);
    }
  }
  std::string name;
  for (FaceIndex f = 0; f < kFaceCount; ++f)
    if (read.photoAt[f] != f) name += kFaceNames[f];
  return name + "Exchanged";
}

INSTANTIATE_TEST_SUITE_P(Table, Resolve, testing::ValuesIn(cases()), caseName);

// vestrel's own colours get their own words: the cube is the generating
// cube itself, not only up to names.
TEST(ResolveNames, VestrelsColoursKeepTheirWords) {
  std::mt19937 rng(7);
  const CubeState cube = scanning::randomRealCube(rng, 40);
  const Resolution resolution = resolveCube(scanning::samplesOf(
      cube, scanning::kVestrelPalette, moderateLight(rng), rng));
  EXPECT_EQ(resolution.cube, cube);
  for (ColourCode c = kFirstColour; c <= kLastColour; ++c) {
    const Rgb& seen = resolution.seenColour[c - 1];
    const Rgb& painted = scanning::kVestrelPalette[c - 1];
    EXPECT_NEAR(seen.r, painted.r, 20) << colourText(c);
    EXPECT_NEAR(seen.g, painted.g, 20) << colourText(c);
    EXPECT_NEAR(seen.b, painted.b, 20) << colourText(c);
  }
}

// A sample that is no sticker's colour (a finger, a glare): the pieces
// still fix the sticker, and it is marked as less than sure.
TEST(ResolveStray, ASampleOfNoClassIsFixedByThePiecesAndMarked) {
  for (int seed = 0; seed < kSeeds; ++seed) {
    std::mt19937 rng(seed);
    const CubeState cube = scanning::randomRealCube(rng, 40);
    CubeSamples samples = scanning::samplesOf(cube, scanning::kUsualPalette,
                                              moderateLight(rng), rng);
    samples[1][2] = {128, 128, 128};
    const Resolution resolution = resolveCube(samples);
    ASSERT_EQ(resolution.problem, ScanProblem::kNone);
    EXPECT_TRUE(scanning::sameCubeUpToNames(resolution.cube, cube));
    EXPECT_LT(resolution.stickerSureness[11], 1);
    EXPECT_EQ(leastSureStickers(resolution, 1), std::vector<StickerIndex>{11});
  }
}

// Where the resolver reads a sticker wrong, it marks it: over many cubes
// with white and yellow too close for their colours alone, every sticker
// read wrong is less than sure, and no wrong cube is sure.
TEST(ResolveMarks, EveryStickerReadWrongIsMarked) {
  for (int seed = 0; seed < 40; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    std::mt19937 rng(seed);
    const CubeState cube = scanning::randomRealCube(rng, 40);
    const Resolution resolution = resolveCube(scanning::samplesOf(
        cube, closeWhiteAndYellow(5),
        {scanning::randomLights(rng, 0.2F, 0.08F), 0.04F, 2}, rng));
    if (resolution.problem != ScanProblem::kNone) continue;
    const std::vector<StickerIndex> wrong = wrongStickers(cube, resolution);
    if (!wrong.empty()) {
      EXPECT_FALSE(resolution.sure);
    }
    for (const StickerIndex s : wrong)
      EXPECT_LT(resolution.stickerSureness[s], 1) << stickerName(s);
  }
}

TEST(ResolveNoCube, SixCopiesOfOnePhotoHaveAlikeCentres) {
  std::mt19937 rng(1);
  const CubeState cube = scanning::randomRealCube(rng, 40);
  CubeSamples samples = scanning::samplesOf(cube, scanning::kUsualPalette,
                                            moderateLight(rng), rng);
  for (FaceSamples& face : samples) face = samples[0];
  const Resolution resolution = resolveCube(samples);
  EXPECT_EQ(resolution.problem, ScanProblem::kCentresAlike);
  EXPECT_FALSE(resolution.sure);
  EXPECT_FALSE(isSolvablePosition(resolution.cube));
  EXPECT_NE(resolution.findings, "");
  for (FaceIndex f = 0; f < kFaceCount; ++f) {
    EXPECT_EQ(stickerAt(resolution.cube, centreOf(f)),
              stickerAt(resolution.cube, centreOf(0)));
  }
}

TEST(ResolveNoCube, RandomColoursHaveNoRealCubeNear) {
  for (int seed = 0; seed < kSeeds; ++seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> channel(0, 255);
    CubeSamples samples{};
    for (FaceSamples& face : samples)
      for (Rgb& rgb : face) rgb = {channel(rng), channel(rng), channel(rng)};
    const Resolution resolution = resolveCube(samples);
    EXPECT_EQ(resolution.problem, ScanProblem::kNoRealCubeNear);
    EXPECT_FALSE(resolution.sure);
    EXPECT_TRUE(resolution.arrangement.isAsGiven());
    EXPECT_EQ(resolution.findings.substr(0, 2), "- ") << resolution.findings;
    EXPECT_FALSE(leastSureStickers(resolution, 5).empty());
  }
}

// Values that no camera gives (out of range, not a number) read as the
// nearest colour a photo can hold, and the resolver answers as ever.
TEST(ResolveNoCube, ValuesOutOfRangeAreReadAsTheNearestColour) {
  std::mt19937 rng(4);
  const CubeState cube = scanning::randomRealCube(rng, 40);
  CubeSamples samples = scanning::samplesOf(cube, scanning::kVestrelPalette,
                                            moderateLight(rng), rng);
  samples[0][0] = {std::numeric_limits<float>::quiet_NaN(), -50, 1e9F};
  samples[5][8] = {std::numeric_limits<float>::infinity(), 0, 0};
  const Resolution resolution = resolveCube(samples);
  EXPECT_EQ(resolution.problem, ScanProblem::kNone);
  EXPECT_TRUE(scanning::sameCubeUpToNames(resolution.cube, cube));
  EXPECT_LT(resolution.stickerSureness[0], 1);
}

TEST(ResolveSolved, ASolvedCubeIsReadSolved) {
  std::mt19937 rng(3);
  const CubeState cube = scanning::randomRealCube(rng, 0);
  const Resolution resolution = resolveCube(scanning::samplesOf(
      cube, scanning::kUsualPalette, moderateLight(rng), rng));
  EXPECT_EQ(resolution.problem, ScanProblem::kNone);
  EXPECT_TRUE(scanning::sameCubeUpToNames(resolution.cube, cube));
  EXPECT_TRUE(resolution.arrangement.isAsGiven());
}

}  // namespace
}  // namespace vestrel::scan
