// Six photos of a random real cube's faces (tests/support/cube_photos.h),
// hand-held, as JPEG files of the size and quality given, and the cube
// file vestrel-scan must write for them: the inputs on which
// scripts/bench-scan.sh times the whole vestrel-scan process. A plain
// program, run by no test.
//
//   vestrel_scan_photo_set DIR [--size WxH] [--jpeg Q] [--noise N] [--seed S]
//
// writes DIR/front.jpg, back.jpg, top.jpg, bottom.jpg, left.jpg, right.jpg
// and DIR/cube.txt. --noise N sets the sensor noise (standard deviation per
// channel, default 1.5): a camera's photo holds more detail than a
// rendered one, and its JPEG file is larger and slower to decode; noise
// makes up for that.

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>

#include "cube/colours.h"
#include "scan/cube_file_text.h"
#include "support/cube_photos.h"
#include "support/scan_samples.h"

namespace {

using namespace vestrel;

void write(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc % 2 != 0) {
    std::cerr << "usage: vestrel_scan_photo_set DIR [--size WxH] [--jpeg Q] "
                 "[--noise N] [--seed S]\n";
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  int width = 1920, height = 1080, quality = 90;
  unsigned seed = 1;
  double noise = 1.5;
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string flag = argv[i], value = argv[i + 1];
    if (flag == "--size") {
      std::sscanf(value.c_str(), "%dx%d", &width, &height);
    } else if (flag == "--jpeg") {
      quality = std::stoi(value);
    } else if (flag == "--noise") {
      noise = std::stod(value);
    } else if (flag == "--seed") {
      seed = static_cast<unsigned>(std::stoul(value));
    }
  }
  std::mt19937 rng(seed);
  const CubeState cube = scanning::randomRealCube(rng, 40);
  const std::array<const char*, kFaceCount> names = {"front",  "back", "top",
                                                     "bottom", "left", "right"};
  std::filesystem::create_directories(dir);
  for (FaceIndex face = 0; face < kFaceCount; ++face) {
    photos::PhotoScene scene =
        photos::handHeldPhoto(cube, face, width, height, rng);
    scene.noise = noise;
    const std::vector<std::uint8_t> jpeg =
        photos::encodeJpeg(photos::renderPhoto(scene).image, quality);
    write(dir / (std::string(names[static_cast<std::size_t>(face)]) + ".jpg"),
          std::string(jpeg.begin(), jpeg.end()));
  }
  write(dir / "cube.txt", scan::cubeFileText(cube));
  return 0;
}
