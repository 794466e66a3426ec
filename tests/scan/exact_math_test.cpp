// scan/exact_math.h against the C library's functions in double precision,
// rounded to float: within one unit in the last place over the ranges the
// reader uses (its own bits are the same on every platform; the library's
// are not).

#include "scan/exact_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace vestrel::scan {
namespace {

// How many floats lie between a and b.
std::int64_t floatsApart(float a, float b) {
  const auto ordered = [](float f) {
    std::int32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits < 0 ? std::int64_t{INT32_MIN} - bits : std::int64_t{bits};
  };
  const std::int64_t d = ordered(a) - ordered(b);
  return d < 0 ? -d : d;
}

// The function at 20,000 points spread evenly in ratio from `from` to
// `to`, against the library's double-precision result rounded to float.
template <typename Exact, typename Library>
void withinAUnitOver(float from, float to, Exact exact, Library library) {
  const double ratio = std::pow(static_cast<double>(to) / from, 1.0 / 20000);
  double x = from;
  for (int i = 0; i <= 20000; ++i, x *= ratio) {
    const auto f = static_cast<float>(x);
    const auto expected = static_cast<float>(library(static_cast<double>(f)));
    ASSERT_LE(floatsApart(exact(f), expected), 1)
        << "at " << f << ": " << exact(f) << " for " << expected;
  }
}

TEST(ExactMath, WithinAUnitInTheLastPlaceOfTheLibrary) {
  withinAUnitOver(1e-6F, 1e6F, exact::cubeRoot,
                  [](double x) { return std::cbrt(x); });
  withinAUnitOver(
      1e-4F, 4.0F, [](float x) { return exact::power(x, 2.4F); },
      [](double x) { return std::pow(x, static_cast<double>(2.4F)); });
  withinAUnitOver(
      1e-4F, 4.0F, [](float x) { return exact::power(x, 1 / 2.4F); },
      [](double x) { return std::pow(x, static_cast<double>(1 / 2.4F)); });
  withinAUnitOver(1e-3F, 80.0F, exact::exponential,
                  [](double x) { return std::exp(x); });
  withinAUnitOver(
      1e-3F, 80.0F, [](float x) { return exact::exponential(-x); },
      [](double x) { return std::exp(-x); });
  withinAUnitOver(1e-30F, 1e30F, exact::logarithm,
                  [](double x) { return std::log(x); });
}

TEST(ExactMath, ExactWhereTheAnswerIsExact) {
  EXPECT_EQ(exact::cubeRoot(27.0F), 3.0F);
  EXPECT_EQ(exact::cubeRoot(0.125F), 0.5F);
  EXPECT_EQ(exact::cubeRoot(1.0F), 1.0F);
  EXPECT_EQ(exact::power(1.0F, 2.4F), 1.0F);
  EXPECT_EQ(exact::power(0.0F, 2.4F), 0.0F);
  EXPECT_EQ(exact::exponential(0.0F), 1.0F);
  EXPECT_EQ(exact::logarithm(1.0F), 0.0F);
  EXPECT_EQ(exact::length(3, 4), 5);
}

}  // namespace
}  // namespace vestrel::scan
