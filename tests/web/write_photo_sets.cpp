// Writes the photos the page's browser tests and its photo benchmark read
// (web/tests/photos.test.mjs, web/tests/camera.test.mjs,
// web/bench/photo-bench.mjs), made by the test renderer
// (tests/support/photo_render.h) from real cubes whose stickers are known:
//
//   vestrel_write_photo_sets OUT_DIR
//
// OUT_DIR/SET/{front,back,top,bottom,left,right}.jpg with SET/cube.txt (the
// cube's 54 colour words in vestrel's order, as the photos' stickers were
// painted) for each set:
//   real    a scrambled cube in vestrel's colours on a grey body;
//   usual   one in the usual white, yellow, red, orange, blue and green on a
//           black body (cube.txt names its colours by the codes painted);
//   turned  the real set with Top given a quarter turn clockwise;
//   hidden  the real set with Back too small in its photo to be found, and
//           hidden/corners.txt its grid's true corners;
//   glare   the real set with a glare on Front's top right sticker, which
//           the reader marks as less than sure;
//   copies  six photos of the real set's Front, each taken anew (no
//           cube.txt: their centres are alike);
//   bench   another cube, six photos of 1920 x 1080;
// and nocube.jpg (a picture without a cube), puzzle.png (a face of a 4 x 4
// puzzle), camera.rgb with camera.txt (a 640 x 480 frame of the real set's
// Front, raw red, green and blue bytes, and its nine words).
//
// Before writing, every set is read back natively as the page reads it:
// each photo decoded and its face found (but hidden's Back), the samples
// resolved to the cube painted. A set that does not read so is a fault of
// the renderer's choice of scene here, and the program fails (status 1)
// rather than hand the browser tests photos no reader could read.

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "cube/colours.h"
#include "cube/cube_state.h"
#include "scan/face_finder.h"
#include "scan/image.h"
#include "scan/resolve.h"
#include "support/photo_render.h"
#include "support/scan_samples.h"

namespace {

namespace fs = std::filesystem;
using vestrel::CubeState;
using vestrel::photos::PhotoScene;
using vestrel::scan::FaceSamples;
using vestrel::scan::Rgb;
using vestrel::scanning::Palette;

constexpr std::array<std::string_view, 6> kFiles = {"front",  "back", "top",
                                                    "bottom", "left", "right"};

struct SetChoice {
  const char* name;
  const Palette* palette;
  Rgb body;
  unsigned seed;
  int width;
  int height;
  int turnedFace;  // given a quarter turn clockwise, or -1
  int hiddenFace;  // too small to be found, or -1
  int glareFace;   // a glare on its top right sticker, or -1
  // Every photo the same face (Front), each taken anew.
  bool copies = false;
};

FaceSamples faceColours(const CubeState& cube, int face,
                        const Palette& palette) {
  FaceSamples colours{};
  for (int i = 0; i < 9; ++i) {
    const auto code = vestrel::stickerAt(cube, face * 9 + i);
    colours[static_cast<std::size_t>(i)] =
        palette[static_cast<std::size_t>(code - 1)];
  }
  return colours;
}

// The face as a photo shows it given turned a quarter turn clockwise: row
// r, column c shows at row c, column 2 - r.
FaceSamples turnedClockwise(const FaceSamples& face) {
  FaceSamples out{};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      out[static_cast<std::size_t>(c * 3 + (2 - r))] =
          face[static_cast<std::size_t>(r * 3 + c)];
    }
  }
  return out;
}

// A hand-held photo: the face about the middle, a little turned and
// tilted, a slight cast, some clutter and noise.
PhotoScene sceneFor(const SetChoice& set, std::mt19937& rng,
                    const FaceSamples& front) {
  std::uniform_real_distribution<double> unit(-1, 1);
  PhotoScene s;
  s.width = set.width;
  s.height = set.height;
  s.front = front;
  for (auto& side : s.sides) side = front;
  s.body = set.body;
  s.faceShare = 0.55 + 0.05 * unit(rng);
  s.centreX = 0.5 + 0.04 * unit(rng);
  s.centreY = 0.5 + 0.04 * unit(rng);
  s.turnDegrees = 6 * unit(rng);
  s.yawDegrees = 8 * unit(rng);
  s.pitchDegrees = 8 * unit(rng);
  s.lightColour = {static_cast<float>(1 + 0.06 * unit(rng)), 1,
                   static_cast<float>(1 + 0.06 * unit(rng))};
  s.brightness = 0.95 + 0.05 * unit(rng);
  s.clutter = 10;
  s.noise = 2;
  s.seed = static_cast<unsigned>(rng());
  return s;
}

bool writeBytes(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

bool writeText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

std::string cubeWords(const CubeState& cube) {
  std::string words;
  for (int s = 0; s < vestrel::kStickerCount; ++s) {
    if (s > 0) words += ' ';
    words += vestrel::colourText(vestrel::stickerAt(cube, s));
  }
  return words + "\n";
}

bool fail(const std::string& what) {
  std::cerr << "vestrel_write_photo_sets: " << what << "\n";
  return false;
}

// Writes one set and reads it back as the page does.
bool writeSet(const fs::path& out, const SetChoice& set) {
  std::mt19937 rng(set.seed);
  const CubeState cube = vestrel::scanning::randomRealCube(rng, 40);
  const fs::path folder = out / set.name;
  fs::create_directories(folder);
  vestrel::scan::CubeSamples read{};
  for (int face = 0; face < 6; ++face) {
    FaceSamples colours =
        faceColours(cube, set.copies ? 0 : face, *set.palette);
    if (face == set.turnedFace) colours = turnedClockwise(colours);
    PhotoScene scene = sceneFor(set, rng, colours);
    if (face == set.hiddenFace) scene.faceShare = 0.13;
    if (face == set.glareFace) {
      scene.highlight = 1.6;
      scene.highlightX = 5.0 / 6;
      scene.highlightY = 1.0 / 6;
      scene.highlightRadius = 0.09;
    }
    const auto photo = vestrel::photos::renderPhoto(scene);
    const auto jpeg = vestrel::photos::encodeJpeg(photo.image, 90);
    const fs::path file =
        folder / (std::string(kFiles[static_cast<std::size_t>(face)]) + ".jpg");
    if (!writeBytes(file, jpeg)) return fail("cannot write " + file.string());
    const auto decoded = vestrel::scan::decodeImage(jpeg);
    if (!decoded.image) return fail(file.string() + ": " + decoded.problem);
    const auto found = vestrel::scan::findFace(decoded.image->view());
    auto& samples = read[static_cast<std::size_t>(face)];
    if (face == set.hiddenFace) {
      if (found.found) return fail(file.string() + ": found, meant hidden");
      std::string corners;
      for (const auto& p : photo.corners) {
        corners += std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
      }
      if (!writeText(folder / "corners.txt", corners))
        return fail("cannot write corners.txt");
      samples = vestrel::scan::sampleFace(decoded.image->view(), photo.corners);
    } else {
      if (!found.found) return fail(file.string() + ": " + found.problem);
      samples = found.colours;
    }
  }
  const auto resolution = vestrel::scan::resolveCube(read);
  if (set.copies) {
    if (resolution.problem != vestrel::scan::ScanProblem::kCentresAlike)
      return fail(std::string(set.name) + ": not read as centres alike");
    return true;
  }
  if (set.glareFace >= 0 && resolution.stickerSureness[static_cast<std::size_t>(
                                set.glareFace * 9 + 2)] >= 1) {
    return fail(std::string(set.name) + ": the glared sticker called sure");
  }
  if (resolution.problem != vestrel::scan::ScanProblem::kNone ||
      !vestrel::scanning::sameCubeUpToNames(resolution.cube, cube)) {
    return fail(std::string(set.name) + ": not read as the cube painted");
  }
  if (!writeText(folder / "cube.txt", cubeWords(cube)))
    return fail("cannot write cube.txt");
  return true;
}

// A picture of clutter alone.
bool writeNoCube(const fs::path& out) {
  PhotoScene scene;
  scene.width = 1024;
  scene.height = 768;
  scene.cube = false;
  scene.clutter = 30;
  scene.noise = 2;
  const auto photo = vestrel::photos::renderPhoto(scene);
  const auto jpeg = vestrel::photos::encodeJpeg(photo.image, 90);
  if (vestrel::scan::findFace(photo.image.view()).found)
    return fail("nocube.jpg: a face found");
  return writeBytes(out / "nocube.jpg", jpeg) || fail("cannot write nocube");
}

// A face of a 4 x 4 puzzle: sixteen stickers on a black body, drawn
// straight on a plain wall.
bool writePuzzle(const fs::path& out) {
  vestrel::scan::Image image{800, 600, 3, {}};
  image.pixels.assign(800 * 600 * 3, 0);
  const std::array<Rgb, 6> colours = vestrel::photos::kVestrelColours;
  const int side = 360;
  const int left = (800 - side) / 2;
  const int top = (600 - side) / 2;
  const int cell = side / 4;
  for (int y = 0; y < 600; ++y) {
    for (int x = 0; x < 800; ++x) {
      Rgb c{150, 140, 125};
      if (x >= left && x < left + side && y >= top && y < top + side) {
        c = {22, 22, 24};
        const int cx = (x - left) % cell;
        const int cy = (y - top) % cell;
        if (cx > 6 && cx < cell - 6 && cy > 6 && cy < cell - 6) {
          const int k = (y - top) / cell * 4 + (x - left) / cell;
          c = colours[static_cast<std::size_t>((k * 7 + 3) % 6)];
        }
      }
      auto* p = &image.pixels[static_cast<std::size_t>((y * 800 + x) * 3)];
      p[0] = static_cast<std::uint8_t>(c.r);
      p[1] = static_cast<std::uint8_t>(c.g);
      p[2] = static_cast<std::uint8_t>(c.b);
    }
  }
  const auto found = vestrel::scan::findFace(image.view());
  if (found.found) return fail("puzzle.png: a 3 x 3 face found");
  return writeBytes(out / "puzzle.png", vestrel::photos::encodePng(image)) ||
         fail("cannot write puzzle.png");
}

// The real set's Front as a camera's 640 x 480 frame, in the guide.
bool writeCamera(const fs::path& out, const SetChoice& real) {
  std::mt19937 rng(real.seed);
  const CubeState cube = vestrel::scanning::randomRealCube(rng, 40);
  PhotoScene scene = sceneFor(real, rng, faceColours(cube, 0, *real.palette));
  scene.width = 640;
  scene.height = 480;
  scene.faceShare = 0.55;
  scene.centreX = 0.5;
  scene.centreY = 0.5;
  const auto photo = vestrel::photos::renderPhoto(scene);
  const auto reading =
      vestrel::scan::sampleGuide(photo.image.view(), vestrel::scan::Guide{});
  if (!reading.snapped) return fail("camera.rgb: the guide finds no face");
  std::string words;
  for (int i = 0; i < 9; ++i) {
    if (i > 0) words += ' ';
    words += vestrel::colourText(vestrel::stickerAt(cube, i));
  }
  return (writeBytes(out / "camera.rgb", photo.image.pixels) &&
          writeText(out / "camera.txt", words + "\n")) ||
         fail("cannot write camera.rgb");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: vestrel_write_photo_sets OUT_DIR\n";
    return 2;
  }
  const fs::path out = argv[1];
  namespace paint = vestrel::photos::paint;
  const auto& vestrelColours = vestrel::scanning::kVestrelPalette;
  const auto& usualColours = vestrel::scanning::kUsualPalette;
  const std::array<SetChoice, 7> sets = {{
      {"real", &vestrelColours, paint::kGreyBody, 11, 1024, 768, -1, -1, -1},
      {"usual", &usualColours, paint::kBlackBody, 12, 1024, 768, -1, -1, -1},
      {"turned", &vestrelColours, paint::kGreyBody, 11, 1024, 768, 2, -1, -1},
      {"hidden", &vestrelColours, paint::kGreyBody, 11, 1024, 768, -1, 1, -1},
      {"glare", &vestrelColours, paint::kGreyBody, 11, 1024, 768, -1, -1, 0},
      {"copies", &vestrelColours, paint::kGreyBody, 11, 1024, 768, -1, -1, -1,
       true},
      {"bench", &vestrelColours, paint::kGreyBody, 13, 1920, 1080, -1, -1, -1},
  }};
  try {
    fs::create_directories(out);
    for (const SetChoice& set : sets) {
      if (!writeSet(out, set)) return 1;
    }
    if (!writeNoCube(out) || !writePuzzle(out) || !writeCamera(out, sets[0]))
      return 1;
  } catch (const std::exception& e) {
    std::cerr << "vestrel_write_photo_sets: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
