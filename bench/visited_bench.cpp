// The visited test answered from the index and by the plain scan, over
// tables holding the positions a real search stores, found and not found.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench_cubes.h"
#include "bench_registry.h"

namespace vestrel::bench {
namespace {

// Enough different positions that the index's answers come from memory,
// as they do in a search, rather than from a few cache lines used again.
constexpr std::size_t kQueries = std::size_t{1} << 16;

struct VisitedCase {
  std::unique_ptr<IndexedTable> table;
  std::vector<CubeState> found;
  std::vector<CubeState> notFound;
};

[[noreturn]] void disagree() {
  std::fprintf(stderr, "vestrel_bench: the index and the scan disagree\n");
  std::exit(1);
}

// Built on first use and kept: filling a table of a million records takes
// a while, and a filter that skips a size should not pay for it.
const VisitedCase& visitedCase(std::int32_t storedCount) {
  static std::map<std::int32_t, VisitedCase> cases;
  auto it = cases.find(storedCount);
  if (it != cases.end()) return it->second;
  VisitedCase built;
  built.table = tableWithRecords(storedCount);
  built.found = positionsFound(*built.table, kQueries);
  built.notFound = positionsNotFound(*built.table, kQueries);
  // The two ways must give the same answers, or the timings mean nothing.
  for (std::size_t i = 0; i < 4; ++i) {
    if (!built.table->visitedByScan(built.found[i]) ||
        built.table->visitedByScan(built.notFound[i])) {
      disagree();
    }
  }
  return cases.emplace(storedCount, std::move(built)).first->second;
}

template <bool kByScan>
void visitedBench(benchmark::State& state, std::int32_t storedCount,
                  bool wanted) {
  const VisitedCase& data = visitedCase(storedCount);
  const std::vector<CubeState>& queries = wanted ? data.found : data.notFound;
  std::size_t next = 0;
  for (auto _ : state) {
    const CubeState& query = queries[next];
    next = (next + 1) % queries.size();
    const bool answer = kByScan ? data.table->visitedByScan(query)
                                : data.table->visitedByIndex(query);
    if (answer != wanted) disagree();
  }
}

}  // namespace

void registerVisitedBenchmarks() {
  for (const std::int32_t storedCount : {10'000, 100'000, 1'000'000}) {
    for (const bool wanted : {true, false}) {
      const std::string name = "visitedTest/" + std::to_string(storedCount) +
                               (wanted ? "/found" : "/notFound");
      benchmark::RegisterBenchmark((name + "/index").c_str(),
                                   visitedBench<false>, storedCount, wanted)
          ->Unit(benchmark::kNanosecond);
      benchmark::RegisterBenchmark((name + "/scan").c_str(), visitedBench<true>,
                                   storedCount, wanted)
          ->Unit(benchmark::kMicrosecond);
    }
  }
}

}  // namespace vestrel::bench
