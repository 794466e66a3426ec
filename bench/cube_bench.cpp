// The cube model's operations, one call at a time: each call works on the
// result of the one before, as in the search.

#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "bench_cubes.h"
#include "bench_registry.h"
#include "cube/moves.h"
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
                               cubes::solvedRecord());
  benchmark::RegisterBenchmark("record/copy", recordCopyBench);
  benchmark::RegisterBenchmark("record/compare/equal", recordCompareBench,
                               true);
  benchmark::RegisterBenchmark("record/compare/different", recordCompareBench,
                               false);
}

}  // namespace vestrel::bench
