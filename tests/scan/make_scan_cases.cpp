// Makes the case folders of tests/cases/scan whose inputs are made rather
// than typed: RGB texts of real cubes measured as a colour sensor would
// (tests/support/scan_samples.h), photos of real cubes rendered by
// tests/support/photo_render.h, and the damaged and foreign files that
// vestrel-scan refuses. Each folder's expected cube is the cube that made
// its inputs, written in the cube file's form (README.md), and its
// expected sentences are those the rules give for what was done to the
// inputs (docs/scan.md), never what vestrel-scan printed:
//
//   build/release/tests/scan/vestrel_make_scan_cases tests/cases/scan
//
// rewrites these folders, byte for byte the same on every run; the
// folders typed by hand stay as they are. No test runs it. With --sets DIR
// COUNT it writes inputs without expectations instead, on which the stage
// scripts run two builds side by side (writeSets, below).

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "check/check_report.h"
#include "check/file_reading.h"
#include "cube/colours.h"
#include "support/cube_photos.h"
#include "support/photo_render.h"
#include "support/png_bytes.h"
#include "support/scan_samples.h"

namespace vestrel {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using scan::Rgb;

std::size_t at(int i) { return static_cast<std::size_t>(i); }

std::string text(const Bytes& bytes) { return {bytes.begin(), bytes.end()}; }

// One case folder: its inputs, arguments and expectations.
struct Case {
  std::string name;
  std::map<std::string, std::string> inputs;
  std::vector<std::string> arguments;
  std::string out;
  std::optional<std::string> err;  // compared when given
  int status = 0;
};

void writeFile(const fs::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

void writeCase(const fs::path& dir, const Case& c) {
  const fs::path folder = dir / c.name;
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const auto& [name, bytes] : c.inputs) writeFile(folder / name, bytes);
  std::string args;
  for (const std::string& argument : c.arguments) args += argument + '\n';
  writeFile(folder / "args", args);
  writeFile(folder / "stdout.txt", c.out);
  if (c.err) writeFile(folder / "stderr.txt", *c.err);
  writeFile(folder / "status", std::to_string(c.status) + '\n');
  std::cout << c.name << '\n';
}

// --- What the rules say ---------------------------------------------------

// The cube file vestrel-scan writes for a cube (README.md): each face's
// name on a line, then its three rows, words apart by one space, every
// line ending with CR LF.
std::string cubeFile(const CubeState& cube) {
  std::string file;
  for (FaceIndex face = 0; face < kFaceCount; ++face) {
    file += std::string(kFaceNames[at(face)]) + "\r\n";
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) {
        file += column > 0 ? " " : "";
        file += colourText(stickerAt(cube, 9 * face + 3 * row + column));
      }
      file += "\r\n";
    }
  }
  return file;
}

// vestrel-check's findings for that file: the lines of its answer that
// start with "- ", as it prints them without colours.
std::string checkFindings(const CubeState& cube) {
  check::FileReading reading;
  check::readCubeText(cubeFile(cube), reading);
  std::ostringstream answer;
  check::writeCheck(answer, reading, check::Colouring::kPlain);
  std::istringstream lines(answer.str());
  std::string findings;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("- ")) findings += line + '\n';
  }
  return findings;
}

const std::string kFaceOrder =
    "one of each face in the order Front, Back, Top, Bottom, Left, Right";
const std::string kUsage =
    "usage: vestrel-scan [--help] [--version] [-o FILE] FRONT BACK TOP "
    "BOTTOM LEFT RIGHT\n"
    "       vestrel-scan [--help] [--version] [-o FILE] --rgb FILE\n";

std::string misuse(const std::string& reason) {
  return "vestrel-scan: " + reason + '\n' + kUsage;
}

// --- RGB texts ------------------------------------------------------------

// The samples as an RGB text: a comment naming each face, one sticker a
// line, each value rounded to a whole number.
std::string rgbText(const scan::CubeSamples& samples,
                    const std::string& lineEnd = "\n") {
  std::string out = "# " + std::string(kFaceNames[0]) + lineEnd;
  for (FaceIndex face = 0; face < kFaceCount; ++face) {
    if (face > 0) out += "# " + std::string(kFaceNames[at(face)]) + lineEnd;
    for (const Rgb& rgb : samples[at(face)]) {
      out += std::to_string(std::lround(rgb.r)) + ' ' +
             std::to_string(std::lround(rgb.g)) + ' ' +
             std::to_string(std::lround(rgb.b)) + lineEnd;
    }
  }
  return out;
}

// A camera's light on each photo and a little noise, as docs/scan.md's
// sets "in a camera's light".
scan::CubeSamples measured(const CubeState& cube, std::mt19937& rng) {
  scanning::Measuring measuring;
  measuring.lights = scanning::randomLights(rng, 0.3F, 0.1F);
  measuring.noise = 2;
  return scanning::samplesOf(cube, scanning::kVestrelPalette, measuring, rng);
}

Case rgbCase(std::string name, std::string rgb, std::string out,
             std::string err, int status) {
  return {std::move(name),          {{"colours.txt", std::move(rgb)}},
          {"--rgb", "colours.txt"}, std::move(out),
          std::move(err),           status};
}

// A cube of random stickers in vestrel's six colours exactly, the centres
// six different ones: nothing like a real cube, each sticker plainly its
// colour.
CubeState randomStickers(std::mt19937& rng) {
  CubeState cube{};
  std::uniform_int_distribution<int> colour(kFirstColour, kLastColour);
  for (StickerIndex s = 0; s < kStickerCount; ++s)
    setSticker(cube, s, static_cast<ColourCode>(colour(rng)));
  for (FaceIndex face = 0; face < kFaceCount; ++face)
    setSticker(cube, 9 * face + 4,
               static_cast<ColourCode>(kFirstColour + face));
  return cube;
}

scan::CubeSamples exactSamples(const CubeState& cube) {
  scan::CubeSamples samples{};
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    samples[at(s / 9)][at(s % 9)] =
        scanning::kVestrelPalette[at(stickerAt(cube, s) - 1)];
  }
  return samples;
}

std::vector<Case> rgbCases() {
  std::mt19937 rng(29);
  std::vector<Case> cases;
  const CubeState cube = scanning::randomRealCube(rng, 40);
  const scan::CubeSamples samples = measured(cube, rng);
  cases.push_back(
      rgbCase("rgb-real-cube", rgbText(samples), cubeFile(cube), "", 0));
  cases.push_back(rgbCase("rgb-crlf-tabs-and-comments",
                          "\t# a colour sensor's reading\r\n\r\n" +
                              rgbText(samples, "\t# red green blue\r\n"),
                          cubeFile(cube), "", 0));
  cases.push_back(rgbCase(
      "rgb-photo-turned", rgbText(scanning::turnedPhoto(samples, 2, 1)),
      cubeFile(cube),
      "Top was given turned a quarter turn clockwise; read as turned back.\n",
      0));
  cases.push_back(rgbCase(
      "rgb-photos-exchanged", rgbText(scanning::exchangedPhotos(samples, 4, 5)),
      cubeFile(cube),
      "The Left and Right photos were exchanged; read as each in the other's "
      "place.\n",
      0));
  Case output = rgbCase("rgb-to-a-file", rgbText(samples), "", "", 0);
  output.arguments = {"-o", "cube.txt", "--rgb", "colours.txt"};
  cases.push_back(output);

  const CubeState noise = randomStickers(rng);
  cases.push_back(rgbCase(
      "rgb-no-real-cube-near", rgbText(exactSamples(noise)), cubeFile(noise),
      "Not a real cube: no real cube is near these colours; the best reading "
      "is written, each sticker read as its nearest colour.\n"
      "vestrel-check's findings for it:\n" +
          checkFindings(noise),
      1));

  // Texts that are not 54 colours: one sentence naming the line.
  const std::string good = rgbText(samples);
  const std::string prefix = "vestrel-scan: colours.txt: ";
  std::string notNumber = good;
  const std::size_t second = notNumber.find('\n') + 1;
  notNumber.replace(second, notNumber.find('\n', second) - second, "1a 20 30");
  cases.push_back(rgbCase("rgb-not-a-number", notNumber, "",
                          prefix +
                              "line 2: \"1a\" is not a number; each line "
                              "holds three whole numbers from 0 to 255 (red, "
                              "green and blue).\n",
                          2));
  cases.push_back(rgbCase(
      "rgb-53-stickers", good.substr(0, good.rfind('\n', good.size() - 2) + 1),
      "",
      prefix +
          "only 53 stickers: 54 lines of red, green and blue are needed, "
          "nine for each face in the order Front, Back, Top, Bottom, Left, "
          "Right.\n",
      2));
  cases.push_back(rgbCase("rgb-55-stickers", good + "10 20 30\n", "",
                          prefix +
                              "line 61: a 55th sticker; the text holds 54, "
                              "one a line.\n",
                          2));
  cases.push_back(rgbCase("rgb-value-256", "256 0 0\n" + good, "",
                          prefix +
                              "line 1: \"256\" is out of range; each value "
                              "is from 0 to 255.\n",
                          2));
  cases.push_back(rgbCase("rgb-empty", "", "",
                          prefix +
                              "no stickers: 54 lines of red, green and blue "
                              "are needed, nine for each face in the order "
                              "Front, Back, Top, Bottom, Left, Right.\n",
                          2));
  Case missing = rgbCase("rgb-missing", "", "",
                         "vestrel-scan: colours.txt: no such file.\n", 2);
  missing.inputs.clear();
  cases.push_back(missing);
  return cases;
}

// --- Photos ---------------------------------------------------------------

Bytes encoded(const scan::Image& image, int jpegQuality) {
  return jpegQuality > 0 ? photos::encodeJpeg(image, jpegQuality)
                         : photos::encodePng(image);
}

const std::array<const char*, kFaceCount> kPhotoNames = {
    "front", "back", "top", "bottom", "left", "right"};

// Six photos of the cube, named after their faces.
struct PhotoSet {
  std::array<std::string, kFaceCount> files;
  std::array<std::string, kFaceCount> bytes;
};

PhotoSet photosOf(const CubeState& cube, int width, int height, int jpegQuality,
                  std::mt19937& rng,
                  const std::array<double, kFaceCount>& turns = {}) {
  PhotoSet set;
  for (FaceIndex face = 0; face < kFaceCount; ++face) {
    photos::PhotoScene s =
        photos::handHeldPhoto(cube, face, width, height, rng);
    s.turnDegrees += turns[at(face)];
    // A PNG keeps every bit of noise, at several times a JPEG's size: the
    // PNG photos are as clean as a camera's after its noise reduction.
    if (jpegQuality == 0) s.noise = 0;
    set.files[at(face)] = std::string(kPhotoNames[at(face)]) +
                          (jpegQuality > 0 ? ".jpg" : ".png");
    set.bytes[at(face)] =
        text(encoded(photos::renderPhoto(s).image, jpegQuality));
  }
  return set;
}

Case photoCase(std::string name, const PhotoSet& set, std::string out,
               std::optional<std::string> err, int status) {
  Case c{std::move(name), {}, {}, std::move(out), std::move(err), status};
  for (FaceIndex face = 0; face < kFaceCount; ++face) {
    c.inputs[set.files[at(face)]] = set.bytes[at(face)];
    c.arguments.push_back(set.files[at(face)]);
  }
  return c;
}

// A picture of a puzzle of n x n stickers on a black body, straight on.
Bytes puzzlePicture(int n, std::mt19937& rng) {
  scan::Image image{640, 480, 3, {}};
  image.pixels.assign(640 * 480 * 3, 0);
  const int side = 300, left = 170, top = 90;
  const double cell = static_cast<double>(side) / n;
  std::uniform_int_distribution<std::size_t> colour(0, 5);
  std::vector<Rgb> stickers;
  for (int i = 0; i < n * n; ++i) {
    Rgb c = photos::kVestrelColours[colour(rng)];
    if (c == photos::paint::kBlack) c = photos::paint::kYellow;
    stickers.push_back(c);
  }
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      Rgb c{150, 140, 125};
      if (x >= left && x < left + side && y >= top && y < top + side) {
        c = photos::paint::kBlackBody;
        const double u = (x - left) / cell, v = (y - top) / cell;
        const double fu = u - std::floor(u), fv = v - std::floor(v);
        if (fu > 0.08 && fu < 0.92 && fv > 0.08 && fv < 0.92) {
          c = stickers[at(static_cast<int>(v) * n + static_cast<int>(u))];
        }
      }
      std::uint8_t* p = image.pixels.data() + 3 * (640 * at(y) + at(x));
      p[0] = static_cast<std::uint8_t>(c.r);
      p[1] = static_cast<std::uint8_t>(c.g);
      p[2] = static_cast<std::uint8_t>(c.b);
    }
  }
  return photos::encodeJpeg(image, 85);
}

// The JPEG's frame header with its precision made 12 bits where its
// tables are 8-bit: a header that breaks the format.
Bytes wrongHeader(Bytes jpeg) {
  for (std::size_t i = 2; i + 4 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xFF && jpeg[i + 1] == 0xC0) {
      jpeg[i + 3] = 0;  // the segment's length, low byte: 0
      break;
    }
  }
  return jpeg;
}

std::vector<Case> photoCases() {
  std::mt19937 rng(2929);
  std::vector<Case> cases;
  const CubeState cube = scanning::randomRealCube(rng, 40);
  cases.push_back(photoCase("photos-png", photosOf(cube, 480, 360, 0, rng),
                            cubeFile(cube), "", 0));
  const CubeState other = scanning::randomRealCube(rng, 40);
  cases.push_back(photoCase("photos-jpeg", photosOf(other, 640, 480, 85, rng),
                            cubeFile(other), "", 0));
  // Top given turned a quarter clockwise, Left and Right exchanged.
  PhotoSet turned = photosOf(other, 640, 480, 85, rng, {0, 0, 90, 0, 0, 0});
  std::swap(turned.bytes[4], turned.bytes[5]);
  cases.push_back(photoCase(
      "photos-turned-and-exchanged", turned, cubeFile(other),
      "The Left and Right photos were exchanged; read as each in the other's "
      "place.\n"
      "Top was given turned a quarter turn clockwise; read as turned back.\n",
      0));

  // Five good small photos and one bad input.
  const CubeState third = scanning::randomRealCube(rng, 40);
  const PhotoSet small = photosOf(third, 320, 240, 80, rng);
  const auto withTop = [&](std::string name, const std::string& file,
                           std::optional<std::string> bytes,
                           const std::string& problem) {
    PhotoSet set = small;
    Case c =
        photoCase(std::move(name), set, "",
                  "vestrel-scan: " + file + " (Top): " + problem + '\n', 2);
    c.inputs.erase(set.files[2]);
    c.arguments[2] = file;
    if (bytes) c.inputs[file] = *bytes;
    return c;
  };
  cases.push_back(withTop("photo-not-an-image", "top.jpg", "Top: Be Be Be\n",
                          "the file is not a PNG or JPEG image."));
  cases.push_back(withTop("photo-empty", "top.jpg", "",
                          "the image file is empty (0 bytes)."));
  cases.push_back(
      withTop("photo-cut-short", "top.jpg",
              small.bytes[2].substr(0, small.bytes[2].size() / 2),
              "the JPEG file ends before its picture does: it was cut short."));
  cases.push_back(withTop("photo-png-30000x30000", "top.png",
                          text(photos::blackPng(30000, 30000, false)),
                          "the picture is 30000 x 30000 pixels, larger than "
                          "the 8000 x 6000 (either way round) that vestrel "
                          "reads."));
  cases.push_back(withTop(
      "photo-jpeg-wrong-header", "top.jpg",
      text(wrongHeader(Bytes(small.bytes[2].begin(), small.bytes[2].end()))),
      "the JPEG file's header is damaged."));
  cases.push_back(
      withTop("photo-missing", "top.jpg", std::nullopt, "no such file."));
  photos::PhotoScene empty = photos::handHeldPhoto(third, 2, 320, 240, rng);
  empty.cube = false;
  empty.clutter = 30;
  // The finder's sentences (docs/scan.md): nothing lines up as a face; a
  // 4x4 face holds a 3x3 grid of stickers in four places; a 2x2 face has
  // too few stickers to fix a grid.
  const std::string bodyColoured =
      "; a face whose stickers match the body (a Black face on a black "
      "body) cannot be found.";
  cases.push_back(
      withTop("photo-without-a-cube", "top.jpg",
              text(photos::encodeJpeg(photos::renderPhoto(empty).image, 80)),
              "no cube face found" + bodyColoured));
  cases.push_back(withTop("photo-of-a-4x4-puzzle", "top.jpg",
                          text(puzzlePicture(4, rng)),
                          "no cube face found: the stickers that stand out "
                          "fit a face's grid in more than one place" +
                              bodyColoured));
  cases.push_back(withTop("photo-of-a-2x2-puzzle", "top.jpg",
                          text(puzzlePicture(2, rng)),
                          "no cube face found: only 4 shapes line up as a "
                          "face's stickers do, too few to place its grid" +
                              bodyColoured));

  Case copies{"six-copies-of-one-photo", {}, {}, "", "", 2};
  for (FaceIndex face = 0; face < kFaceCount; ++face) {
    const std::string file = std::string(kPhotoNames[at(face)]) + ".jpg";
    copies.inputs[file] = small.bytes[0];
    copies.arguments.push_back(file);
    if (face > 0) {
      *copies.err += "vestrel-scan: " + file + " (" +
                     std::string(kFaceNames[at(face)]) +
                     "): the same photo as front.jpg (Front); each face needs "
                     "a photo of its own.\n";
    }
  }
  cases.push_back(copies);
  return cases;
}

// --- Misuse ---------------------------------------------------------------

std::vector<Case> misuseCases() {
  const std::vector<std::string> six = {"f.jpg", "b.jpg", "t.jpg",
                                        "d.jpg", "l.jpg", "r.jpg"};
  const auto args = [&](std::vector<std::string> before, int photos,
                        std::vector<std::string> after = {}) {
    before.insert(before.end(), six.begin(), six.begin() + photos);
    before.insert(before.end(), after.begin(), after.end());
    return before;
  };
  const auto c = [](std::string name, std::vector<std::string> arguments,
                    const std::string& reason) {
    return Case{std::move(name), {}, std::move(arguments), "",
                misuse(reason),  2};
  };
  return {
      c("no-arguments", {}, "no photo given; six are needed, " + kFaceOrder),
      c("five-photos", args({}, 5),
        "5 photos given; six are needed, " + kFaceOrder),
      c("seven-photos", args({}, 6, {"x.jpg"}),
        "7 photos given; six are needed, " + kFaceOrder),
      c("rgb-and-photos", args({"--rgb", "colours.txt"}, 6),
        "--rgb reads the colours instead of photos: give the text or six "
        "photos, not both"),
      c("output-names-an-input", args({"-o", "t.jpg"}, 6),
        "-o names 't.jpg', an input: the cube would replace it"),
      c("output-names-the-rgb-text",
        {"--rgb", "colours.txt", "-o", "./colours.txt"},
        "-o names 'colours.txt', an input: the cube would replace it"),
      c("output-without-a-name", args({}, 6, {"-o"}),
        "-o needs a file name after it"),
      c("rgb-without-a-name", {"--rgb"}, "--rgb needs a file name after it"),
      c("unknown-option", args({"--colours"}, 6),
        "unknown option '--colours' (a file whose name starts with '-' goes "
        "after --)"),
  };
}

// --- Sets to compare builds by --------------------------------------------

// Inputs without expectations, for running two builds of vestrel-scan side
// by side (scripts/test-i686.sh, scripts/test-windows.sh): photos of real
// cubes at random conditions within the finder's limits (randomScene, the
// stickers repainted as the cube's, vestrel's colours or the usual ones),
// as JPEGs, in folders photos-K; and RGB texts of real cubes in harsh
// light, a photo turned or two exchanged in some, rgb-K.txt. Whatever the
// answers, both builds must give the same bytes.
void writeSets(const fs::path& dir, int count) {
  std::mt19937 rng(4242);
  std::uniform_int_distribution<int> face(0, kFaceCount - 1);
  for (int k = 0; k < count; ++k) {
    const CubeState cube = scanning::randomRealCube(rng, 40);
    const bool usual = k % 2 == 1;
    const fs::path folder = dir / ("photos-" + std::to_string(k));
    fs::create_directories(folder);
    for (FaceIndex f = 0; f < kFaceCount; ++f) {
      photos::PhotoScene s = photos::randomScene(rng, 640, 480);
      photos::paintCubeFace(
          cube, f, s, usual ? photos::kUsualColours : photos::kVestrelColours);
      writeFile(folder / (std::string(kPhotoNames[at(f)]) + ".jpg"),
                text(photos::encodeJpeg(photos::renderPhoto(s).image, 85)));
    }
    for (int j = 0; j < 4; ++j) {
      const CubeState colours = scanning::randomRealCube(rng, 40);
      scanning::Measuring measuring;
      measuring.lights = scanning::randomLights(rng, 0.5F, 0.25F);
      measuring.shading = 0.1F;
      measuring.noise = 3;
      scan::CubeSamples samples = scanning::samplesOf(
          colours, usual ? scanning::kUsualPalette : scanning::kVestrelPalette,
          measuring, rng);
      if (j % 2 == 1)
        samples = scanning::turnedPhoto(samples, face(rng), 1 + j / 2);
      if (j >= 2) samples = scanning::exchangedPhotos(samples, 0, face(rng));
      writeFile(dir / ("rgb-" + std::to_string(4 * k + j) + ".txt"),
                rgbText(samples));
    }
  }
}

}  // namespace
}  // namespace vestrel

namespace {

int makeCases(int argc, char** argv) {
  using namespace vestrel;
  if (argc == 4 && std::string(argv[1]) == "--sets") {
    writeSets(argv[2], std::stoi(argv[3]));
    return 0;
  }
  if (argc != 2) {
    std::cerr << "usage: vestrel_make_scan_cases tests/cases/scan\n"
                 "       vestrel_make_scan_cases --sets DIR COUNT\n";
    return 2;
  }
  const fs::path dir = argv[1];
  for (const auto& make : {rgbCases, photoCases, misuseCases}) {
    for (const Case& c : make()) writeCase(dir, c);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return makeCases(argc, argv);
  } catch (const std::exception& fault) {
    std::cerr << "vestrel_make_scan_cases: " << fault.what() << '\n';
    return 1;
  }
}
