#pragma once
// Each photo's light and each colour class's colour, fitted together from
// the 54 samples, and the price of reading each sample as each class.
//
// Every photo is taken in its own light, so a sample is its sticker's
// colour times its photo's gain on each linear channel: a gain per photo
// and channel covers a colour cast and a brightness at once, and a photo
// much darker or bluer than the rest is simply one with other gains. The
// six classes are the colours of the six centres; each class's colour is
// what its stickers show in the photos' common light (the gains of the six
// photos multiply to one on each channel). A sample's price for a class
// grows with their CIELAB distance, lightness weighed at half, as shading
// moves a sticker's lightness more than its hue: half its square in units
// of the spread, and only in proportion beyond three spreads. Given a
// class for every sample, the class colours and the gains are fitted to
// those distances by turns, each class colour the weighted CIELAB mean of
// its samples, each photo's gains by Gauss-Newton steps, a sample far from
// its class weighed less.
//
// Samples and classes are counted by photo: sample 9 * photo + position,
// class q the colour of photo q's centre.

#include <array>

#include "scan/class_costs.h"
#include "scan/colour_space.h"
#include "scan/samples.h"

namespace vestrel::scan {

// The spread fitted is kept within these bounds (weighted CIELAB units):
// no photo is that exact, and a set of colours that no six classes fit is
// not made to look like one by a wider spread.
inline constexpr float kLeastSpread = 1.5F;
inline constexpr float kMostSpread = 6.0F;

struct LightFit {
  std::array<Linear, kFaceCount> gain{};         // by photo
  std::array<Linear, kFaceCount> classColour{};  // by class
  // How far a sample lies from its class's colour, typically (the standard
  // deviation of one CIELAB axis, lightness weighed at half).
  float spread = 0;
};

// A channel measured at kClipped or more (sRGB) may have been cut off by
// the camera: it says that the colour is at least that bright there, no
// more. It counts, in a price and in the fit, only where the class would
// show darker, and no photo's gain is fitted so low that a clipped
// sample's class, bright there, would.
inline constexpr float kClipped = 250.0F;

struct MeasuredSample {
  Linear colour;
  std::array<bool, 3> clipped{};  // red, green, blue
};

// The samples as linear light, by sample.
using Measured = std::array<MeasuredSample, kStickerCount>;
Measured measuredOf(const CubeSamples& samples);

// Where the fit starts: every photo in the same light, or every photo's
// light such that its samples average to the average of all (which a
// scrambled cube's faces nearly do).
enum class LightStart { kSameLight, kAverageLight };
LightFit startingFit(const Measured& measured, LightStart start);

// The gains, class colours and spread that fit the samples read as the
// classes given, starting from a previous fit.
LightFit fitToReading(const Measured& measured, const ClassReading& reading,
                      const LightFit& previous);

// The price of each sample as each class.
ClassCosts costsOf(const Measured& measured, const LightFit& fit);

// Each sample's cheapest class; each centre its own.
ClassReading cheapestClasses(const ClassCosts& costs);

// The fit from a start, with each sample read as its cheapest class, by
// turns until the reading no longer changes.
LightFit freeFit(const Measured& measured, LightStart start);

// The distance between two classes' colours (CIELAB, lightness weighed at
// half, as in the prices).
float classDistance(const LightFit& fit, FaceIndex j, FaceIndex k);

// The distance between two samples, each with its photo's light taken out
// (CIELAB, lightness weighed at half).
float sampleDistance(const Measured& measured, const LightFit& fit, int x,
                     int y);

// Classes closer than this may pass for one another in a photo whose
// light is not known well, as white and yellow or red and orange may.
inline constexpr float kCloseClasses = 20.0F;

// Which classes have another class that close.
std::array<bool, kFaceCount> closeClasses(const LightFit& fit);

// How far a sample lies from a class's colour, in units of the spread,
// its photo's light taken out.
float spreadsAway(const Measured& measured, const LightFit& fit, int sample,
                  FaceIndex cls);

}  // namespace vestrel::scan
