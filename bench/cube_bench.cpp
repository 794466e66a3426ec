// The cube model's operations, one call at a time: each call works on the
// result of the one before, as in the search.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "bench_cubes.h"
#include "bench_registry.h"
#include "cube/moves.h"
#include "cubefile/cube_reader.h"
#include "support/cube_builders.h"

namespace vestrel::bench {
namespace {

void applyMoveBench(benchmark::State& state, MoveCode code) {
  CubeState cube = exampleCube("cub0.txt");
  for (auto _ : state) {
    applyMove(cube, code);
    benchmark::DoNotOptimize(cube);
  }
}

// A scrambled cube fails on its first face, as nearly every stored position
// does; a solved one makes the test look at all six.
void isSolvedBench(benchmark::State& state, CubeState cube) {
  for (auto _ : state) {
    benchmark::DoNotOptimize(cube);
    benchmark::DoNotOptimize(isSolved(cube));
  }
}

void recordCopyBench(benchmark::State& state) {
  CubeState source = exampleCube("cub0.txt");
  CubeState target{};
  for (auto _ : state) {
    benchmark::DoNotOptimize(source);
    target = source;
    benchmark::DoNotOptimize(target);
  }
}

void recordCompareBench(benchmark::State& state, bool equal) {
  const CubeState a = exampleCube("cub0.txt");
  CubeState b = a;
  if (!equal) applyMove(b, Z2);
  for (auto _ : state) {
    benchmark::DoNotOptimize(b);
    benchmark::DoNotOptimize(sameRecord(a, b));
  }
}

// 16 MiB of notes, lines of short words, then 53 colour words: the reader
// splits every word of the file.
const std::string& notesText() {
  static const std::string text = [] {
    std::string notes;
    while (notes.size() < (16u << 20))
      notes += "Front face, seen from outside: blue, green, red.\n";
    for (int i = 0; i < kStickerCount - 1; ++i) notes += "Gn\n";
    return notes;
  }();
  return text;
}

// A listener that only asks for more.
class QuietListener final : public WordListener {
 public:
  bool heard(const HeardWord& word) override {
    benchmark::DoNotOptimize(word.line);
    return true;
  }
  void fileEnded(long long) override {}
};

// The reader in the pieces readCube takes, without a listener (vestrel) or
// with one (the checker).
void readerBench(benchmark::State& state, bool listening) {
  const std::string& text = notesText();
  QuietListener listener;
  for (auto _ : state) {
    CubeState cube{};
    CubeReader reader(cube, listening ? &listener : nullptr);
    for (std::size_t at = 0; at < text.size(); at += 1 << 16) {
      reader.consume(text.data() + at,
                     std::min<std::size_t>(1 << 16, text.size() - at));
    }
    reader.finish();
    benchmark::DoNotOptimize(cube);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}

}  // namespace

void registerCubeBenchmarks() {
  for (MoveCode code = 0; code < kMoveCount; ++code) {
    const std::array<char, 2> name = moveName(code);
    benchmark::RegisterBenchmark(
        ("applyMove/" + std::string(name.data(), name.size())).c_str(),
        applyMoveBench, code);
  }
  benchmark::RegisterBenchmark("isSolved/scrambled", isSolvedBench,
                               exampleCube("cub0.txt"));
  benchmark::RegisterBenchmark("isSolved/solved", isSolvedBench,
                               cubes::solvedPosition());
  benchmark::RegisterBenchmark("record/copy", recordCopyBench);
  benchmark::RegisterBenchmark("record/compare/equal", recordCompareBench,
                               true);
  benchmark::RegisterBenchmark("record/compare/different", recordCompareBench,
                               false);
  benchmark::RegisterBenchmark("read/16MiBOfNotes/plain", readerBench, false)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("read/16MiBOfNotes/listening", readerBench, true)
      ->Unit(benchmark::kMillisecond);
}

}  // namespace vestrel::bench
