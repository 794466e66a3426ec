#pragma once
// From six photos' 54 colour samples to the most likely real cube
// (docs/scan.md tells the whole story).
//
// The six centres anchor six colour classes. Each photo's light is fitted
// with the class colours (scan/light_fit.h), so a cast or a dim photo moves
// no sticker into another class; then the pieces decide what colour alone
// cannot: of all real cubes (cube/solvability.h's one judgement, searched
// exactly by scan/real_cube_search.h) the resolver takes the one whose
// stickers' colours fit best, and the light is fitted again to that
// reading until it holds still (scan/reading.h). Photos given turned or in
// the wrong face order are read in the arrangement of fewest changes that
// makes a real cube near the colours (scan/photo_arrangement.h); the
// arrangement as given wins whenever its cube leaves no sample far from
// its class.
//
// Every sticker gets a sureness: how much less likely the likeliest rival
// that reads it otherwise is (scan/rivals.h), against the margin that the
// resolver calls sure. The cube is sure only when every sticker is and at
// most one sample lies far from its class: a wrong cube called sure is the
// one failure the resolver must not make, so close rivals make it unsure.
// When no real cube is near, the answer is the best reading, each sticker
// its nearest class, with vestrel-check's findings for it.

#include <array>
#include <string>

#include "cube/colours.h"
#include "cube/cube_state.h"
#include "scan/photo_arrangement.h"
#include "scan/samples.h"

namespace vestrel::scan {

enum class ScanProblem {
  kNone,            // a real cube that the nine moves can solve
  kCentresAlike,    // two centres show one colour: there are not six classes
  kNoRealCubeNear,  // no real cube, in any arrangement tried, fits the colours
};

struct Resolution {
  ScanProblem problem = ScanProblem::kNoRealCubeNear;
  // The real cube, or when there is none near, the best reading: every
  // sticker its nearest class (classes alike as one). Colour codes as
  // scan/colour_names.h names the classes.
  CubeState cube{};
  // Sure of the whole cube, and how sure, 0 to 1 (1: sure).
  bool sure = false;
  float sureness = 0;
  // Each sticker's sureness, 0 to 1 (1: sure), and the colour it would
  // next likeliest show (0 for the centres, which anchor the classes).
  std::array<float, kStickerCount> stickerSureness{};
  std::array<ColourCode, kStickerCount> otherColour{};
  // The photos' arrangement the cube is read in; as given unless a turned
  // or exchanged photo made the cube real.
  PhotoArrangement arrangement;
  // Each code's colour as the photos show it in their common light, by
  // code - 1, for swatches.
  std::array<Rgb, kColourCount> seenColour{};
  // When problem is not kNone: vestrel-check's findings for the reading,
  // one per line, as it prints them for the cube file that
  // scan/cube_file_text.h's cubeFileText writes.
  std::string findings;
};

Resolution resolveCube(const CubeSamples& samples);

}  // namespace vestrel::scan
