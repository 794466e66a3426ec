#include "scan/reading.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "cube/index.h"
#include "cube/pieces.h"
#include "scan/exact_math.h"

namespace vestrel::scan {
namespace {

// How much worse than every sample's own nearest class a real cube may fit
// and still be near the colours, the kMostStrays samples it fits worst
// left out, and how many samples may be far from their class: a glare or
// a finger on a sticker or two is no reason to call a cube unreal, and
// the pieces fix those stickers.
constexpr float kNearExcess = 60.0F;
constexpr int kMostStrays = 6;
// Two classes nearer than this (weighted CIELAB units) are one colour.
constexpr float kAlike = 1.0F;
// Rounds of fitting the light to the real cube and the real cube to the
// light, and rounds of fitting the light to a reading given.
constexpr int kRefineRounds = 6;
constexpr int kFitsToReading = 3;

// Each sample as its own nearest class, each centre its own.
float freeCost(const ClassCosts& costs) {
  float total = 0;
  for (int s = 0; s < kStickerCount; ++s) {
    const auto& row = costs[at(s)];
    total += s % kStickersPerFace == 4
                 ? row[at(s / kStickersPerFace)]
                 : *std::min_element(row.begin(), row.end());
  }
  return total;
}

// How much worse the real cube fits than every sample's nearest class,
// the kMostStrays samples it fits worst left out.
float excessOf(const Reading& reading) {
  const ClassReading bySample = reading.bySample();
  const ClassReading nearest = cheapestClasses(reading.costs);
  std::array<float, kStickerCount> excess{};
  for (std::size_t s = 0; s < excess.size(); ++s) {
    const auto& row = reading.costs[s];
    excess[s] = row[at(bySample[s])] - row[at(nearest[s])];
  }
  std::sort(excess.begin(), excess.end());
  float total = 0;
  for (std::size_t s = 0; s + kMostStrays < excess.size(); ++s)
    total += excess[s];
  return total;
}

// The part of the likelihood that a wider spread adds: three axes for
// each sample.
float normaliser(const LightFit& fit) {
  return 3.0F * static_cast<float>(kStickerCount) *
         exact::logarithm(fit.spread);
}

bool centresAlike(const Measured& measured, const LightFit& fit) {
  const auto first = alikeClasses(measured, fit);
  for (FaceIndex k = 0; k < kFaceCount; ++k)
    if (first[at(k)] != k) return true;
  return false;
}

int strayCount(const Measured& measured, const Reading& reading) {
  const ClassReading bySample = reading.bySample();
  int strays = 0;
  for (int s = 0; s < kStickerCount; ++s) {
    if (spreadsAway(measured, reading.fit, s, bySample[at(s)]) > kStraySpreads)
      ++strays;
  }
  return strays;
}

int farFromEveryClass(const Measured& measured, const LightFit& fit) {
  int far = 0;
  for (int s = 0; s < kStickerCount; ++s) {
    bool near = false;
    for (FaceIndex k = 0; k < kFaceCount && !near; ++k)
      near = spreadsAway(measured, fit, s, k) <= kStraySpreads;
    far += near ? 0 : 1;
  }
  return far;
}

// The arrangement with that many changes whose cheapest real cube costs
// least.
PhotoArrangement cheapestWithChanges(const ClassCosts& costs, int changes) {
  const std::vector<PhotoArrangement>& list =
      arrangementsByChanges()[at(changes)];
  PhotoArrangement best = list.front();
  float least = std::numeric_limits<float>::infinity();
  for (const PhotoArrangement& arrangement : list) {
    const ClassCosts arranged = arrangedCosts(costs, arrangement);
    if (realCubeCostBound(arranged) >= least) continue;
    const float cost = cheapestRealCubeCost(arranged);
    if (cost < least) {
      least = cost;
      best = arrangement;
    }
  }
  return best;
}

// Fits the light to the real cube and the real cube to the light, by
// turns, until the reading holds still; then counts its strays and its
// likelihood.
void refine(const Measured& measured, Reading& reading) {
  ClassReading last{};
  for (int round = 0; round < kRefineRounds; ++round) {
    reading.cube =
        cheapestRealCube(arrangedCosts(reading.costs, reading.arrangement));
    const ClassReading bySample = reading.bySample();
    if (round > 0 && bySample == last) break;
    last = bySample;
    reading.fit = fitToReading(measured, bySample, reading.fit);
    reading.costs = costsOf(measured, reading.fit);
    if (round + 1 == kRefineRounds) {
      reading.cube =
          cheapestRealCube(arrangedCosts(reading.costs, reading.arrangement));
    }
  }
  reading.strays = strayCount(measured, reading);
  reading.likelihood = reading.cube.cost + normaliser(reading.fit);
}

}  // namespace

ClassReading Reading::shown() const {
  ClassReading result{};
  for (std::size_t s = 0; s < result.size(); ++s)
    result[s] = arrangement.photoAt[at(cube.classOf[s])];
  return result;
}

ClassReading Reading::bySample() const {
  return sampleReading(cube.classOf, arrangement);
}

const std::array<std::vector<PhotoArrangement>, kMostChanges + 1>&
arrangementsByChanges() {
  static const auto lists = [] {
    std::array<std::vector<PhotoArrangement>, kMostChanges + 1> all;
    for (int changes = 0; changes <= kMostChanges; ++changes)
      all[at(changes)] = arrangementsWithChanges(changes);
    return all;
  }();
  return lists;
}

std::array<FaceIndex, kFaceCount> alikeClasses(const Measured& measured,
                                               const LightFit& fit) {
  LightFit asMeasured = fit;
  asMeasured.gain.fill({1, 1, 1});
  for (FaceIndex q = 0; q < kFaceCount; ++q)
    asMeasured.classColour[at(q)] = measured[at(centreOf(q))].colour;
  std::array<FaceIndex, kFaceCount> first{};
  for (FaceIndex k = 0; k < kFaceCount; ++k) {
    first[at(k)] = k;
    for (FaceIndex j = 0; j < k; ++j) {
      if (classDistance(fit, j, k) < kAlike ||
          classDistance(asMeasured, j, k) < kAlike) {
        first[at(k)] = first[at(j)];
        break;
      }
    }
  }
  return first;
}

bool isNear(const Measured& measured, const Reading& reading) {
  return excessOf(reading) <= kNearExcess && reading.strays <= kMostStrays &&
         !centresAlike(measured, reading.fit);
}

Reading readingFrom(const Measured& measured, LightStart start) {
  Reading free;
  free.fit = freeFit(measured, start);
  for (FaceIndex j = 0; j < kFaceCount; ++j) {
    for (FaceIndex k = 0; k < kFaceCount; ++k)
      free.freeDistance[at(j)][at(k)] = classDistance(free.fit, j, k);
  }
  free.costs = costsOf(measured, free.fit);
  free.likelihood = freeCost(free.costs) + normaliser(free.fit);
  if (centresAlike(measured, free.fit)) {
    free.problem = ScanProblem::kCentresAlike;
    return free;
  }
  // Samples far from every class are far in any reading: with twice as
  // many as a near cube may have, no arrangement is tried.
  if (farFromEveryClass(measured, free.fit) > 2 * kMostStrays) return free;
  std::optional<Reading> chosen;
  for (int changes = 0; changes <= kMostChanges; ++changes) {
    Reading reading = free;
    reading.arrangement = cheapestWithChanges(free.costs, changes);
    refine(measured, reading);
    if (!isNear(measured, reading)) continue;
    reading.problem = ScanProblem::kNone;
    const float extra =
        kChangePrice *
        static_cast<float>(changes -
                           (chosen ? chosen->arrangement.changes() : 0));
    if (!chosen || reading.likelihood + extra < chosen->likelihood)
      chosen = reading;
    if (chosen->strays == 0) break;
  }
  return chosen ? *chosen : free;
}

Reading refinedFrom(const Measured& measured, const Reading& base,
                    const ClassReading& bySample) {
  Reading reading = base;
  for (int round = 0; round < kFitsToReading; ++round)
    reading.fit = fitToReading(measured, bySample, reading.fit);
  reading.costs = costsOf(measured, reading.fit);
  refine(measured, reading);
  return reading;
}

float refittedLikelihood(const Measured& measured, const ClassReading& bySample,
                         LightFit fit, LightFit* fitted) {
  for (int round = 0; round < kFitsToReading; ++round)
    fit = fitToReading(measured, bySample, fit);
  if (fitted != nullptr) *fitted = fit;
  const ClassCosts costs = costsOf(measured, fit);
  float total = normaliser(fit);
  for (std::size_t s = 0; s < bySample.size(); ++s)
    total += costs[s][at(bySample[s])];
  return total;
}

}  // namespace vestrel::scan
