#pragma once
// The rendered photo sets of the photo reader's benchmark
// (bench/photos/render-sets.mjs): each a folder with six photos and
// truth.json, which says what the photos show. This reads the truth back
// and tells a reading's cube from it.

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cube/colours.h"
#include "cube/cube_state.h"
#include "scan/face_finder.h"

namespace vestrel::bench {

// One photo: its file, and the conditions it was rendered in (the face's
// share of the picture's shorter side, turn in the picture and tilt from
// the line of sight as the photo turned out, in degrees; the light's cast
// per channel and exposure; the highlight lamp's strength, 0 for none).
struct PhotoTruth {
  std::string face;
  std::string file;
  double share = 0;
  double turn = 0;
  double tilt = 0;
  std::array<double, 3> cast{};
  double exposure = 0;
  double highlight = 0;
  int quality = 0;
  double noise = 0;
  int clutter = 0;
  // The background's surface ("plain", "wood", "tiles", "cloth") and, for
  // tiles, their size in stickers.
  std::string surface;
  double tile = 0;
  // The conditions beyond the reader's limits this photo has.
  std::vector<std::string> harder;
  // Where the face's grid lies: top left, top right, bottom right, bottom
  // left as vestrel reads the face.
  scan::Corners corners{};
  // How many quarter turns clockwise the photo was given turned against
  // vestrel's way of reading the face (0 for the benchmark's sets).
  int quarterTurns = 0;
  // Stickers on the face the body's colour (Black on a black body, white
  // on a white one): they do not stand out.
  int bodyColoured = 0;
};

struct SetTruth {
  std::string name;
  std::string klass;   // "within" or "harder"
  std::string scheme;  // "vestrel" or "usual"
  std::string body;    // "black", "white", "grey", "purple", "teal"
  std::vector<std::string> harder;
  // For sets with two colours brought close: which, and how far apart.
  std::string closePair;
  double closeGap = 0;
  int width = 0;
  int height = 0;
  // Each sticker's colour in the scheme's own words, and its class: the
  // face whose centre shows the same colour.
  std::array<std::string, kStickerCount> words;
  std::array<int, kStickerCount> classes{};
  // The cube in vestrel's colour words as the naming rule gives them
  // (scan/colour_names.h), worked out from the truth's paints.
  CubeState named{};
  std::array<PhotoTruth, kFaceCount> photos;
};

// The folders under root that hold a truth.json, in name order.
std::vector<std::filesystem::path> setFolders(
    const std::filesystem::path& root);

// The truth of the set in the folder, or nothing with a sentence in problem.
std::optional<SetTruth> readSetTruth(const std::filesystem::path& folder,
                                     std::string& problem);

// Whether the cube shows the truth's classes: every sticker the colour of
// the centre of its class, the six centres six colours. Naming aside, the
// cube is the truth's.
bool sameClasses(const CubeState& cube, const SetTruth& truth);

}  // namespace vestrel::bench
