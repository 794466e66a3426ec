// vestrel-check's answer for a file, from its bytes to the whole text, as
// the executable computes it after start-up; and the two ways to judge the
// many cubes that the search for the nearest real cube tries, side by side.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "bench_registry.h"
#include "check/check_report.h"
#include "check/file_reading.h"
#include "cube/cube_analysis.h"
#include "support/case_folders.h"

namespace vestrel::bench {
namespace {

std::string caseFile(const std::string& name) {
  const std::filesystem::path path = e2e::casesDir("check") / name / "cub0.txt";
  const std::string bytes = e2e::fileBytes(path);
  if (bytes.empty()) {
    std::fprintf(stderr, "vestrel_bench: cannot read %s\n", path.c_str());
    std::exit(1);
  }
  return bytes;
}

void answerBench(benchmark::State& state, const std::string& name) {
  const std::string text = caseFile(name);
  for (auto _ : state) {
    check::FileReading reading;
    check::readCubeText(text, reading);
    std::ostringstream out;
    benchmark::DoNotOptimize(
        check::writeCheck(out, reading, check::Colouring::kPlain));
    benchmark::DoNotOptimize(out.str().size());
  }
}

// Every cube one exchange of two stickers makes of a cube whose two corners
// are swapped: what the search judges for such a file, 36 of them real.
std::vector<CubeState> exchangedCubes() {
  check::FileReading reading;
  check::readCubeText(caseFile("swapped-corners"), reading);
  std::vector<CubeState> cubes;
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    for (StickerIndex t = s + 1; t < kStickerCount; ++t) {
      CubeState cube = reading.record;
      setSticker(cube, s, stickerAt(reading.record, t));
      setSticker(cube, t, stickerAt(reading.record, s));
      if (cube != reading.record) cubes.push_back(cube);
    }
  }
  return cubes;
}

template <typename Judge>
void judgeBench(benchmark::State& state, Judge judge) {
  const std::vector<CubeState> cubes = exchangedCubes();
  for (auto _ : state) {
    int real = 0;
    for (const CubeState& cube : cubes) real += judge(cube) ? 1 : 0;
    benchmark::DoNotOptimize(real);
  }
  state.counters["cubes"] = static_cast<double>(cubes.size());
}

}  // namespace

void registerCheckBenchmarks() {
  // A real cube; one sticker, one lost word, a face: each found at once; a
  // lost word with a note's colour word after the cube, where every change
  // of size 1 is tried; a flipped edge, found twelve times over; two
  // corners swapped, found by 36 exchanges; a corner twisted, where every
  // change is tried and none works, the longest search.
  for (const char* name :
       {"real-scramble", "repair-sticker-changed", "repair-word-missing-named",
        "repair-word-missing-before-a-note", "face-from-inside", "flipped-edge",
        "swapped-corners", "twisted-corner"}) {
    benchmark::RegisterBenchmark(("check/answer/" + std::string(name)).c_str(),
                                 answerBench, std::string(name))
        ->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark("check/judgeExchanges/analyseCube",
                               judgeBench<bool (*)(const CubeState&)>,
                               [](const CubeState& cube) {
                                 return analyseCube(cube).verdict ==
                                        Verdict::kSolvable;
                               })
      ->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("check/judgeExchanges/isSolvablePosition",
                               judgeBench<bool (*)(const CubeState&)>,
                               isSolvablePosition)
      ->Unit(benchmark::kMicrosecond);
}

}  // namespace vestrel::bench
