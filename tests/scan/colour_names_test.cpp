// The class names: vestrel's own colours, as stickers show them and under
// a moderate cast, are named as themselves in any order; a cube of the
// usual colours gets six different words, its yellow, red, blue and green
// their own.

#include "scan/colour_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "support/scan_samples.h"

namespace vestrel::scan {
namespace {

std::array<Rgb, kFaceCount> inOrder(const scanning::Palette& palette,
                                    const std::array<int, kFaceCount>& order) {
  std::array<Rgb, kFaceCount> colours{};
  for (std::size_t k = 0; k < colours.size(); ++k)
    colours[k] = palette[order[k]];
  return colours;
}

Rgb cast(const Rgb& c, float r, float g, float b) {
  return {std::min(255.0F, c.r * r), std::min(255.0F, c.g * g),
          std::min(255.0F, c.b * b)};
}

TEST(ColourNames, VestrelsColoursAreNamedAsThemselves) {
  std::mt19937 rng(1);
  std::array<int, kFaceCount> order = {0, 1, 2, 3, 4, 5};
  for (int i = 0; i < 10; ++i) {
    std::shuffle(order.begin(), order.end(), rng);
    for (const scanning::Palette& palette :
         {scanning::Palette(kUsualColours), scanning::kVestrelPalette}) {
      const auto codes = nameClasses(inOrder(palette, order));
      for (std::size_t k = 0; k < codes.size(); ++k)
        EXPECT_EQ(codes[k], order[k] + 1) << "class " << k;
    }
  }
}

TEST(ColourNames, AModerateCastLeavesTheNames) {
  scanning::Palette warm{}, cool{};
  for (std::size_t c = 0; c < warm.size(); ++c) {
    warm[c] = cast(scanning::kVestrelPalette[c], 1.1F, 1.0F, 0.85F);
    cool[c] = cast(scanning::kVestrelPalette[c], 0.85F, 0.95F, 1.1F);
  }
  for (const scanning::Palette& palette : {warm, cool}) {
    const auto codes = nameClasses(inOrder(palette, {0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(codes, (std::array<ColourCode, kFaceCount>{1, 2, 3, 4, 5, 6}));
  }
}

TEST(ColourNames, TheUsualColoursGetSixDifferentWords) {
  // White, yellow, red, orange, blue, green.
  const auto codes =
      nameClasses(inOrder(scanning::kUsualPalette, {0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(std::set<ColourCode>(codes.begin(), codes.end()).size(), 6U);
  EXPECT_EQ(colourText(codes[1]), "Yw");
  EXPECT_EQ(colourText(codes[2]), "Rd");
  EXPECT_EQ(colourText(codes[4]), "Be");
  EXPECT_EQ(colourText(codes[5]), "Gn");
}

}  // namespace
}  // namespace vestrel::scan
