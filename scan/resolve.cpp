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
#include "scan/reading.h"
#include "scan/real_cube_search.h"
#include "scan/rivals.h"

namespace vestrel::scan {
namespace {

// A stray sample is marked as no more than half sure. The pieces fix a
// single sticker from its neighbours, so one stray (a glare, a channel
// clipped at 255) leaves the cube sure if the margins say so; two or more
// say the photos are not what they seem.
constexpr float kStraySureness = 0.5F;
constexpr int kMostStraysWhenSure = 1;
// How often the resolver moves to an alternative that fits better.
constexpr int kMostMoves = 3;

constexpr std::array<LightStart, 2> kStarts = {LightStart::kSameLight,
                                               LightStart::kAverageLight};

float surenessOf(float margin) {
  return std::clamp(margin / kSureMargin, 0.0F, 1.0F);
}

// The codes of the classes by photo, and each code's colour.
std::array<ColourCode, kFaceCount> nameColours(const LightFit& fit,
                                               Resolution& result) {
  std::array<Rgb, kFaceCount> colours{};
  for (std::size_t q = 0; q < colours.size(); ++q)
    colours[q] = rgbOf(fit.classColour[q]);
  const std::array<ColourCode, kFaceCount> codes = nameClasses(colours);
  for (std::size_t q = 0; q < colours.size(); ++q)
    result.seenColour[at(codes[q] - kFirstColour)] = colours[q];
  return codes;
}

// The rivals of the chosen reading: the alternatives near it, the other
// arrangements, and the other start's reading when it is another cube.
std::vector<Rival> rivalsOf(const Measured& measured, const Reading& chosen,
                            const Alternatives& alternatives,
                            const Reading& otherStart) {
  std::vector<Rival> rivals = arrangementRivals(chosen);
  for (const Alternative& alternative : alternatives.cubes) {
    Reading other = chosen;
    other.cube = alternative.cube;
    rivals.push_back({other.shown(), alternative.margin});
  }
  const ClassReading shown = chosen.shown();
  if (otherStart.problem == ScanProblem::kNone && otherStart.shown() != shown) {
    rivals.push_back({otherStart.shown(),
                      (otherStart.likelihood - chosen.likelihood) *
                          evidenceWeight(measured, chosen, otherStart.fit,
                                         otherStart.shown())});
  }
  return rivals;
}

// A sticker's margin: the cheapest real cube in the chosen light that
// reads it otherwise, its evidence weighed, and every rival that reads it
// otherwise.
float stickerMargin(const Measured& measured, const Reading& chosen,
                    const OtherReadings& others,
                    const std::vector<Rival>& rivals, StickerIndex s) {
  const ClassReading shown = chosen.shown();
  ClassReading other = shown;
  other[at(s)] = chosen.arrangement.photoAt[at(others.classOf[at(s)])];
  float margin = (others.cost[at(s)] - chosen.cube.cost) *
                 evidenceWeight(measured, chosen, chosen.fit, other);
  for (const Rival& rival : rivals) {
    if (rival.shown[at(s)] != shown[at(s)])
      margin = std::min(margin, rival.margin);
  }
  return margin;
}

// How sure of the cube as a whole, beyond its stickers: no rival that
// reads every sticker alike, the strays and the spread.
float wholeSureness(const Reading& chosen, const std::vector<Rival>& rivals) {
  float sureness = 1;
  for (const Rival& rival : rivals)
    sureness = std::min(sureness, surenessOf(rival.margin));
  if (chosen.strays > kMostStraysWhenSure)
    sureness = std::min(sureness, kStraySureness);
  // A fit as loose as the spread may be tells too little to be sure of.
  if (chosen.fit.spread >= kMostSpread)
    sureness = std::min(sureness, kStraySureness);
  return sureness;
}

Resolution realCube(const Measured& measured, const Reading& chosen,
                    const OtherReadings& others,
                    const Alternatives& alternatives,
                    const Reading& otherStart) {
  Resolution result;
  result.problem = ScanProblem::kNone;
  result.arrangement = chosen.arrangement;
  const std::array<ColourCode, kFaceCount> codes =
      nameColours(chosen.fit, result);
  const ClassReading shown = chosen.shown();
  const std::vector<Rival> rivals =
      rivalsOf(measured, chosen, alternatives, otherStart);
  float sureness = wholeSureness(chosen, rivals);
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    setSticker(result.cube, s, codes[at(shown[at(s)])]);
    float& sure = result.stickerSureness[at(s)];
    sure = 1;
    if (others.classOf[at(s)] >= 0) {
      sure = surenessOf(stickerMargin(measured, chosen, others, rivals, s));
      result.otherColour[at(s)] =
          codes[at(chosen.arrangement.photoAt[at(others.classOf[at(s)])])];
    }
    sureness = std::min(sureness, sure);
    const int sample = sampleOf(chosen.arrangement, s);
    if (spreadsAway(measured, chosen.fit, sample, shown[at(s)]) > kStraySpreads)
      sure = std::min(sure, kStraySureness);
  }
  result.sureness = sureness;
  result.sure = sureness >= 1;
  return result;
}

// A sticker's margin in the best reading: to the nearest class of another
// colour; nothing (0) for a centre alike to another or a stray sample.
float nearestMargin(const Measured& measured, const Reading& reading,
                    const std::array<FaceIndex, kFaceCount>& first,
                    StickerIndex s, FaceIndex& otherClass) {
  const ClassReading nearest = cheapestClasses(reading.costs);
  const FaceIndex cls = first[at(nearest[at(s)])];
  const auto& row = reading.costs[at(s)];
  float other = std::numeric_limits<float>::infinity();
  otherClass = -1;
  for (FaceIndex k = 0; k < kFaceCount; ++k) {
    if (first[at(k)] != cls && row[at(k)] < other) {
      other = row[at(k)];
      otherClass = k;
    }
  }
  const FaceIndex face = s / kStickersPerFace;
  const bool centre = s == centreOf(face);
  if (otherClass < 0 || (centre && first[at(face)] != face) ||
      spreadsAway(measured, reading.fit, s, nearest[at(s)]) > kStraySpreads)
    return 0;
  return centre ? kSureMargin : other - row[at(nearest[at(s)])];
}

// Every sticker its nearest class, classes alike read as one, with
// vestrel-check's findings.
Resolution bestReading(const Measured& measured, const Reading& reading) {
  Resolution result;
  result.problem = reading.problem;
  const std::array<ColourCode, kFaceCount> codes =
      nameColours(reading.fit, result);
  const auto first = alikeClasses(measured, reading.fit);
  const ClassReading nearest = cheapestClasses(reading.costs);
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    setSticker(result.cube, s, codes[at(first[at(nearest[at(s)])])]);
    FaceIndex otherClass = -1;
    result.stickerSureness[at(s)] =
        surenessOf(nearestMargin(measured, reading, first, s, otherClass));
    if (otherClass >= 0 && s != centreOf(s / kStickersPerFace))
      result.otherColour[at(s)] = codes[at(otherClass)];
  }
  result.findings = checkFindingsText(result.cube);
  return result;
}

// The chosen reading moved to better alternatives while there are any,
// with the margins of the last.
struct Chosen {
  Reading reading;
  OtherReadings others;
  Alternatives alternatives;
};

Chosen settled(const Measured& measured, Reading reading) {
  for (int move = 0;; ++move) {
    const OtherReadings others = otherReadings(
        arrangedCosts(reading.costs, reading.arrangement), reading.cube);
    Alternatives alternatives = closeAlternatives(measured, reading, others);
    std::optional<Reading> better =
        move < kMostMoves ? betterReading(measured, reading, alternatives)
                          : std::nullopt;
    if (!better) return {reading, others, std::move(alternatives)};
    reading = *better;
  }
}

}  // namespace

Resolution resolveCube(const CubeSamples& samples) {
  const Measured measured = measuredOf(samples);
  std::array<Reading, kStarts.size()> readings;
  for (std::size_t i = 0; i < kStarts.size(); ++i)
    readings[i] = readingFrom(measured, kStarts[i]);
  // A real cube from either start, the likelier; else the best reading of
  // the likelier fit.
  const auto better = [](const Reading& x, const Reading& y) {
    const bool xReal = x.problem == ScanProblem::kNone,
               yReal = y.problem == ScanProblem::kNone;
    if (xReal != yReal) return xReal;
    return x.likelihood < y.likelihood;
  };
  const std::size_t first = better(readings[1], readings[0]) ? 1 : 0;
  if (readings[first].problem != ScanProblem::kNone)
    return bestReading(measured, readings[first]);
  Reading start = readings[first];
  for (std::size_t j = 0; j < start.freeDistance.size(); ++j) {
    for (std::size_t k = 0; k < start.freeDistance.size(); ++k) {
      start.freeDistance[j][k] = std::min(
          start.freeDistance[j][k], readings[1 - first].freeDistance[j][k]);
    }
  }
  const Chosen chosen = settled(measured, start);
  Resolution result = realCube(measured, chosen.reading, chosen.others,
                               chosen.alternatives, readings[1 - first]);
  if (!isSolvablePosition(result.cube)) {
    // Never reached: the search builds real cubes only. Should it ever
    // fail, the reading is not called real.
    Reading failed = chosen.reading;
    failed.problem = ScanProblem::kNoRealCubeNear;
    return bestReading(measured, failed);
  }
  return result;
}

}  // namespace vestrel::scan
