#pragma once
// The 54 stickers' colours as text, for robots and colour sensors that
// measure each sticker: one sticker a line, in vestrel's sticker order
// (Front, Back, Top, Bottom, Left, Right, each face row by row as vestrel
// reads it), each line three whole numbers from 0 to 255, red, green and
// blue, apart by spaces or tabs:
//
//     # Front
//     183 18 52
//     255 213 0
//     ...
//
// A '#' starts a comment that runs to the end of its line; a line that is
// empty, white space or comment alone is skipped, anywhere. Spaces and
// tabs may stand before, between and after the numbers, and a line may end
// with LF or CR LF (a CR elsewhere is a fault). A number is decimal digits
// alone, leading zeros allowed, no sign, no fraction. Anything else is
// refused with one sentence that names the line, so a sensor that writes
// something odd is found at once, never read as another cube.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "scan/samples.h"

namespace vestrel::scan {

// Longer text is refused before it is read: 54 lines of colour need a few
// hundred bytes, and even a text full of comments stays far below this.
inline constexpr std::size_t kLongestRgbText = std::size_t{16} << 20;

struct RgbTextReading {
  std::optional<CubeSamples> samples;  // when the text is good
  std::string error;  // otherwise: one sentence, ending with a full stop
};

RgbTextReading readRgbText(std::string_view text);

}  // namespace vestrel::scan
