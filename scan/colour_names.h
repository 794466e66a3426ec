#pragma once
// Naming the six colour classes with vestrel's six colour words, one to
// one: each class the word whose usual colour is nearest, in CIELAB, over
// all 720 ways to give six classes six words the one of least total
// distance. Any six colours get six different words, so a cube of white,
// yellow, red, orange, blue and green is named too (white and orange take
// the words left over), and the user can rename them.

#include <array>

#include "cube/colours.h"
#include "scan/samples.h"

namespace vestrel::scan {

// The usual colour of each word, by colour code - 1 (Be, Bk, Gn, Yw, Pk,
// Rd): a cube's stickers in daylight, as sRGB.
inline constexpr std::array<Rgb, kColourCount> kUsualColours = {{
    {0, 70, 173},     // Be blue
    {25, 25, 25},     // Bk black
    {0, 155, 72},     // Gn green
    {255, 213, 0},    // Yw yellow
    {255, 105, 180},  // Pk pink
    {183, 18, 52},    // Rd red
}};

// The colour code of each class, given each class's colour: six different
// codes.
std::array<ColourCode, kFaceCount> nameClasses(
    const std::array<Rgb, kFaceCount>& classColours);

}  // namespace vestrel::scan
