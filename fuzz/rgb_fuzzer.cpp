// Fuzz target: any bytes as an RGB text (scan/rgb_text.h), held against a
// plain model of its rules in this file, and the colours of every text it
// reads resolved into a cube (scan/resolve.h). The reader must take exactly
// the texts the model takes, with the model's 54 colours, and refuse every
// other with a sentence that names the line the model finds first at fault
// (or the count of stickers); the resolution must be one of its forms: a
// real cube (cube/solvability.h) without findings, or the best reading with
// vestrel-check's findings; every sureness from 0 to 1.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cube/solvability.h"
#include "finding.h"
#include "scan/resolve.h"
#include "scan/rgb_text.h"

namespace vestrel::fuzz {
namespace {

// The model's reading: the colours, or the line at fault (0 when the count
// of stickers is).
struct ModelReading {
  std::vector<scan::Rgb> colours;
  int faultLine = -1;
};

// A value: decimal digits alone, leading zeros allowed, at most 255.
std::optional<float> modelNumber(std::string_view word) {
  if (word.empty()) return std::nullopt;
  long value = 0;
  for (const char c : word) {
    if (c < '0' || c > '9') return std::nullopt;
    value = std::min(value * 10 + (c - '0'), 1000L);
  }
  if (value > 255) return std::nullopt;
  return static_cast<float>(value);
}

ModelReading modelRead(std::string_view text) {
  ModelReading model;
  int line = 0;
  while (!text.empty()) {
    ++line;
    const std::size_t end = text.find('\n');
    std::string_view content = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{}
                                         : text.substr(end + 1);
    if (content.ends_with('\r')) content.remove_suffix(1);
    content = content.substr(0, content.find('#'));
    std::vector<std::string_view> words;
    for (std::size_t i = 0; i < content.size();) {
      if (content[i] == ' ' || content[i] == '\t') {
        ++i;
        continue;
      }
      std::size_t j = i;
      while (j < content.size() && content[j] != ' ' && content[j] != '\t') ++j;
      words.push_back(content.substr(i, j - i));
      i = j;
    }
    if (words.empty()) continue;
    if (words.size() != 3 || model.colours.size() == 54) {
      model.faultLine = line;
      return model;
    }
    std::array<float, 3> v{};
    for (std::size_t k = 0; k < 3; ++k) {
      const auto number = modelNumber(words[k]);
      if (!number) {
        model.faultLine = line;
        return model;
      }
      v[k] = *number;
    }
    model.colours.push_back({v[0], v[1], v[2]});
  }
  if (model.colours.size() != 54) model.faultLine = 0;
  return model;
}

void checkResolution(const scan::Resolution& r) {
  if (r.problem == scan::ScanProblem::kNone) {
    require(isSolvablePosition(r.cube), "a cube called real is not");
    require(r.findings.empty(), "a real cube with findings");
  }
  require(r.sureness >= 0 && r.sureness <= 1, "a sureness out of 0 to 1");
  for (const float s : r.stickerSureness)
    require(s >= 0 && s <= 1, "a sticker's sureness out of 0 to 1");
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    const ColourCode c = stickerAt(r.cube, s);
    require(c >= kFirstColour && c <= kLastColour, "a sticker of no colour");
  }
}

}  // namespace
}  // namespace vestrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using namespace vestrel;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const scan::RgbTextReading reading = scan::readRgbText(text);
  const fuzz::ModelReading model = fuzz::modelRead(text);
  if (model.faultLine < 0) {
    fuzz::require(reading.samples.has_value(),
                  "a text of 54 good lines refused");
    for (std::size_t i = 0; i < 54; ++i) {
      fuzz::require((*reading.samples)[i / 9][i % 9] == model.colours[i],
                    "a colour read otherwise than written");
    }
    fuzz::checkResolution(scan::resolveCube(*reading.samples));
    return 0;
  }
  fuzz::require(!reading.samples, "a faulty text read");
  fuzz::require(reading.error.ends_with("."), "a refusal without a sentence");
  if (model.faultLine > 0) {
    fuzz::require(reading.error.starts_with(
                      "line " + std::to_string(model.faultLine) + ": "),
                  "the refusal names another line than the first at fault");
  }
  return 0;
}
