// The whole search, in process: from a fresh context (table zero-filled,
// record 0 the example cube) to runSearch's return. Making and freeing the
// context is not timed; the pages it maps are, as the search touches them.

#include <benchmark/benchmark.h>

#include <string>

#include "bench_cubes.h"
#include "bench_registry.h"
#include "search/depth_first_search.h"

namespace vestrel::bench {
namespace {

void searchBench(benchmark::State& state, const std::string& cubeFile,
                 VisitedMethod method) {
  const CubeState cube = exampleCube(cubeFile);
  std::int32_t stored = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<SearchContext> context = contextFor(cube, method);
    state.ResumeTiming();
    runSearch(*context);
    state.PauseTiming();
    stored = context->stateCount;
    context.reset();
    state.ResumeTiming();
  }
  state.counters["stored"] = stored;
  // Time per stored position, the search's unit of work.
  state.counters["perStored"] = benchmark::Counter(
      stored, benchmark::Counter::kIsIterationInvariantRate |
                  benchmark::Counter::kInvert);
}

}  // namespace

void registerSearchBenchmarks() {
  // (a) fills the table: what nearly every scrambled cube does. The scan
  // would take minutes here, so only the index runs.
  benchmark::RegisterBenchmark("search/fullTable/index", searchBench,
                               std::string("cub0.txt"), VisitedMethod::kIndex)
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();
  // (b) solved after some tens of thousands of stored positions: both ways.
  for (const VisitedMethod method : {VisitedMethod::kIndex, VisitedMethod::kScan}) {
    const bool byIndex = method == VisitedMethod::kIndex;
    benchmark::RegisterBenchmark(
        byIndex ? "search/solvedAfterSearch/index" : "search/solvedAfterSearch/scan",
        searchBench, std::string("solved-after-search/cub0.txt"), method)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
}

}  // namespace vestrel::bench
