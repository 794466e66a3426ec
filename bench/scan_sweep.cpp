// The face finder over many rendered photos at random conditions within its
// limits (tests/support/photo_render.h): how many it finds right, how many
// it does not find, and how many it finds wrong, by condition; each wrong
// one is listed with its scene. A plain program: scripts/bench-scan.sh runs
// it, no test does.
//
//   vestrel_scan_sweep [--photos N] [--seed S] [--size WxH] [--jpeg Q]
//                      [--save DIR] [--only I]
//
// --jpeg Q runs each photo through JPEG at quality Q first; --save DIR
// writes the photos not found right there as PNG files; --only I looks at
// photo I alone.

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "scan/face_finder.h"
#include "support/find_error.h"
#include "support/photo_render.h"

namespace {

using vestrel::photos::cellError;
using vestrel::photos::cornerError;
using vestrel::photos::PhotoScene;
using vestrel::scan::Point;

struct Options {
  int photos = 300;
  unsigned seed = 1;
  int width = 640;
  int height = 480;
  int jpeg = 0;
  std::string save;
  int only = -1;
};

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i];
    const std::string value = argv[i + 1];
    if (flag == "--photos") {
      o.photos = std::stoi(value);
    } else if (flag == "--seed") {
      o.seed = static_cast<unsigned>(std::stoul(value));
    } else if (flag == "--size") {
      if (std::sscanf(value.c_str(), "%dx%d", &o.width, &o.height) != 2)
        return false;
    } else if (flag == "--jpeg") {
      o.jpeg = std::stoi(value);
    } else if (flag == "--only") {
      o.only = std::stoi(value);
    } else if (flag == "--save") {
      o.save = value;
    } else {
      return false;
    }
  }
  return argc % 2 == 1;
}

float colourError(const vestrel::scan::Rgb& a, const vestrel::scan::Rgb& b) {
  return std::max(
      {std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// Found right: every corner within 6 % of the face's side of the truth;
// loosely: farther, but each sticker's centre within a quarter of its cell
// of the truth (cellError); wrong: farther.
constexpr double kRight = 0.06;
constexpr double kLoose = 0.25;

struct Tally {
  int right = 0;
  int loose = 0;
  int notFound = 0;
  int wrong = 0;
  int total() const { return right + loose + notFound + wrong; }
};

// The condition's name and the range its value falls in, e.g. "share
// 0.35..0.50".
std::string bucket(const char* name, double value,
                   std::initializer_list<double> edges) {
  char label[64];
  double low = 0;
  bool first = true;
  for (double edge : edges) {
    if (value < edge) {
      if (first) {
        std::snprintf(label, sizeof label, "%s <%.2f", name, edge);
      } else {
        std::snprintf(label, sizeof label, "%s %.2f..%.2f", name, low, edge);
      }
      return label;
    }
    low = edge;
    first = false;
  }
  std::snprintf(label, sizeof label, "%s >=%.2f", name, low);
  return label;
}

std::string bodyName(const PhotoScene& s) {
  if (s.body == vestrel::photos::paint::kBlackBody) return "body black";
  if (s.body == vestrel::photos::paint::kWhiteBody) return "body white";
  return "body coloured";
}

int bodyColouredStickers(const PhotoScene& s) {
  int n = 0;
  for (const auto& sticker : s.front) {
    const bool black = s.body == vestrel::photos::paint::kBlackBody &&
                       sticker == vestrel::photos::paint::kBlack;
    const bool white = s.body == vestrel::photos::paint::kWhiteBody &&
                       sticker == vestrel::photos::paint::kWhite;
    if (black || white) ++n;
  }
  return n;
}

void writeFile(const std::string& path,
               const std::vector<std::uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    std::fprintf(
        stderr,
        "usage: vestrel_scan_sweep [--photos N] [--seed S] [--size WxH] "
        "[--jpeg Q] [--save DIR]\n");
    return 2;
  }
  std::mt19937 rng(o.seed);
  std::map<std::string, Tally> tallies;
  // Each sticker's colour error, where the highlight covers at most 40 % of
  // the part sampled; beyond that, how many stickers, and how many of them
  // sampled more than 20 off.
  std::vector<float> colourErrors;
  int highlightedStickers = 0;
  // Each find's time, wall clock.
  std::vector<double> milliseconds;
  int highlightedOff = 0;
  for (int i = 0; i < o.photos; ++i) {
    const PhotoScene scene =
        vestrel::photos::randomScene(rng, o.width, o.height);
    if (o.only >= 0 && i != o.only) continue;
    auto photo = vestrel::photos::renderPhoto(scene);
    if (o.jpeg > 0) {
      photo.image = *vestrel::scan::decodeImage(
                         vestrel::photos::encodeJpeg(photo.image, o.jpeg))
                         .image;
    }
    const auto start = std::chrono::steady_clock::now();
    const auto face = vestrel::scan::findFace(photo.image.view());
    milliseconds.push_back(std::chrono::duration<double, std::milli>(
                               std::chrono::steady_clock::now() - start)
                               .count());
    const double error =
        face.found ? cornerError(face.corners, photo.corners) : 0;
    const double cells =
        face.found ? cellError(face.corners, photo.corners) : 0;
    const bool right = face.found && error <= kRight;
    if (face.found && cells <= kLoose) {
      for (std::size_t k = 0; k < 9; ++k) {
        const float e = colourError(face.colours[k], photo.lit[k]);
        if (photo.highlighted[k] <= 0.4) {
          colourErrors.push_back(e);
        } else {
          ++highlightedStickers;
          if (e > 20) ++highlightedOff;
        }
      }
    }
    const double tilt =
        std::max(std::abs(scene.yawDegrees), std::abs(scene.pitchDegrees));
    const std::vector<std::string> keys = {
        "all",
        bucket("share", scene.faceShare, {0.35, 0.5, 0.65, 0.8}),
        bucket("|turn|", std::abs(scene.turnDegrees), {10, 20}),
        bucket("tilt", tilt, {10, 20}),
        bodyName(scene),
        bucket("body-coloured stickers", bodyColouredStickers(scene),
               {1, 2, 3}),
        scene.highlight > 0 ? "highlight" : "no highlight",
        bucket("clutter", scene.clutter, {10, 25}),
        bucket("noise", scene.noise, {3}),
    };
    for (const auto& key : keys) {
      Tally& t = tallies[key];
      if (right) {
        ++t.right;
      } else if (!face.found) {
        ++t.notFound;
      } else if (cells <= kLoose) {
        ++t.loose;
      } else {
        ++t.wrong;
      }
    }
    if (!right) {
      std::printf(
          "photo %d %s: share %.2f turn %.0f yaw %.0f pitch %.0f at (%.2f, "
          "%.2f) "
          "%s, %d body-coloured, highlight %.2f, clutter %d, noise %.1f; "
          "seen %d sure %.2f corner error %.3f, cells %.2f: %s\n",
          i,
          !face.found       ? "not found"
          : cells <= kLoose ? "loose"
                            : "WRONG",
          scene.faceShare, scene.turnDegrees, scene.yawDegrees,
          scene.pitchDegrees, scene.centreX, scene.centreY,
          bodyName(scene).c_str(), bodyColouredStickers(scene), scene.highlight,
          scene.clutter, scene.noise, face.stickersSeen, face.sureness, error,
          cells, face.problem.c_str());
      if (face.found) {
        std::printf("  corners found");
        for (const Point& p : face.corners)
          std::printf(" (%.1f, %.1f)", p.x, p.y);
        std::printf("\n  corners true ");
        for (const Point& p : photo.corners)
          std::printf(" (%.1f, %.1f)", p.x, p.y);
        std::printf("\n");
      }
      if (!o.save.empty()) {
        writeFile(o.save + "/photo-" + std::to_string(i) + ".png",
                  vestrel::photos::encodePng(photo.image));
      }
    }
  }
  std::printf("\n%-34s %6s %6s %6s %6s %6s\n", "condition", "photos", "right",
              "loose", "not", "wrong");
  for (const auto& [key, t] : tallies) {
    std::printf("%-34s %6d %6d %6d %6d %6d\n", key.c_str(), t.total(), t.right,
                t.loose, t.notFound, t.wrong);
  }
  if (!colourErrors.empty()) {
    std::sort(colourErrors.begin(), colourErrors.end());
    const auto at = [&](double q) {
      return colourErrors[static_cast<std::size_t>(
          q * static_cast<double>(colourErrors.size() - 1))];
    };
    std::printf(
        "\nstickers of the faces found (%zu, highlight on at most 40 %% of the "
        "part sampled): colour error (largest channel) median %.1f, 90%% %.1f, "
        "99%% %.1f, most %.1f\n",
        colourErrors.size(), at(0.5), at(0.9), at(0.99), colourErrors.back());
    std::printf(
        "stickers with a highlight on more of it: %d, %d of them more than "
        "20 off\n",
        highlightedStickers, highlightedOff);
  }
  std::sort(milliseconds.begin(), milliseconds.end());
  if (!milliseconds.empty()) {
    std::printf(
        "time to find, wall clock: median %.2f ms, 90%% %.2f ms, most %.2f "
        "ms\n",
        milliseconds[milliseconds.size() / 2],
        milliseconds[milliseconds.size() * 9 / 10], milliseconds.back());
  }
  return 0;
}
