#pragma once
// What reading each sticker as each of the six colour classes costs: the
// common currency of the colour fit (scan/light_fit.h), which prices every
// reading from the photos' colours, and the search for the cheapest real
// cube (scan/real_cube_search.h), which adds the prices up piece by piece.
//
// A class is the colour of one centre, so the six centres anchor the six
// classes. A cost is a negative log-likelihood in natural units: a reading
// that costs d more than another is about e^d times less likely.

#include <array>

#include "cube/colours.h"
#include "cube/cube_state.h"

namespace vestrel::scan {

// By sticker, then by class.
using ClassCosts = std::array<std::array<float, kFaceCount>, kStickerCount>;

// A class for every sticker.
using ClassReading = std::array<FaceIndex, kStickerCount>;

}  // namespace vestrel::scan
