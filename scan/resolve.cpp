#include "scan/resolve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "cube/index.h"
#include "cube/pieces.h"
#include "cube/solvability.h"
#include "scan/colour_names.h"
#include "scan/cube_file_text.h"
#include "scan/light_fit.h"
#include "scan/real_cube_search.h"

namespace vestrel::scan {
namespace {

// The margin, in the prices' natural units, by which the best reading
// must beat every other for the resolver to call it sure: the other is
// then at least e^8 (some 3000) times less likely.
constexpr float kSureMargin = 8.0F;
// How much worse than every sample's own nearest class a real cube may fit
// and still be near the colours.
constexpr float kNearExcess = 60.0F;
// A sample this many spreads from its class is far from it; with more
// samples than kMostStrays far from the real cube's classes, the cube is
// not near.
constexpr float kStraySpreads = 5.0F;
constexpr int kMostStrays = 6;
// A stray sample is marked as no more than half sure. The pieces fix a
// single sticker from its neighbours, so one stray (a glare, a channel
// clipped at 255) leaves the cube sure if the margins say so; two or more
// say the photos are not what they seem.
constexpr float kStraySureness = 0.5F;
constexpr int kMostStraysWhenSure = 1;
// What each change of the photos beyond the chosen arrangement's costs a
// rival arrangement: fewer changes are likelier.
constexpr float kChangePrice = kSureMargin;
// Two classes nearer than this (weighted CIELAB units) are one colour.
constexpr float kAlike = 1.0F;
// Rounds of fitting the light to the real cube and the real cube to the
// light.
constexpr int kRefineRounds = 6;
constexpr float kNever = std::numeric_limits<float>::infinity();
// A price that rules a class out without the arithmetic of infinities.
constexpr float kRuledOut = 1e6F;
// Other real cubes whose margin in the fitted light is below this are
// fitted a light of their own and compared again: the light fitted to one
// reading favours it, and a whole photo's colours may shift together.
constexpr float kAlternativeWindow = 40.0F;
constexpr int kMostAlternatives = 10;
constexpr int kAlternativeFits = 3;
// How far a photo's light fitted may be off, in weighted CIELAB units.
constexpr float kLightError = 1.0F;
// How often the resolver moves to an alternative that fits better.
constexpr int kMostMoves = 3;

constexpr std::array<LightStart, 2> kStarts = {LightStart::kSameLight,
                                               LightStart::kAverageLight};

// The arrangements with 0, 1 and 2 changes, listed once.
const std::array<std::vector<PhotoArrangement>, kMostChanges + 1>&
arrangements() {
  static const auto lists = [] {
    std::array<std::vector<PhotoArrangement>, kMostChanges + 1> all;
    for (int changes = 0; changes <= kMostChanges; ++changes)
      all[at(changes)] = arrangementsWithChanges(changes);
    return all;
  }();
  return lists;
}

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

// The classes by what they are: the photo whose centre shows each
// sticker's colour. Two readings of the photos, in any arrangements, are
// the same cube exactly when these agree.
ClassReading centresShown(const ClassReading& byCube,
                          const PhotoArrangement& arrangement) {
  ClassReading shown{};
  for (std::size_t s = 0; s < shown.size(); ++s)
    shown[s] = arrangement.photoAt[at(byCube[s])];
  return shown;
}

// For each class, the first class alike to it (itself when none before).
std::array<FaceIndex, kFaceCount> alikeClasses(const LightFit& fit) {
  std::array<FaceIndex, kFaceCount> first{};
  for (FaceIndex k = 0; k < kFaceCount; ++k) {
    first[at(k)] = k;
    for (FaceIndex j = 0; j < k; ++j) {
      if (classDistance(fit, j, k) < kAlike) {
        first[at(k)] = first[at(j)];
        break;
      }
    }
  }
  return first;
}

bool centresAlike(const LightFit& fit) {
  const auto first = alikeClasses(fit);
  for (FaceIndex k = 0; k < kFaceCount; ++k)
    if (first[at(k)] != k) return true;
  return false;
}

// The arrangement with that many changes whose cheapest real cube costs
// least.
PhotoArrangement cheapestWithChanges(const ClassCosts& costs, int changes) {
  const std::vector<PhotoArrangement>& list = arrangements()[at(changes)];
  PhotoArrangement best = list.front();
  float least = kNever;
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

// One attempt from one start of the light fit.
struct Attempt {
  ScanProblem problem = ScanProblem::kNoRealCubeNear;
  LightFit fit;
  ClassCosts costs{};  // by sample
  PhotoArrangement arrangement;
  RealCube cube;  // by the cube's stickers, classes by face
  int strays = 0;
  // The negative log-likelihood of the reading, comparable between fits
  // of different spreads.
  float likelihood = kNever;
};

float normaliser(const LightFit& fit) {
  return 3.0F * static_cast<float>(kStickerCount) * std::log(fit.spread);
}

int strayCount(const Measured& measured, const Attempt& attempt) {
  const ClassReading reading =
      sampleReading(attempt.cube.classOf, attempt.arrangement);
  int strays = 0;
  for (int s = 0; s < kStickerCount; ++s) {
    if (spreadsAway(measured, attempt.fit, s, reading[at(s)]) > kStraySpreads)
      ++strays;
  }
  return strays;
}

// Fits the light to the real cube and the real cube to the light, by
// turns, until the reading holds still.
void refine(const Measured& measured, Attempt& attempt) {
  ClassReading last{};
  for (int round = 0; round < kRefineRounds; ++round) {
    attempt.cube =
        cheapestRealCube(arrangedCosts(attempt.costs, attempt.arrangement));
    const ClassReading reading =
        sampleReading(attempt.cube.classOf, attempt.arrangement);
    if (round > 0 && reading == last) return;
    last = reading;
    attempt.fit = fitToReading(measured, reading, attempt.fit);
    attempt.costs = costsOf(measured, attempt.fit);
  }
  attempt.cube =
      cheapestRealCube(arrangedCosts(attempt.costs, attempt.arrangement));
}

bool isNear(const Attempt& attempt) {
  return attempt.cube.cost - freeCost(attempt.costs) <= kNearExcess &&
         attempt.strays <= kMostStrays && !centresAlike(attempt.fit);
}

// The fewest changes first: at each count the arrangement whose real cube
// is cheapest in the light fitted freely, refined; the first that is near
// the colours once the light is fitted to it.
Attempt attemptFrom(const Measured& measured, LightStart start) {
  Attempt free;
  free.fit = freeFit(measured, start);
  free.costs = costsOf(measured, free.fit);
  free.likelihood = freeCost(free.costs) + normaliser(free.fit);
  if (centresAlike(free.fit)) {
    free.problem = ScanProblem::kCentresAlike;
    return free;
  }
  for (int changes = 0; changes <= kMostChanges; ++changes) {
    Attempt attempt = free;
    attempt.arrangement = cheapestWithChanges(free.costs, changes);
    refine(measured, attempt);
    attempt.strays = strayCount(measured, attempt);
    if (isNear(attempt)) {
      attempt.problem = ScanProblem::kNone;
      attempt.likelihood = attempt.cube.cost + normaliser(attempt.fit);
      return attempt;
    }
  }
  return free;
}

// How much worse than the chosen cube the cheapest other cube that another
// arrangement of the photos gives fits, each change beyond the chosen
// arrangement's counted at kChangePrice.
float arrangementMargin(const Attempt& chosen) {
  const float target = chosen.cube.cost + kSureMargin;
  const ClassReading mine =
      centresShown(chosen.cube.classOf, chosen.arrangement);
  float margin = kNever;
  for (int changes = 0; changes <= kMostChanges; ++changes) {
    const float extra =
        kChangePrice *
        static_cast<float>(std::max(0, changes - chosen.arrangement.changes()));
    for (const PhotoArrangement& arrangement : arrangements()[at(changes)]) {
      if (arrangement == chosen.arrangement) continue;
      const ClassCosts arranged = arrangedCosts(chosen.costs, arrangement);
      if (realCubeCostBound(arranged) + extra >= target) continue;
      const RealCube rival = cheapestRealCube(arranged);
      if (rival.cost + extra >= target ||
          centresShown(rival.classOf, arrangement) == mine)
        continue;
      margin = std::min(margin, rival.cost + extra - chosen.cube.cost);
    }
  }
  return margin;
}

// The likelihood of a reading of the samples with a light fitted to it.
float refittedLikelihood(const Measured& measured, const ClassReading& reading,
                         LightFit fit) {
  for (int round = 0; round < kAlternativeFits; ++round)
    fit = fitToReading(measured, reading, fit);
  const ClassCosts costs = costsOf(measured, fit);
  float total = normaliser(fit);
  for (std::size_t s = 0; s < reading.size(); ++s)
    total += costs[s][at(reading[s])];
  return total;
}

// Another real cube in the chosen arrangement and how likely it is in a
// light of its own; refined when the light and the cube were fitted to
// each other from it.
struct Alternative {
  RealCube cube;
  float likelihood = kNever;
  // How much less likely than the chosen cube, weighed.
  float margin = kNever;
  std::optional<Attempt> refined;
};

struct Alternatives {
  float chosen = kNever;  // the chosen cube's likelihood, found alike
  std::vector<Alternative> cubes;

  bool has(const RealCube& cube, const RealCube& chosenCube) const {
    return cube.classOf == chosenCube.classOf ||
           std::any_of(cubes.begin(), cubes.end(), [&](const Alternative& a) {
             return a.cube.classOf == cube.classOf;
           });
  }
};

// Pairs of classes whose colours lie close enough for one photo's light
// to pass one for the other, as white and yellow or red and orange may.
std::vector<std::array<FaceIndex, 2>> closePairs(const LightFit& fit) {
  std::vector<std::array<FaceIndex, 2>> pairs;
  for (FaceIndex j = 0; j < kFaceCount; ++j) {
    for (FaceIndex k = j + 1; k < kFaceCount; ++k) {
      if (classDistance(fit, j, k) < kCloseClasses) pairs.push_back({j, k});
    }
  }
  return pairs;
}

// The cheapest real cube in which each sticker of the smallest margins
// shows another class, in the chosen light, then refitted.
void forcedAlternatives(const Measured& measured, const Attempt& chosen,
                        const OtherReadings& others, Alternatives& found) {
  std::vector<StickerIndex> order;
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    if (others.classOf[at(s)] >= 0 &&
        others.cost[at(s)] - chosen.cube.cost < kAlternativeWindow)
      order.push_back(s);
  }
  std::sort(order.begin(), order.end(), [&](StickerIndex x, StickerIndex y) {
    return others.cost[at(x)] < others.cost[at(y)];
  });
  const ClassCosts arranged = arrangedCosts(chosen.costs, chosen.arrangement);
  int tried = 0;
  for (const StickerIndex s : order) {
    if (tried++ == kMostAlternatives) break;
    ClassCosts forced = arranged;
    forced[at(s)][at(chosen.cube.classOf[at(s)])] = kRuledOut;
    const RealCube cube = cheapestRealCube(forced);
    if (found.has(cube, chosen.cube)) continue;
    Alternative alternative;
    alternative.cube = cube;
    alternative.likelihood = refittedLikelihood(
        measured, sampleReading(cube.classOf, chosen.arrangement), chosen.fit);
    found.cubes.push_back(std::move(alternative));
  }
}

// The light and the real cube fitted to each other, starting from a
// reading of the samples.
Attempt refinedFrom(const Measured& measured, const Attempt& base,
                    const ClassReading& reading) {
  Attempt attempt = base;
  for (int round = 0; round < kAlternativeFits; ++round)
    attempt.fit = fitToReading(measured, reading, attempt.fit);
  attempt.costs = costsOf(measured, attempt.fit);
  refine(measured, attempt);
  attempt.strays = strayCount(measured, attempt);
  attempt.likelihood = attempt.cube.cost + normaliser(attempt.fit);
  return attempt;
}

// For each photo and each pair of close classes, the two classes
// exchanged in that photo, the light fitted to that, and the real cube
// and the light fitted to each other from there: a photo whose light the
// fit has got wrong reads one class as the other throughout.
void exchangedAlternatives(const Measured& measured, const Attempt& chosen,
                           Alternatives& found) {
  const ClassReading reading =
      sampleReading(chosen.cube.classOf, chosen.arrangement);
  for (const auto& pair : closePairs(chosen.fit)) {
    for (int photo = 0; photo < kFaceCount; ++photo) {
      ClassReading exchanged = reading;
      bool changed = false;
      for (int i = 0; i < kStickersPerFace; ++i) {
        const auto s = at(kStickersPerFace * photo + i);
        if (i == 4) continue;
        for (std::size_t k = 0; k < 2; ++k) {
          if (reading[s] == pair[k]) {
            exchanged[s] = pair[1 - k];
            changed = true;
          }
        }
      }
      if (!changed) continue;
      Attempt attempt = refinedFrom(measured, chosen, exchanged);
      if (found.has(attempt.cube, chosen.cube)) continue;
      const float likelihood = refittedLikelihood(
          measured, sampleReading(attempt.cube.classOf, attempt.arrangement),
          attempt.fit);
      Alternative alternative;
      alternative.cube = attempt.cube;
      alternative.likelihood = likelihood;
      alternative.refined = std::move(attempt);
      found.cubes.push_back(std::move(alternative));
    }
  }
}

// The other real cubes near the chosen one, each in a light of its own.
Alternatives closeAlternatives(const Measured& measured, const Attempt& chosen,
                               const OtherReadings& others) {
  Alternatives found;
  found.chosen = refittedLikelihood(
      measured, sampleReading(chosen.cube.classOf, chosen.arrangement),
      chosen.fit);
  forcedAlternatives(measured, chosen, others, found);
  exchangedAlternatives(measured, chosen, found);
  return found;
}

// The attempt moved to an alternative that fits better, when refining
// from it keeps it better.
std::optional<Attempt> movedTo(const Measured& measured, const Attempt& chosen,
                               const Alternatives& alternatives) {
  const auto best =
      std::min_element(alternatives.cubes.begin(), alternatives.cubes.end(),
                       [](const Alternative& x, const Alternative& y) {
                         return x.likelihood < y.likelihood;
                       });
  if (best == alternatives.cubes.end() ||
      best->likelihood >= alternatives.chosen)
    return std::nullopt;
  const Attempt moved =
      best->refined
          ? *best->refined
          : refinedFrom(measured, chosen,
                        sampleReading(best->cube.classOf, chosen.arrangement));
  if (!isNear(moved) || moved.likelihood >= chosen.likelihood)
    return std::nullopt;
  return moved;
}

// What the colours' evidence between two classes is worth. The light is
// only a gain per photo and channel, and an error of kLightError in it
// moves a sample along the line between two classes d apart by as much,
// which shifts the evidence a sample gives, about d^2 / 2 in units of the
// spread, by about d times the error: a share of 2 kLightError / d of it
// may be the light's error rather than the colours'. Classes far apart
// keep nearly all their evidence, close ones little.
float weightOfEvidence(const Attempt& chosen, FaceIndex x, FaceIndex y) {
  const auto& photoAt = chosen.arrangement.photoAt;
  const float distance =
      classDistance(chosen.fit, photoAt[at(x)], photoAt[at(y)]);
  return std::max(0.0F, 1.0F - 2.0F * kLightError / distance);
}

// The margin of each alternative, the evidence of the stickers it reads
// otherwise weighed as weightOfEvidence says (the least of theirs).
void weighAlternatives(const Attempt& chosen, Alternatives& alternatives) {
  for (Alternative& alternative : alternatives.cubes) {
    float weight = 1;
    for (std::size_t s = 0; s < alternative.cube.classOf.size(); ++s) {
      const FaceIndex mine = chosen.cube.classOf[s],
                      other = alternative.cube.classOf[s];
      if (mine != other)
        weight = std::min(weight, weightOfEvidence(chosen, mine, other));
    }
    alternative.margin =
        (alternative.likelihood - alternatives.chosen) * weight;
  }
}

float surenessOf(float margin) {
  return std::clamp(margin / kSureMargin, 0.0F, 1.0F);
}

// The codes of the classes by photo, and each code's colour.
void nameColours(const LightFit& fit, std::array<ColourCode, kFaceCount>& codes,
                 Resolution& result) {
  std::array<Rgb, kFaceCount> colours{};
  for (std::size_t q = 0; q < colours.size(); ++q)
    colours[q] = rgbOf(fit.classColour[q]);
  codes = nameClasses(colours);
  for (std::size_t q = 0; q < colours.size(); ++q)
    result.seenColour[at(codes[q] - kFirstColour)] = colours[q];
}

Resolution realCube(const Measured& measured, const Attempt& chosen,
                    const OtherReadings& others,
                    const Alternatives& alternatives,
                    const Attempt* otherStart) {
  Resolution result;
  result.problem = ScanProblem::kNone;
  result.arrangement = chosen.arrangement;
  std::array<ColourCode, kFaceCount> codes{};
  nameColours(chosen.fit, codes, result);
  const ClassReading reading =
      sampleReading(chosen.cube.classOf, chosen.arrangement);
  float sureness = 1;
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    const FaceIndex cls =
        chosen.arrangement.photoAt[at(chosen.cube.classOf[at(s)])];
    setSticker(result.cube, s, codes[at(cls)]);
    const int sample = sampleOf(chosen.arrangement, s);
    float& sure = result.stickerSureness[at(s)];
    if (others.classOf[at(s)] < 0) {
      sure = 1;
    } else {
      float margin = (others.cost[at(s)] - chosen.cube.cost) *
                     weightOfEvidence(chosen, chosen.cube.classOf[at(s)],
                                      others.classOf[at(s)]);
      for (const Alternative& alternative : alternatives.cubes) {
        if (alternative.cube.classOf[at(s)] != chosen.cube.classOf[at(s)])
          margin = std::min(margin, alternative.margin);
      }
      sure = surenessOf(margin);
      result.otherColour[at(s)] =
          codes[at(chosen.arrangement.photoAt[at(others.classOf[at(s)])])];
    }
    sureness = std::min(sureness, sure);
    if (spreadsAway(measured, chosen.fit, sample, reading[at(sample)]) >
        kStraySpreads)
      sure = std::min(sure, kStraySureness);
  }
  if (chosen.strays > kMostStraysWhenSure)
    sureness = std::min(sureness, kStraySureness);
  sureness = std::min(sureness, surenessOf(arrangementMargin(chosen)));
  if (otherStart != nullptr && otherStart->problem == ScanProblem::kNone &&
      centresShown(otherStart->cube.classOf, otherStart->arrangement) !=
          centresShown(chosen.cube.classOf, chosen.arrangement)) {
    sureness = std::min(sureness,
                        surenessOf(otherStart->likelihood - chosen.likelihood));
  }
  // A fit as loose as the spread may be tells too little to be sure of.
  if (chosen.fit.spread >= kMostSpread) sureness = std::min(sureness, 0.5F);
  result.sureness = sureness;
  result.sure = sureness >= 1;
  return result;
}

// Every sticker its nearest class, classes alike read as one.
Resolution bestReading(const Measured& measured, const Attempt& attempt) {
  Resolution result;
  result.problem = attempt.problem;
  std::array<ColourCode, kFaceCount> codes{};
  nameColours(attempt.fit, codes, result);
  const auto first = alikeClasses(attempt.fit);
  const ClassReading nearest = cheapestClasses(attempt.costs);
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    const FaceIndex cls = first[at(nearest[at(s)])];
    setSticker(result.cube, s, codes[at(cls)]);
    // The margin to the nearest class of another colour.
    float other = kNever;
    FaceIndex otherClass = -1;
    for (FaceIndex k = 0; k < kFaceCount; ++k) {
      if (first[at(k)] == cls) continue;
      if (attempt.costs[at(s)][at(k)] < other) {
        other = attempt.costs[at(s)][at(k)];
        otherClass = k;
      }
    }
    const bool centre = s % kStickersPerFace == 4;
    const bool stray =
        spreadsAway(measured, attempt.fit, s, nearest[at(s)]) > kStraySpreads;
    float sure =
        otherClass < 0 ? 0
        : centre       ? 1
                 : surenessOf(other - attempt.costs[at(s)][at(nearest[at(s)])]);
    if (stray ||
        (centre && first[at(s / kStickersPerFace)] != s / kStickersPerFace))
      sure = 0;
    result.stickerSureness[at(s)] = sure;
    if (otherClass >= 0 && !centre)
      result.otherColour[at(s)] = codes[at(otherClass)];
  }
  result.findings = checkFindingsText(result.cube);
  return result;
}

}  // namespace

Resolution resolveCube(const CubeSamples& samples) {
  const Measured measured = measuredOf(samples);
  std::array<Attempt, kStarts.size()> attempts;
  for (std::size_t i = 0; i < kStarts.size(); ++i)
    attempts[i] = attemptFrom(measured, kStarts[i]);
  // A real cube from either start, the likelier; else the best reading of
  // the likelier fit.
  const auto better = [](const Attempt& x, const Attempt& y) {
    const bool xReal = x.problem == ScanProblem::kNone,
               yReal = y.problem == ScanProblem::kNone;
    if (xReal != yReal) return xReal;
    return x.likelihood < y.likelihood;
  };
  const std::size_t chosen = better(attempts[1], attempts[0]) ? 1 : 0;
  Attempt best = attempts[chosen];
  if (best.problem != ScanProblem::kNone) return bestReading(measured, best);
  OtherReadings others;
  Alternatives alternatives;
  for (int move = 0;; ++move) {
    others =
        otherReadings(arrangedCosts(best.costs, best.arrangement), best.cube);
    alternatives = closeAlternatives(measured, best, others);
    if (move == kMostMoves) break;
    std::optional<Attempt> moved = movedTo(measured, best, alternatives);
    if (!moved) break;
    best = *moved;
  }
  weighAlternatives(best, alternatives);
  Resolution result =
      realCube(measured, best, others, alternatives, &attempts[1 - chosen]);
  if (!isSolvablePosition(result.cube)) {
    // Never reached: the search builds real cubes only. Should it ever
    // fail, the reading is not called real.
    Attempt failed = best;
    failed.problem = ScanProblem::kNoRealCubeNear;
    return bestReading(measured, failed);
  }
  return result;
}

}  // namespace vestrel::scan
