#pragma once
// The colour spaces the resolver works in. A camera's light acts on linear
// light, so a photo's colour cast and brightness are gains on the linear
// channels; colours are compared in CIELAB, where lightness stands apart
// from hue and chroma and equal distances look about equally different.

#include <array>

#include "scan/samples.h"

namespace vestrel::scan {

// Linear-light sRGB, each channel 0..1 for colours a screen can show (a
// colour corrected for its photo's light may go beyond 1).
struct Linear {
  float r = 0;
  float g = 0;
  float b = 0;
};

// CIELAB under the D65 white: l from 0 (black) to 100 (white), a from green
// to red, b from blue to yellow.
struct Lab {
  float l = 0;
  float a = 0;
  float b = 0;
};

// The sRGB transfer curve, one channel: 0..255 to 0..1 and back, values
// outside clamped (and one that is not a number taken as 0).
float linearChannel(float srgb);
float srgbChannel(float linear);

Linear linearOf(const Rgb& colour);
Rgb rgbOf(const Linear& colour);
Lab labOf(const Linear& colour);
Lab labOf(const Rgb& colour);

// The linear colour of a CIELAB colour (the inverse of labOf).
Linear linearOfLab(const Lab& colour);

// How CIELAB's l, a and b change with each linear channel at a colour:
// row i, column j is the change of Lab's i-th value per unit of channel j.
using LabJacobian = std::array<std::array<float, 3>, 3>;
LabJacobian labJacobian(const Linear& colour);

// The plain CIELAB distance (CIE76).
float labDistance(const Lab& x, const Lab& y);

}  // namespace vestrel::scan
