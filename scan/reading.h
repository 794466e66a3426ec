#pragma once
// One reading of the 54 samples: a light fitted to the photos, an
// arrangement of the photos, and the cheapest real cube in that light,
// fitted to each other by turns until the reading holds still. The
// resolver (scan/resolve.h) makes one from each start of the light fit and
// compares them and their rivals (scan/rivals.h).

#include <array>
#include <vector>

#include "scan/class_costs.h"
#include "scan/light_fit.h"
#include "scan/photo_arrangement.h"
#include "scan/real_cube_search.h"
#include "scan/resolve.h"

namespace vestrel::scan {

// A sample this many spreads from its class is far from it.
inline constexpr float kStraySpreads = 5.0F;

// What each change of the photos costs a reading, in the prices' natural
// units: fewer changes are likelier.
inline constexpr float kChangePrice = 8.0F;

struct Reading {
  ScanProblem problem = ScanProblem::kNoRealCubeNear;
  LightFit fit;
  // The distance between each two classes in the light fitted freely,
  // each sample its nearest class, before any cube was read: the class
  // colours that no reading has pushed apart (the least over the fits the
  // resolver made).
  std::array<std::array<float, kFaceCount>, kFaceCount> freeDistance{};
  ClassCosts costs{};  // by sample
  PhotoArrangement arrangement;
  RealCube cube;  // by the cube's stickers, classes by face
  // Samples far from their class in the cube.
  int strays = 0;
  // The negative log-likelihood of the cube and the light, comparable
  // between fits of different spreads.
  float likelihood = 0;

  // The class of each of the cube's stickers by what it is: the photo
  // whose centre shows its colour. Two readings, in any arrangements, are
  // the same cube exactly when these agree.
  ClassReading shown() const;
  // The class of each sample.
  ClassReading bySample() const;
};

// The arrangements with 0, 1, ... kMostChanges changes, listed once.
const std::array<std::vector<PhotoArrangement>, kMostChanges + 1>&
arrangementsByChanges();

// For each class, the first class alike to it, so near in colour that the
// two are one (itself when none before it is): their colours in the light
// fitted, or their centres' samples as measured, nearly the same. Six
// copies of one photo have all six alike, however the light is fitted.
std::array<FaceIndex, kFaceCount> alikeClasses(const Measured& measured,
                                               const LightFit& fit);

// The reading from one start of the light fit: with every centre a colour
// of its own, the arrangements of fewest changes first, at each count the
// one whose real cube is cheapest in the light fitted freely, refined; the
// first near the colours once the light is fitted to it, unless it leaves
// samples far from their class and an arrangement of more changes,
// kChangePrice for each, explains them better. Without one, the free fit,
// its problem said.
Reading readingFrom(const Measured& measured, LightStart start);

// The light and the real cube fitted to each other in base's arrangement,
// starting from a class for every sample.
Reading refinedFrom(const Measured& measured, const Reading& base,
                    const ClassReading& bySample);

// The negative log-likelihood of a class for every sample with the light
// fitted to it from fit, found alike for every reading compared; the light
// fitted, when asked.
float refittedLikelihood(const Measured& measured, const ClassReading& bySample,
                         LightFit fit, LightFit* fitted = nullptr);

// The real cube is near the colours: little worse than every sample's
// nearest class, few samples far from their class, and no two centres
// alike.
bool isNear(const Measured& measured, const Reading& reading);

}  // namespace vestrel::scan
