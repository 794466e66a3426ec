/*
 * Gives the six classes six different colour codes by trying every way to match the six words to
 * the six classes and keeping the match whose summed CIELAB distances, from each class's colour to
 * its word's usual colour, is least.
 */
#include "scan/colour_names.h"

#include <algorithm>
#include <limits>
#include <numeric>

#include "cube/index.h"
#include "scan/colour_space.h"

namespace vestrel::scan {

std::array<ColourCode, kFaceCount> nameClasses(
    const std::array<Rgb, kFaceCount>& classColours) {
  std::array<std::array<float, kColourCount>, kFaceCount> distance{};
  for (std::size_t k = 0; k < classColours.size(); ++k) {
    const Lab seen = labOf(classColours[k]);
    for (std::size_t c = 0; c < kUsualColours.size(); ++c)
      distance[k][c] = labDistance(seen, labOf(kUsualColours[c]));
  }
  // words[k]: the word (code - 1) of class k.
  std::array<int, kFaceCount> words{};
  // Starting from the sorted order 0..5 lets next_permutation visit all 720 orderings before it
  // returns false.
  std::iota(words.begin(), words.end(), 0);
  std::array<int, kFaceCount> best = words;
  float least = std::numeric_limits<float>::infinity();
  do {
    float total = 0;
    for (std::size_t k = 0; k < words.size(); ++k)
      total += distance[k][at(words[k])];
    // A strict comparison keeps the earliest of equal totals.
    if (total < least) {
      least = total;
      best = words;
    }
  } while (std::next_permutation(words.begin(), words.end()));
  std::array<ColourCode, kFaceCount> codes{};
  for (std::size_t k = 0; k < best.size(); ++k)
    codes[k] = static_cast<ColourCode>(best[k] + kFirstColour);
  return codes;
}

}  // namespace vestrel::scan
