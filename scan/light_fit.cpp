#include "scan/light_fit.h"

#include <algorithm>
#include <cmath>

#include "cube/index.h"
#include "cube/pieces.h"
#include "scan/exact_math.h"

namespace vestrel::scan {
namespace {

// Lightness counts half in the distance: a shadow or a brighter corner of
// a photo moves it more than the hue.
constexpr float kLightnessWeight = 0.5F;
// Beyond this many spreads a sample's price grows in proportion to its
// distance rather than its square, and it weighs less in the fit: a
// sticker far from every class (a glare, a finger) says little about which
// class it is, and should not bend the light it is fitted with.
constexpr float kRobustLimit = 3.0F;
// The median of the distance of a three-dimensional normal sample from its
// mean, in standard deviations of one axis.
constexpr float kMedianDistance = 1.538F;
// Rounds of gains and class colours in one fit, and of readings in a free
// fit.
constexpr int kFitRounds = 4;
constexpr int kReadingRounds = 12;
// A camera clips a channel of a class this bright there (linear; sRGB
// 188); a clipped sample of a darker class is a wrong colour, not too much
// light, and sets no floor to its photo's gain.
constexpr float kBrightEnoughToClip = 0.5F;
// Below this a channel is black: it tells nothing about a gain.
constexpr float kDark = 1e-4F;
// Gauss-Newton steps of a photo's gains in one round, the damping that
// holds a channel no sample tells, and the largest step of a log gain.
constexpr int kGainSteps = 2;
constexpr float kDamping = 1.0F;
constexpr float kLargestStep = 0.5F;

using Channels = std::array<float, 3>;

Channels channels(const Linear& c) { return {c.r, c.g, c.b}; }
Linear linear(const Channels& c) { return {c[0], c[1], c[2]}; }

int photoOf(int sample) { return sample / kStickersPerFace; }

// The sample with its photo's light taken out.
Channels corrected(const MeasuredSample& sample, const Linear& gain) {
  const Channels x = channels(sample.colour), g = channels(gain);
  return {x[0] / g[0], x[1] / g[1], x[2] / g[2]};
}

// The sample as the class would see it: a clipped channel where the class
// is brighter reads as the class.
Channels seenAs(const MeasuredSample& sample, const Channels& seen,
                const Channels& cls) {
  Channels result = seen;
  for (std::size_t ch = 0; ch < 3; ++ch) {
    if (sample.clipped[ch] && cls[ch] > seen[ch]) result[ch] = cls[ch];
  }
  return result;
}

bool anyClipped(const MeasuredSample& sample) {
  return sample.clipped[0] || sample.clipped[1] || sample.clipped[2];
}

float weightedDistance(const Lab& x, const Lab& y) {
  const float dl = kLightnessWeight * (x.l - y.l), da = x.a - y.a,
              db = x.b - y.b;
  return std::sqrt(dl * dl + da * da + db * db);
}

// The distance from a sample (its light taken out) to a class colour.
float distanceTo(const MeasuredSample& sample, const Channels& seen,
                 const Lab& seenLab, const Linear& cls, const Lab& clsLab) {
  if (!anyClipped(sample)) return weightedDistance(seenLab, clsLab);
  return weightedDistance(labOf(linear(seenAs(sample, seen, channels(cls)))),
                          clsLab);
}

// Huber's price: a square near the class, a straight line beyond.
float priceOf(float spreads) {
  return spreads <= kRobustLimit
             ? 0.5F * spreads * spreads
             : kRobustLimit * spreads - 0.5F * kRobustLimit * kRobustLimit;
}

float weightOf(float spreads) {
  return spreads <= kRobustLimit ? 1.0F : kRobustLimit / spreads;
}

// The weighted residual of a sample, its light taken out and clipped
// channels seen as the class where it is brighter, from its class's
// colour.
Channels residualOf(const MeasuredSample& sample, const Linear& gain,
                    const Linear& cls, const Lab& clsLab) {
  const Lab seen =
      labOf(linear(seenAs(sample, corrected(sample, gain), channels(cls))));
  return {kLightnessWeight * (seen.l - clsLab.l), seen.a - clsLab.a,
          seen.b - clsLab.b};
}

// Each class's colour: the weighted mean, in CIELAB, of its samples with
// their light taken out.
void fitClassColours(const Measured& measured, const ClassReading& reading,
                     const std::array<float, kStickerCount>& weights,
                     LightFit& fit) {
  std::array<Channels, kFaceCount> sums{};
  std::array<float, kFaceCount> totals{};
  for (int s = 0; s < kStickerCount; ++s) {
    const MeasuredSample& sample = measured[at(s)];
    const auto k = at(reading[at(s)]);
    const Lab seen =
        labOf(linear(seenAs(sample, corrected(sample, fit.gain[at(photoOf(s))]),
                            channels(fit.classColour[k]))));
    const float w = weights[at(s)];
    sums[k][0] += w * seen.l;
    sums[k][1] += w * seen.a;
    sums[k][2] += w * seen.b;
    totals[k] += w;
  }
  for (std::size_t k = 0; k < sums.size(); ++k) {
    if (totals[k] <= 0) continue;
    const Linear colour =
        linearOfLab({sums[k][0] / totals[k], sums[k][1] / totals[k],
                     sums[k][2] / totals[k]});
    fit.classColour[k] = {std::max(colour.r, kDark), std::max(colour.g, kDark),
                          std::max(colour.b, kDark)};
  }
}

// Solves the 3 x 3 system a x = b by Cramer's rule; nothing moves when a
// is singular.
Channels solved(const std::array<Channels, 3>& a, const Channels& b) {
  const auto det = [](const std::array<Channels, 3>& m) {
    return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
           m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
           m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
  };
  const float whole = det(a);
  Channels x{};
  if (std::abs(whole) < 1e-12F) return x;
  for (std::size_t column = 0; column < 3; ++column) {
    std::array<Channels, 3> m = a;
    for (std::size_t row = 0; row < 3; ++row) m[row][column] = b[row];
    x[column] = det(m) / whole;
  }
  return x;
}

// One photo's log gains by Gauss-Newton steps on its samples' CIELAB
// residuals.
void stepGains(const Measured& measured, const ClassReading& reading,
               const std::array<float, kStickerCount>& weights, int photo,
               Linear& gain, const LightFit& fit) {
  for (int step = 0; step < kGainSteps; ++step) {
    std::array<Channels, 3> normal{};
    Channels gradient{};
    for (int i = 0; i < kStickersPerFace; ++i) {
      const int s = kStickersPerFace * photo + i;
      const MeasuredSample& sample = measured[at(s)];
      const Linear& cls = fit.classColour[at(reading[at(s)])];
      const Channels seen =
          seenAs(sample, corrected(sample, gain), channels(cls));
      const Channels r = residualOf(sample, gain, cls, labOf(cls));
      const LabJacobian lab = labJacobian(linear(seen));
      // The residual's change with each log gain: a larger gain makes
      // the sample, its light taken out, darker in that channel; a
      // channel seen as the class does not move.
      std::array<Channels, 3> j{};
      const Channels raw = corrected(sample, gain);
      for (std::size_t row = 0; row < 3; ++row) {
        const float weight = row == 0 ? kLightnessWeight : 1.0F;
        for (std::size_t ch = 0; ch < 3; ++ch) {
          const bool asClass = seen[ch] != raw[ch];
          j[row][ch] = asClass ? 0 : -weight * lab[row][ch] * seen[ch];
        }
      }
      const float w = weights[at(s)];
      for (std::size_t a = 0; a < 3; ++a) {
        for (std::size_t b = 0; b < 3; ++b) {
          for (std::size_t row = 0; row < 3; ++row)
            normal[a][b] += w * j[row][a] * j[row][b];
        }
        for (std::size_t row = 0; row < 3; ++row)
          gradient[a] += w * j[row][a] * r[row];
      }
    }
    // A little damping keeps a channel that no sample tells where it is.
    for (std::size_t a = 0; a < 3; ++a) {
      normal[a][a] += kDamping;
      gradient[a] = -gradient[a];
    }
    const Channels change = solved(normal, gradient);
    Channels g = channels(gain);
    for (std::size_t ch = 0; ch < 3; ++ch)
      g[ch] *= exact::exponential(
          std::clamp(change[ch], -kLargestStep, kLargestStep));
    gain = linear(g);
  }
}

// Each photo's gains, from its samples; no gain so low that a clipped
// sample's class, where it is bright enough to clip, would show darker than
// the sample.
void fitGains(const Measured& measured, const ClassReading& reading,
              const std::array<float, kStickerCount>& weights, LightFit& fit) {
  for (int photo = 0; photo < kFaceCount; ++photo) {
    Linear& gain = fit.gain[at(photo)];
    stepGains(measured, reading, weights, photo, gain, fit);
    Channels g = channels(gain);
    for (int i = 0; i < kStickersPerFace; ++i) {
      const int s = kStickersPerFace * photo + i;
      const MeasuredSample& sample = measured[at(s)];
      const Channels x = channels(sample.colour);
      const Channels m = channels(fit.classColour[at(reading[at(s)])]);
      for (std::size_t ch = 0; ch < 3; ++ch) {
        if (sample.clipped[ch] && m[ch] >= kBrightEnoughToClip)
          g[ch] = std::max(g[ch], x[ch] / m[ch]);
      }
    }
    gain = linear(g);
  }
}

// The gains multiply to one on each channel, the class colours taking the
// common factor.
void normalise(LightFit& fit) {
  Channels logSum{};
  for (const Linear& gain : fit.gain) {
    const Channels g = channels(gain);
    for (std::size_t ch = 0; ch < 3; ++ch)
      logSum[ch] += exact::logarithm(g[ch]);
  }
  Channels common{};
  for (std::size_t ch = 0; ch < 3; ++ch)
    common[ch] =
        exact::exponential(logSum[ch] / static_cast<float>(kFaceCount));
  for (Linear& gain : fit.gain)
    gain = {gain.r / common[0], gain.g / common[1], gain.b / common[2]};
  for (Linear& colour : fit.classColour)
    colour = {colour.r * common[0], colour.g * common[1], colour.b * common[2]};
}

// Each sample's distance from its class.
std::array<float, kStickerCount> distances(const Measured& measured,
                                           const ClassReading& reading,
                                           const LightFit& fit) {
  std::array<float, kStickerCount> result{};
  for (int s = 0; s < kStickerCount; ++s)
    result[at(s)] = spreadsAway(measured, fit, s, reading[at(s)]) * fit.spread;
  return result;
}

float spreadOf(std::array<float, kStickerCount> distances) {
  auto middle = distances.begin() + kStickerCount / 2;
  std::nth_element(distances.begin(), middle, distances.end());
  return std::clamp(*middle / kMedianDistance, kLeastSpread, kMostSpread);
}

}  // namespace

float classDistance(const LightFit& fit, FaceIndex j, FaceIndex k) {
  return weightedDistance(labOf(fit.classColour[at(j)]),
                          labOf(fit.classColour[at(k)]));
}

float sampleDistance(const Measured& measured, const LightFit& fit, int x,
                     int y) {
  const auto seen = [&](int s) {
    return labOf(linear(corrected(measured[at(s)], fit.gain[at(photoOf(s))])));
  };
  return weightedDistance(seen(x), seen(y));
}

std::array<bool, kFaceCount> closeClasses(const LightFit& fit) {
  std::array<bool, kFaceCount> close{};
  for (FaceIndex j = 0; j < kFaceCount; ++j) {
    for (FaceIndex k = j + 1; k < kFaceCount; ++k) {
      if (classDistance(fit, j, k) < kCloseClasses)
        close[at(j)] = close[at(k)] = true;
    }
  }
  return close;
}

Measured measuredOf(const CubeSamples& samples) {
  Measured measured{};
  for (int s = 0; s < kStickerCount; ++s) {
    const Rgb& rgb = samples[at(photoOf(s))][at(s % kStickersPerFace)];
    measured[at(s)] = {
        linearOf(rgb),
        {rgb.r >= kClipped, rgb.g >= kClipped, rgb.b >= kClipped}};
  }
  return measured;
}

LightFit startingFit(const Measured& measured, LightStart start) {
  LightFit fit;
  fit.spread = kMostSpread;
  fit.gain.fill({1, 1, 1});
  if (start == LightStart::kAverageLight) {
    Channels all{};
    std::array<Channels, kFaceCount> photo{};
    for (int s = 0; s < kStickerCount; ++s) {
      const Channels c = channels(measured[at(s)].colour);
      for (std::size_t ch = 0; ch < 3; ++ch) {
        all[ch] += c[ch];
        photo[at(photoOf(s))][ch] += c[ch];
      }
    }
    for (std::size_t p = 0; p < photo.size(); ++p) {
      Channels gain{};
      for (std::size_t ch = 0; ch < 3; ++ch) {
        gain[ch] = photo[p][ch] > kDark && all[ch] > kDark
                       ? photo[p][ch] * kFaceCount / all[ch]
                       : 1.0F;
      }
      fit.gain[p] = linear(gain);
    }
    normalise(fit);
  }
  for (FaceIndex q = 0; q < kFaceCount; ++q) {
    fit.classColour[at(q)] =
        linear(corrected(measured[at(centreOf(q))], fit.gain[at(q)]));
  }
  return fit;
}

LightFit fitToReading(const Measured& measured, const ClassReading& reading,
                      const LightFit& previous) {
  LightFit fit = previous;
  for (int round = 0; round < kFitRounds; ++round) {
    std::array<float, kStickerCount> weights{};
    const std::array<float, kStickerCount> away =
        distances(measured, reading, fit);
    for (std::size_t s = 0; s < weights.size(); ++s)
      weights[s] = weightOf(away[s] / fit.spread);
    fitClassColours(measured, reading, weights, fit);
    fitGains(measured, reading, weights, fit);
    normalise(fit);
  }
  fit.spread = spreadOf(distances(measured, reading, fit));
  return fit;
}

float spreadsAway(const Measured& measured, const LightFit& fit, int sample,
                  FaceIndex cls) {
  const MeasuredSample& m = measured[at(sample)];
  const Channels seen = corrected(m, fit.gain[at(photoOf(sample))]);
  const Linear& colour = fit.classColour[at(cls)];
  return distanceTo(m, seen, labOf(linear(seen)), colour, labOf(colour)) /
         fit.spread;
}

ClassCosts costsOf(const Measured& measured, const LightFit& fit) {
  std::array<Lab, kFaceCount> classes{};
  for (std::size_t k = 0; k < classes.size(); ++k)
    classes[k] = labOf(fit.classColour[k]);
  ClassCosts costs{};
  for (int s = 0; s < kStickerCount; ++s) {
    const MeasuredSample& m = measured[at(s)];
    const Channels seen = corrected(m, fit.gain[at(photoOf(s))]);
    const Lab seenLab = labOf(linear(seen));
    for (std::size_t k = 0; k < classes.size(); ++k) {
      costs[at(s)][k] =
          priceOf(distanceTo(m, seen, seenLab, fit.classColour[k], classes[k]) /
                  fit.spread);
    }
  }
  return costs;
}

ClassReading cheapestClasses(const ClassCosts& costs) {
  ClassReading reading{};
  for (int s = 0; s < kStickerCount; ++s) {
    const auto& row = costs[at(s)];
    reading[at(s)] = static_cast<FaceIndex>(
        std::min_element(row.begin(), row.end()) - row.begin());
  }
  for (FaceIndex q = 0; q < kFaceCount; ++q) reading[at(centreOf(q))] = q;
  return reading;
}

LightFit freeFit(const Measured& measured, LightStart start) {
  LightFit fit = startingFit(measured, start);
  ClassReading reading = cheapestClasses(costsOf(measured, fit));
  for (int round = 0; round < kReadingRounds; ++round) {
    fit = fitToReading(measured, reading, fit);
    const ClassReading next = cheapestClasses(costsOf(measured, fit));
    if (next == reading) break;
    reading = next;
  }
  return fit;
}

}  // namespace vestrel::scan
