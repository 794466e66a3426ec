// The whole search, in process: from fresh memory (table zero-filled) to
// runSearch's return. Allocating and freeing the memory is not timed; the
// pages it maps are, as the search touches them.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>

#include "bench_cubes.h"
#include "bench_registry.h"
#include "search/depth_first_search.h"
#include "search/search_memory.h"

namespace vestrel::bench {
namespace {

void searchBench(benchmark::State& state, const std::string& cubeFile) {
  const CubeState cube = exampleCube(cubeFile);
  std::size_t stored = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto memory = std::make_unique<SearchMemory>();
    if (!memory->allocate()) {
      state.SkipWithError("out of memory");
      break;
    }
    state.ResumeTiming();
    const SearchResult result = runSearch(cube, *memory);
    state.PauseTiming();
    stored = result.records.size() - 1;
    memory.reset();
    state.ResumeTiming();
  }
  state.counters["stored"] = static_cast<double>(stored);
  // Time per stored position, the search's unit of work.
  state.counters["perStored"] =
      benchmark::Counter(static_cast<double>(stored),
                         benchmark::Counter::kIsIterationInvariantRate |
                             benchmark::Counter::kInvert);
}

}  // namespace

void registerSearchBenchmarks() {
  // (a) fills the table: what nearly every scrambled cube does. (b) solved
  // after some tens of thousands of stored positions.
  const std::pair<const char*, const char*> cubes[] = {
      {"search/fullTable", "cub0.txt"},
      {"search/solvedAfterSearch", "solved-after-search/cub0.txt"},
  };
  for (const auto& [name, cubeFile] : cubes) {
    benchmark::RegisterBenchmark(name, searchBench, std::string(cubeFile))
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
  }
}

}  // namespace vestrel::bench
