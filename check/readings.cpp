#include "check/readings.h"

#include <cstddef>
#include <optional>

#include "check/repair.h"
#include "cube/solvability.h"

namespace vestrel::check {
namespace {

// Readings of the skipped words tried, at most: each unclear word doubles
// them.
constexpr std::size_t kTriedReadings = 64;

// The cube the file gives when each listed skipped word is read as the
// colours of one of its readings; nothing when the file still falls short
// of 54 stickers.
std::optional<CubeState> cubeReadAs(const FileWords& words,
                                    const SlipReading& as) {
  std::vector<ColourCode> codes;
  std::size_t next = 0;
  for (int i = 0; i <= words.colourWords(); ++i) {
    for (; next < words.skippedWords().size() &&
           words.skippedWords()[next].colourWordsBefore == i;
         ++next) {
      codes.insert(codes.end(), as[next].begin(), as[next].end());
    }
    if (i < words.colourWords()) codes.push_back(words.code(i));
  }
  if (codes.size() < static_cast<std::size_t>(kStickerCount))
    return std::nullopt;
  codes.resize(kStickerCount);
  return cubeOf(codes);
}

}  // namespace

std::vector<ColourCode> heardColours(const FileWords& words) {
  std::vector<ColourCode> colours;
  for (int i = 0; i < words.heardColourWords(); ++i)
    colours.push_back(words.code(i));
  return colours;
}

std::vector<SlipReading> workingReadings(const FileWords& words) {
  const auto& skipped = words.skippedWords();
  if (skipped.empty() || words.unlistedSkippedWords() > 0) return {};
  std::vector<std::vector<std::vector<ColourCode>>> choices;
  std::size_t readings = 1;
  for (const SkippedWord& word : skipped) {
    std::vector<std::vector<ColourCode>> options;
    if (const auto meant = meantColours(word.nearMiss)) {
      options.push_back(*meant);
    } else {
      for (ColourCode c : possibleColours(word.nearMiss))
        options.push_back({c});
    }
    readings *= options.size();
    if (readings > kTriedReadings) return {};
    choices.push_back(std::move(options));
  }
  std::vector<SlipReading> working;
  for (std::size_t r = 0; r < readings; ++r) {
    SlipReading reading;
    std::size_t rest = r;
    for (const auto& options : choices) {
      reading.push_back(options[rest % options.size()]);
      rest /= options.size();
    }
    const auto cube = cubeReadAs(words, reading);
    if (cube && isSolvablePosition(*cube))
      working.push_back(std::move(reading));
  }
  return working;
}

}  // namespace vestrel::check
