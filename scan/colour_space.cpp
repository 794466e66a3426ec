/*
 * Converts between sRGB channels (0..255), linear light and CIELAB under D65, and gives how Lab
 * changes with each linear channel. A linear colour goes through the sRGB-to-XYZ matrix, is
 * divided by the white, bent by the CIELAB curve and combined into l, a and b; linearOfLab runs
 * these steps backwards. Powers and cube roots come from exact::, so every build gives the same
 * bits.
 */
#include "scan/colour_space.h"

#include <algorithm>
#include <cmath>

#include "scan/exact_math.h"

namespace vestrel::scan {
namespace {

// The D65 white of sRGB in XYZ.
constexpr float kWhiteX = 0.95047F;
constexpr float kWhiteY = 1.0F;
constexpr float kWhiteZ = 1.08883F;

// CIELAB's cube root, with its straight piece near black; its slope; and
// its inverse.
constexpr float kEpsilon = 216.0F / 24389.0F;
// At t = kEpsilon both pieces give 6/29: the line gives 216/(27·116) + 16/116 = 24/116, and the
// cube root of 216/24389 is 6/29, so the curve has no jump.
constexpr float kSlope = 24389.0F / 27.0F / 116.0F;

float labCurve(float t) {
  return t > kEpsilon ? exact::cubeRoot(t) : kSlope * t + 16.0F / 116.0F;
}

float labCurveSlope(float t) {
  // Below the join the slope is the line's; above it, the derivative of t^(1/3) is 1/(3 t^(2/3)),
  // from the same root labCurve takes.
  if (t <= kEpsilon) return kSlope;
  const float root = exact::cubeRoot(t);
  return 1.0F / (3.0F * root * root);
}

float labCurveInverse(float f) {
  // The inverse switches at 6/29, the curve's value at kEpsilon, so each piece undoes its own.
  return f > 6.0F / 29.0F ? f * f * f : (f - 16.0F / 116.0F) / kSlope;
}

// sRGB's primaries in XYZ, and back.
constexpr std::array<std::array<float, 3>, 3> kToXyz = {{
    {0.4124564F, 0.3575761F, 0.1804375F},
    {0.2126729F, 0.7151522F, 0.0721750F},
    {0.0193339F, 0.1191920F, 0.9503041F},
}};
constexpr std::array<std::array<float, 3>, 3> kFromXyz = {{
    {3.2404542F, -1.5371385F, -0.4985314F},
    {-0.9692660F, 1.8760108F, 0.0415560F},
    {0.0556434F, -0.2040259F, 1.0572252F},
}};

}  // namespace

float linearChannel(float srgb) {
  // A value that is no number at all reads as black.
  const float v =
      std::isfinite(srgb) ? std::clamp(srgb, 0.0F, 255.0F) / 255.0F : 0.0F;
  // Example: 128 gives v ≈ 0.502, above 0.04045, so ((0.502 + 0.055) / 1.055)^2.4 ≈ 0.216.
  return v <= 0.04045F ? v / 12.92F : exact::power((v + 0.055F) / 1.055F, 2.4F);
}

float srgbChannel(float linear) {
  // Linear values beyond 0..1, as a colour corrected for its light may have, are clamped before
  // encoding.
  const float v = std::clamp(linear, 0.0F, 1.0F);
  const float encoded = v <= 0.0031308F
                            ? 12.92F * v
                            : 1.055F * exact::power(v, 1.0F / 2.4F) - 0.055F;
  return 255.0F * encoded;
}

Linear linearOf(const Rgb& colour) {
  return {linearChannel(colour.r), linearChannel(colour.g),
          linearChannel(colour.b)};
}

Rgb rgbOf(const Linear& colour) {
  return {srgbChannel(colour.r), srgbChannel(colour.g), srgbChannel(colour.b)};
}

namespace {

std::array<float, 3> xyzOf(const Linear& c) {
  std::array<float, 3> xyz{};
  for (std::size_t i = 0; i < xyz.size(); ++i)
    xyz[i] = kToXyz[i][0] * c.r + kToXyz[i][1] * c.g + kToXyz[i][2] * c.b;
  return xyz;
}

}  // namespace

Lab labOf(const Linear& c) {
  const std::array<float, 3> xyz = xyzOf(c);
  const float fx = labCurve(xyz[0] / kWhiteX);
  const float fy = labCurve(xyz[1] / kWhiteY);
  const float fz = labCurve(xyz[2] / kWhiteZ);
  return {116.0F * fy - 16.0F, 500.0F * (fx - fy), 200.0F * (fy - fz)};
}

Linear linearOfLab(const Lab& colour) {
  const float fy = (colour.l + 16.0F) / 116.0F;
  const float fx = fy + colour.a / 500.0F;
  const float fz = fy - colour.b / 200.0F;
  const std::array<float, 3> xyz = {kWhiteX * labCurveInverse(fx),
                                    kWhiteY * labCurveInverse(fy),
                                    kWhiteZ * labCurveInverse(fz)};
  std::array<float, 3> rgb{};
  for (std::size_t i = 0; i < rgb.size(); ++i) {
    rgb[i] = kFromXyz[i][0] * xyz[0] + kFromXyz[i][1] * xyz[1] +
             kFromXyz[i][2] * xyz[2];
  }
  return {rgb[0], rgb[1], rgb[2]};
}

LabJacobian labJacobian(const Linear& colour) {
  const std::array<float, 3> xyz = xyzOf(colour);
  const float dx = labCurveSlope(xyz[0] / kWhiteX) / kWhiteX;
  const float dy = labCurveSlope(xyz[1] / kWhiteY) / kWhiteY;
  const float dz = labCurveSlope(xyz[2] / kWhiteZ) / kWhiteZ;
  LabJacobian jacobian{};
  // By the chain rule, each XYZ value depends on channel j through column j of kToXyz, scaled by
  // the curve's slope at that value over its white; l, a and b then weigh the three as labOf does.
  for (std::size_t j = 0; j < 3; ++j) {
    const float x = dx * kToXyz[0][j], y = dy * kToXyz[1][j],
                z = dz * kToXyz[2][j];
    jacobian[0][j] = 116.0F * y;
    jacobian[1][j] = 500.0F * (x - y);
    jacobian[2][j] = 200.0F * (y - z);
  }
  return jacobian;
}

Lab labOf(const Rgb& colour) { return labOf(linearOf(colour)); }

float labDistance(const Lab& x, const Lab& y) {
  const float dl = x.l - y.l, da = x.a - y.a, db = x.b - y.b;
  return std::sqrt(dl * dl + da * da + db * db);
}

}  // namespace vestrel::scan
