#include "scan/rivals.h"

#include <algorithm>

#include "cube/index.h"
#include "cube/pieces.h"

namespace vestrel::scan {
namespace {

// A price that rules a class out without the arithmetic of infinities.
constexpr float kRuledOut = 1e6F;
// Stickers whose margin in the chosen light is below this get a rival of
// their own, at most kMostForced of them.
constexpr float kRivalWindow = 40.0F;
constexpr int kMostForced = 10;
// How far a photo's light fitted may be off, in weighted CIELAB units.
constexpr float kLightError = 1.5F;

bool seen(const Alternatives& found, const Reading& chosen,
          const RealCube& cube) {
  return cube.classOf == chosen.cube.classOf ||
         std::any_of(found.cubes.begin(), found.cubes.end(),
                     [&](const Alternative& a) {
                       return a.cube.classOf == cube.classOf;
                     });
}

// The cheapest real cube in which each sticker of the smallest margins
// shows another class, in the chosen light, then given a light of its own.
void forcedAlternatives(const Measured& measured, const Reading& chosen,
                        const OtherReadings& others, Alternatives& found) {
  std::vector<StickerIndex> order;
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    if (others.classOf[at(s)] >= 0 &&
        others.cost[at(s)] - chosen.cube.cost < kRivalWindow)
      order.push_back(s);
  }
  std::sort(order.begin(), order.end(), [&](StickerIndex x, StickerIndex y) {
    return others.cost[at(x)] < others.cost[at(y)];
  });
  if (order.size() > kMostForced) order.resize(kMostForced);
  const ClassCosts arranged = arrangedCosts(chosen.costs, chosen.arrangement);
  for (const StickerIndex s : order) {
    ClassCosts forced = arranged;
    forced[at(s)][at(chosen.cube.classOf[at(s)])] = kRuledOut;
    Alternative alternative;
    alternative.cube = cheapestRealCube(forced);
    if (seen(found, chosen, alternative.cube)) continue;
    alternative.likelihood = refittedLikelihood(
        measured, sampleReading(alternative.cube.classOf, chosen.arrangement),
        chosen.fit, &alternative.fit);
    found.cubes.push_back(alternative);
  }
}

// Pairs of classes close enough for one photo's light to pass one for
// the other.
std::vector<std::array<FaceIndex, 2>> closePairs(const LightFit& fit) {
  std::vector<std::array<FaceIndex, 2>> pairs;
  for (FaceIndex j = 0; j < kFaceCount; ++j) {
    for (FaceIndex k = j + 1; k < kFaceCount; ++k) {
      if (classDistance(fit, j, k) < kCloseClasses) pairs.push_back({j, k});
    }
  }
  return pairs;
}

// The samples of one photo, its centre aside, with the two classes of a
// pair exchanged; nothing when the photo shows neither.
std::optional<ClassReading> exchangedInPhoto(
    const ClassReading& bySample, const std::array<FaceIndex, 2>& pair,
    int photo) {
  ClassReading exchanged = bySample;
  bool changed = false;
  for (int i = 0; i < kStickersPerFace; ++i) {
    if (i == kStickersPerFace / 2) continue;
    FaceIndex& cls = exchanged[at(kStickersPerFace * photo + i)];
    if (cls == pair[0] || cls == pair[1]) {
      cls = cls == pair[0] ? pair[1] : pair[0];
      changed = true;
    }
  }
  if (!changed) return std::nullopt;
  return exchanged;
}

// For each photo and each pair of close classes, the two exchanged in the
// photo, the light fitted to that and the real cube and the light fitted
// to each other from there: a photo whose light the fit has got wrong
// reads one class as the other throughout.
void exchangedAlternatives(const Measured& measured, const Reading& chosen,
                           Alternatives& found) {
  const ClassReading bySample = chosen.bySample();
  for (const auto& pair : closePairs(chosen.fit)) {
    for (int photo = 0; photo < kFaceCount; ++photo) {
      const std::optional<ClassReading> exchanged =
          exchangedInPhoto(bySample, pair, photo);
      if (!exchanged) continue;
      Reading reading = refinedFrom(measured, chosen, *exchanged);
      if (seen(found, chosen, reading.cube)) continue;
      Alternative alternative;
      alternative.cube = reading.cube;
      alternative.likelihood = refittedLikelihood(
          measured, reading.bySample(), reading.fit, &alternative.fit);
      alternative.refined = reading;
      found.cubes.push_back(alternative);
    }
  }
}

float pairWeight(const Measured& measured, const Reading& chosen,
                 const LightFit& otherFit, FaceIndex x, FaceIndex y) {
  const float distance = std::min(
      {classDistance(chosen.fit, x, y), classDistance(otherFit, x, y),
       chosen.freeDistance[at(x)][at(y)],
       sampleDistance(measured, chosen.fit, centreOf(x), centreOf(y))});
  return std::max(0.0F, 1.0F - 2.0F * kLightError / distance);
}

}  // namespace

float evidenceWeight(const Measured& measured, const Reading& chosen,
                     const LightFit& otherFit, const ClassReading& otherShown) {
  const ClassReading shown = chosen.shown();
  float weight = 1;
  for (std::size_t s = 0; s < shown.size(); ++s) {
    if (shown[s] != otherShown[s]) {
      weight = std::min(weight, pairWeight(measured, chosen, otherFit, shown[s],
                                           otherShown[s]));
    }
  }
  return weight;
}

Alternatives closeAlternatives(const Measured& measured, const Reading& chosen,
                               const OtherReadings& others) {
  Alternatives found;
  found.chosen = refittedLikelihood(measured, chosen.bySample(), chosen.fit);
  forcedAlternatives(measured, chosen, others, found);
  exchangedAlternatives(measured, chosen, found);
  for (Alternative& alternative : found.cubes) {
    Reading other = chosen;
    other.cube = alternative.cube;
    alternative.margin =
        (alternative.likelihood - found.chosen) *
        evidenceWeight(measured, chosen, alternative.fit, other.shown());
  }
  return found;
}

std::optional<Reading> betterReading(const Measured& measured,
                                     const Reading& chosen,
                                     const Alternatives& alternatives) {
  const auto best =
      std::min_element(alternatives.cubes.begin(), alternatives.cubes.end(),
                       [](const Alternative& x, const Alternative& y) {
                         return x.likelihood < y.likelihood;
                       });
  if (best == alternatives.cubes.end() ||
      best->likelihood >= alternatives.chosen)
    return std::nullopt;
  const Reading moved =
      best->refined
          ? *best->refined
          : refinedFrom(measured, chosen,
                        sampleReading(best->cube.classOf, chosen.arrangement));
  if (!isNear(measured, moved) || moved.likelihood >= chosen.likelihood)
    return std::nullopt;
  return moved;
}

std::vector<Rival> arrangementRivals(const Reading& chosen) {
  const float target = chosen.cube.cost + kSureMargin;
  const ClassReading shown = chosen.shown();
  std::vector<Rival> rivals;
  const auto& lists = arrangementsByChanges();
  for (std::size_t changes = 0; changes < lists.size(); ++changes) {
    const float extra =
        kChangePrice *
        static_cast<float>(std::max(
            0, static_cast<int>(changes) - chosen.arrangement.changes()));
    for (const PhotoArrangement& arrangement : lists[changes]) {
      if (arrangement == chosen.arrangement) continue;
      const ClassCosts arranged = arrangedCosts(chosen.costs, arrangement);
      if (realCubeCostBound(arranged) + extra >= target) continue;
      Reading rival = chosen;
      rival.arrangement = arrangement;
      rival.cube = cheapestRealCube(arranged);
      if (rival.cube.cost + extra >= target || rival.shown() == shown) continue;
      rivals.push_back(
          {rival.shown(), rival.cube.cost + extra - chosen.cube.cost});
    }
  }
  return rivals;
}

}  // namespace vestrel::scan
