#include "scan/exact_math.h"

#include <cmath>
#include <limits>

namespace vestrel::scan::exact {
namespace {

// ln 2 in two parts: the first has few enough bits that k times it is
// exact for every k the exponential meets.
constexpr double kLn2High = 6.93147180369123816490e-01;
constexpr double kLn2Low = 1.90821492927058770002e-10;
constexpr double kLn2 = kLn2High + kLn2Low;

// std::frexp and std::ldexp only take apart and put together a number's
// bits, with no rounding: every library gives the same.
double logOf(double x) {
  int e = 0;
  double m = std::frexp(x, &e);  // x = m 2^e, m in [0.5, 1)
  if (m < 0.70710678118654752440) {
    m *= 2;
    --e;
  }
  // log m = 2 atanh s, s = (m - 1) / (m + 1), |s| < 0.172: the series'
  // terms fall by s^2 < 0.03 each, 14 of them far below double's last bit.
  const double s = (m - 1) / (m + 1);
  const double s2 = s * s;
  double sum = 0;
  for (int k = 27; k >= 1; k -= 2) sum = sum * s2 + 1.0 / k;
  return e * kLn2High + (e * kLn2Low + 2 * s * sum);
}

double expOf(double x) {
  if (x > 709) return std::numeric_limits<double>::infinity();
  if (x < -745) return 0;
  // x = k ln 2 + r, |r| <= ln 2 / 2: exp x = 2^k exp r.
  const double k = std::floor(x / kLn2 + 0.5);
  const double r = (x - k * kLn2High) - k * kLn2Low;
  // Taylor's series to r^17 / 17!: below 1e-20 for |r| <= 0.35.
  double sum = 1;
  for (int n = 17; n >= 1; --n) sum = 1 + sum * r / n;
  return std::ldexp(sum, static_cast<int>(k));
}

}  // namespace

float cubeRoot(float x) {
  if (!(x > 0)) return 0;
  int e = 0;
  double m = std::frexp(static_cast<double>(x), &e);
  // Make the exponent a multiple of 3: x = m 2^e, m in [0.5, 4).
  const int rest = ((e % 3) + 3) % 3;
  m = std::ldexp(m, rest);
  e -= rest;
  // The straight line through the root's ends on [0.5, 4], within 11 %,
  // then Newton's steps, each squaring the error: six reach double's last
  // bit.
  double y = 0.7937005259840998 + 0.2267715788525999 * (m - 0.5);
  for (int step = 0; step < 6; ++step) y = (2 * y + m / (y * y)) / 3;
  return static_cast<float>(std::ldexp(y, e / 3));
}

float power(float x, float y) {
  if (!(x > 0)) return 0;
  return static_cast<float>(
      expOf(static_cast<double>(y) * logOf(static_cast<double>(x))));
}

float exponential(float x) {
  return static_cast<float>(expOf(static_cast<double>(x)));
}

float logarithm(float x) {
  return static_cast<float>(logOf(static_cast<double>(x)));
}

double length(double x, double y) { return std::sqrt(x * x + y * y); }

}  // namespace vestrel::scan::exact
