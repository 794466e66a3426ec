// The whole search, in process: from fresh memory (table zero-filled) to
// runSearch's return. Allocating and freeing the memory is not timed; the
// pages it maps are, as the search touches them. Every tuning step of the
// loop is also run switched off, alone, beside the full search.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_cubes.h"
#include "bench_registry.h"
#include "search/depth_first_search.h"
#include "search/search_loop.h"
#include "search/search_memory.h"

namespace vestrel::bench {
namespace {

using Search = SearchResult (*)(const CubeState&, SearchMemory&);

void searchBench(benchmark::State& state, const std::string& cubeFile,
                 Search search, bool framesAfterPath) {
  const CubeState cube = exampleCube(cubeFile);
  std::size_t stored = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto memory = std::make_unique<SearchMemory>();
    if (!memory->allocate(framesAfterPath)) {
      state.SkipWithError("out of memory");
      break;
    }
    state.ResumeTiming();
    const SearchResult result = search(cube, *memory);
    state.PauseTiming();
    stored = result.records.size() - 1;
    memory.reset();
    state.ResumeTiming();
  }
  state.counters["stored"] = static_cast<double>(stored);
  // Time per stored position, the search's unit of work.
  state.counters["perStored"] = benchmark::Counter(
      static_cast<double>(stored),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

template <SearchTricks T>
constexpr Search kVariant = &runSearchWith<T>;

constexpr SearchTricks without(bool SearchTricks::*trick) {
  SearchTricks tricks{};
  tricks.*trick = false;
  return tricks;
}

constexpr SearchTricks kNoTricks{false, false, false, false, false, false, false};

struct Variant {
  const char* name;
  Search search;
  bool framesAfterPath;
};

const Variant kVariants[] = {
    {"plainLoop", &runSearch, true},
    {"all", kVariant<kAllTricks>, true},
    // The same again: the spread between the two is the noise of the run.
    {"allAgain", kVariant<kAllTricks>, true},
    {"withoutSwapRecords", kVariant<without(&SearchTricks::swapRecords)>, true},
    {"withoutGuessNextSibling", kVariant<without(&SearchTricks::guessNextSibling)>, true},
    {"withoutFourTurnShortcuts", kVariant<without(&SearchTricks::fourTurnShortcuts)>, true},
    {"withoutGuessFirstChild", kVariant<without(&SearchTricks::guessFirstChild)>, true},
    {"withoutSpareRecordsOutside", kVariant<without(&SearchTricks::spareRecordsOutside)>, true},
    {"withoutFetchAhead", kVariant<without(&SearchTricks::fetchAhead)>, true},
    {"withoutCloseAtFullTable", kVariant<without(&SearchTricks::closeAtFullTable)>, true},
    {"withoutPathAndFramesInOneBlock", kVariant<kAllTricks>, false},
    {"none", kVariant<kNoTricks>, false},
};

}  // namespace

void registerSearchBenchmarks() {
  // (a) fills the table: what nearly every scrambled cube does. (b) solved
  // after some tens of thousands of stored positions.
  const std::pair<const char*, const char*> cubes[] = {
      {"fullTable", "cub0.txt"},
      {"solvedAfterSearch", "solved-after-search/cub0.txt"},
  };
  for (const auto& [cubeName, cubeFile] : cubes) {
    for (const Variant& variant : kVariants) {
      benchmark::RegisterBenchmark(
          ("search/" + std::string(cubeName) + "/" + variant.name).c_str(),
          searchBench, std::string(cubeFile), variant.search, variant.framesAfterPath)
          ->Unit(benchmark::kMillisecond)
          ->UseRealTime();
    }
  }
}

}  // namespace vestrel::bench
