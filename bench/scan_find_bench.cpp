// The photo reader's finder: decoding a 1920 x 1080 JPEG and finding the
// face in it, and finding the face in a 640 x 480 picture, the live
// camera's size; with the steps of the find apart. Each benchmark goes
// round eight rendered photos of random conditions within the finder's
// limits (tests/support/photo_render.h), made before the timing.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <random>
#include <utility>
#include <vector>

#include "bench_registry.h"
#include "scan/face_finder.h"
#include "scan/face_grid.h"
#include "scan/image.h"
#include "scan/sticker_regions.h"
#include "scan/working_image.h"
#include "support/photo_render.h"

namespace vestrel::bench {
namespace {

// Each benchmark cycles through this many images, so iteration n uses image n % 8, and consecutive
// iterations never reuse the one just processed.
constexpr int kPhotos = 8;

// The photos of a size, rendered once however often a benchmark runs.
const std::vector<scan::Image>& photos(int width, int height) {
  // One list per size, filled at first use. Map nodes do not move, and a filled list is not
  // changed again, so the reference returned below stays valid.
  static std::map<std::pair<int, int>, std::vector<scan::Image>> made;
  auto& images = made[{width, height}];
  if (images.empty()) {
    // A fixed seed gives the same sequence of random draws, and so the same scenes, on every run.
    std::mt19937 rng(2024);
    for (int i = 0; i < kPhotos; ++i) {
      images.push_back(
          photos::renderPhoto(photos::randomScene(rng, width, height)).image);
    }
  }
  return images;
}

// Encoding happens here, before the timed loop, so only decoding is timed.
std::vector<std::vector<std::uint8_t>> jpegs(int width, int height) {
  std::vector<std::vector<std::uint8_t>> files;
  for (const scan::Image& image : photos(width, height)) {
    files.push_back(photos::encodeJpeg(image, 90));
  }
  return files;
}

void decodeBench(benchmark::State& state, int width, int height) {
  const auto files = jpegs(width, height);
  std::size_t i = 0;
  for (auto _ : state) {
    const auto decoded = scan::decodeImage(files[i++ % files.size()]);
    // Touching the decoded pixels keeps the decode from being dropped as unused.
    benchmark::DoNotOptimize(decoded.image->pixels.data());
  }
}

void decodeAndFindBench(benchmark::State& state, int width, int height) {
  const auto files = jpegs(width, height);
  std::size_t i = 0;
  for (auto _ : state) {
    const auto decoded = scan::decodeImage(files[i++ % files.size()]);
    // Decode and find together in each iteration, for comparison with decoding alone.
    benchmark::DoNotOptimize(scan::findFace(decoded.image->view()).found);
  }
}

// Works on the rendered images directly, so no decoding is timed.
void findBench(benchmark::State& state, int width, int height) {
  const auto& images = photos(width, height);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        scan::findFace(images[i++ % images.size()].view()).found);
  }
}

// The steps of a find: the working copy, its sticker-like regions, the
// grid among them.
void workingImageBench(benchmark::State& state, int width, int height) {
  const auto& images = photos(width, height);
  std::size_t i = 0;
  for (auto _ : state) {
    const auto work =
        scan::makeWorkingImage(images[i++ % images.size()].view(), 360);
    benchmark::DoNotOptimize(work.rgb.data());
  }
}

// Both limits are squares of fractions of the working image's shorter side. With 360 as the
// shorter side, the first is max(12, 9.18²) ≈ 84.3 and the second 147.6² ≈ 21786; below a side of
// about 136 the first stays at 12.
scan::RegionLimits limitsOf(const scan::WorkingImage& work) {
  const double shorter = std::min(work.width, work.height);
  return {std::max(12.0, 0.0255 * shorter * 0.0255 * shorter),
          0.41 * shorter * 0.41 * shorter};
}

void regionsBench(benchmark::State& state, int width, int height) {
  // The working images are built before timing, so each iteration times region finding alone.
  std::vector<scan::WorkingImage> works;
  for (const auto& image : photos(width, height)) {
    works.push_back(scan::makeWorkingImage(image.view(), 360));
  }
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& work = works[i++ % works.size()];
    benchmark::DoNotOptimize(
        scan::findStickerRegions(work, limitsOf(work)).size());
  }
}

void gridBench(benchmark::State& state, int width, int height) {
  // Region lists are found ahead of time, so only findGrids is timed.
  std::vector<std::vector<scan::Region>> sets;
  for (const auto& image : photos(width, height)) {
    const auto work = scan::makeWorkingImage(image.view(), 360);
    sets.push_back(scan::findStickerRegions(work, limitsOf(work)));
  }
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        scan::findGrids(sets[i++ % sets.size()], 6).fits.size());
  }
}

}  // namespace

// Decoding is timed only at 1920 x 1080. The find and each of its steps are timed at both sizes,
// all reported in milliseconds.
void registerScanFindBenchmarks() {
  benchmark::RegisterBenchmark("scan/decode/jpeg1920x1080", decodeBench, 1920,
                               1080)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("scan/decodeAndFind/jpeg1920x1080",
                               decodeAndFindBench, 1920, 1080)
      ->Unit(benchmark::kMillisecond);
  for (const auto& [width, height] :
       {std::pair{1920, 1080}, std::pair{640, 480}}) {
    const std::string size =
        std::to_string(width) + "x" + std::to_string(height);
    benchmark::RegisterBenchmark(("scan/find/" + size).c_str(), findBench,
                                 width, height)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(
        ("scan/find/" + size + "/workingImage").c_str(), workingImageBench,
        width, height)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("scan/find/" + size + "/regions").c_str(),
                                 regionsBench, width, height)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("scan/find/" + size + "/grid").c_str(),
                                 gridBench, width, height)
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace vestrel::bench
