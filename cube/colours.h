#pragma once
// Colour codes, their two-letter texts and the names of the six faces.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vestrel {

// A sticker's colour, one nibble of a record. 0 marks a sticker that nothing
// has filled yet; 1 to 6 are the six colours.
using ColourCode = std::uint8_t;

// Faces in the order the input file lists them and the report prints them.
using FaceIndex = int;

inline constexpr int kFaceCount = 6;
inline constexpr int kColourCount = 6;
inline constexpr ColourCode kFirstColour = 1;
inline constexpr ColourCode kLastColour = 6;
static_assert(kLastColour - kFirstColour + 1 == kColourCount);
static_assert(kLastColour <= 0xF, "a colour code fits a record's nibble");

// Entry i is the text of code i + 1: the word that names the colour in
// "cub0.txt" and the text the report prints for it.
inline constexpr std::array<std::string_view, kColourCount> kColourTexts = {
    "Be", "Bk", "Gn", "Yw", "Pk", "Rd"};

// Full names in the same order; no file contains them.
inline constexpr std::array<std::string_view, kColourCount> kColourNames = {
    "Blue", "Black", "Green", "Yellow", "Pink", "Red"};

inline constexpr std::array<std::string_view, kFaceCount> kFaceNames = {
    "Front", "Back", "Top", "Bottom", "Left", "Right"};

// The text of a colour code; codes outside 1..6 never reach the report, but
// answer "??" rather than read outside the table.
constexpr std::string_view colourText(ColourCode code) {
  return code >= kFirstColour && code <= kLastColour ? kColourTexts[code - 1]
                                                     : std::string_view("??");
}

// The code whose text equals word byte for byte, or 0 when the word is not
// a colour word.
constexpr ColourCode colourCodeOf(std::string_view word) {
  for (std::size_t i = 0; i < kColourTexts.size(); ++i) {
    if (kColourTexts[i] == word) return static_cast<ColourCode>(i + 1);
  }
  return 0;
}

}  // namespace vestrel
