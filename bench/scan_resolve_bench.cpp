// The resolver from 54 colour samples to a real cube, one seeded set after
// another of tests/support's samples: in a camera's light as taken, with a
// photo turned and two exchanged, with white and yellow a few units apart,
// and random colours, which no real cube is near.

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "bench_registry.h"
#include "scan/resolve.h"
#include "support/scan_samples.h"

namespace vestrel::bench {
namespace {

constexpr int kSets = 40;

enum class Sets {
  kCameraLight,
  kTurnedAndExchanged,
  kCloseWhiteAndYellow,
  kRandomColours
};

scan::CubeSamples sampleSet(Sets sets, int seed) {
  std::mt19937 rng(static_cast<unsigned>(seed));
  const CubeState cube = scanning::randomRealCube(rng, 40);
  scanning::Palette palette = scanning::kUsualPalette;
  if (sets == Sets::kCloseWhiteAndYellow) palette[1] = {240, 240, 234};
  const scanning::Measuring measuring = {
      scanning::randomLights(rng, 0.3F, 0.1F), 0.05F, 2.0F};
  scan::CubeSamples samples =
      scanning::samplesOf(cube, palette, measuring, rng);
  if (sets == Sets::kTurnedAndExchanged) {
    samples = scanning::exchangedPhotos(
        scanning::turnedPhoto(samples, seed % kFaceCount, 1 + seed % 3),
        (seed + 1) % kFaceCount, (seed + 3) % kFaceCount);
  }
  if (sets == Sets::kRandomColours) {
    std::uniform_real_distribution<float> channel(0, 255);
    for (scan::FaceSamples& face : samples)
      for (scan::Rgb& rgb : face)
        rgb = {channel(rng), channel(rng), channel(rng)};
  }
  return samples;
}

void resolveBench(benchmark::State& state, Sets sets) {
  std::vector<scan::CubeSamples> all;
  for (int seed = 0; seed < kSets; ++seed) all.push_back(sampleSet(sets, seed));
  std::size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(scan::resolveCube(all[next]).sureness);
    next = (next + 1) % all.size();
  }
}

}  // namespace

void registerScanResolveBenchmarks() {
  const std::pair<const char*, Sets> sets[] = {
      {"cameraLight", Sets::kCameraLight},
      {"turnedAndExchanged", Sets::kTurnedAndExchanged},
      {"closeWhiteAndYellow", Sets::kCloseWhiteAndYellow},
      {"randomColours", Sets::kRandomColours}};
  for (const auto& [name, set] : sets) {
    benchmark::RegisterBenchmark(("scan/resolve/" + std::string(name)).c_str(),
                                 resolveBench, set)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(kSets);
  }
}

}  // namespace vestrel::bench
