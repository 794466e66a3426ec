/*
 * Builds the fixed inputs the benchmarks share: cubes read from example files, the records of one
 * full search run, tables filled with a prefix of those records, and probe positions the table's
 * index reports found or not found. fullRunRecords runs the search once and caches its records,
 * and tableWithRecords replays a prefix of them into a fresh IndexedTable. positionsFound and
 * positionsNotFound then draw probes from such a table. Any failure ends the process instead of
 * returning.
 */
#include "bench_cubes.h"

#include <cstdio>
#include <cstdlib>

#include "cube/moves.h"
#include "cubefile/cube_reader.h"
#include "search/depth_first_search.h"
#include "search/search_memory.h"
#include "support/case_folders.h"

namespace vestrel::bench {
namespace {

// Prints the message to stderr and exits with status 1, so no caller ever receives a half-built
// cube or table.
[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "vestrel_bench: %s\n", what.c_str());
  std::exit(1);
}

}  // namespace

CubeState exampleCube(const std::string& relativePath) {
  const std::string path = (e2e::examplesDir() / relativePath).string();
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) fail("cannot open " + path);
  CubeState cube{};
  // The file is closed before the status is checked, so it is closed on both paths; a cube the
  // reader did not complete ends the process.
  const ReadResult result = readCube(file, cube);
  std::fclose(file);
  if (result.status != ReadStatus::kComplete) fail("no whole cube in " + path);
  return cube;
}

const std::vector<CubeState>& fullRunRecords() {
  // The lambda runs only at the first call. The search memory is released when the lambda returns,
  // which is why the records are copied into a vector of their own.
  static const std::vector<CubeState> records = [] {
    auto memory = std::make_unique<SearchMemory>();
    if (!memory->allocate()) fail("out of memory");
    const SearchResult result = runSearch(exampleCube("cub0.txt"), *memory);
    if (result.outcome != SearchOutcome::kTableFull) {
      fail("examples/cub0.txt must fill the table");
    }
    return std::vector<CubeState>(result.records.begin(), result.records.end());
  }();
  return records;
}

std::unique_ptr<IndexedTable> tableWithRecords(std::int32_t storedCount) {
  const std::vector<CubeState>& records = fullRunRecords();
  if (storedCount >= static_cast<std::int32_t>(records.size())) {
    fail("not that many records in a full run");
  }
  // Record 0 goes to the constructor as the start, so the table needs room for storedCount + 1;
  // with storedCount 3 the capacity is 4 and records 1 to 3 follow.
  auto table = std::make_unique<IndexedTable>(
      records[0], static_cast<std::size_t>(storedCount) + 1);
  if (!table->allocated()) fail("out of memory");
  for (std::int32_t i = 1; i <= storedCount; ++i) {
    // Each record must come back as position i, which holds only while every record is new and
    // arrives in run order.
    if (table->storeUnlessVisited(records[i]) != i)
      fail("records out of order");
  }
  return table;
}

std::vector<CubeState> positionsFound(const IndexedTable& table,
                                      std::size_t howMany) {
  // Records spread evenly over the visited range, in an order that jumps
  // about, so that neither answer comes from a cache line just used.
  std::vector<CubeState> found;
  const std::uint64_t range = static_cast<std::uint64_t>(table.storedCount());
  for (std::size_t i = 0; i < howMany; ++i) {
    const std::uint64_t spread = (i * 0x9E3779B97F4A7C15ull) >> 32;
    found.push_back(table.record(static_cast<std::int32_t>(spread % range)));
  }
  return found;
}

std::vector<CubeState> positionsNotFound(const IndexedTable& table,
                                         std::size_t howMany) {
  std::vector<CubeState> missing;
  std::uint64_t pick = 1;
  while (missing.size() < howMany) {
    // A fixed seed of 1 gives the same probes on every run. The first move code is drawn from 0 to
    // 2 and the second from 3 to 8, so the two codes always differ.
    pick = pick * 6364136223846793005ull + 1442695040888963407ull;
    CubeState candidate = table.record(static_cast<std::int32_t>(
        (pick >> 33) % static_cast<std::uint64_t>(table.storedCount())));
    // Two moves of different axes: a position the search met only if it
    // happened to store it, which the index tells.
    applyMove(candidate, static_cast<MoveCode>((pick >> 8) % 3));
    applyMove(candidate, static_cast<MoveCode>(3 + (pick >> 12) % 6));
    if (!table.visitedByIndex(candidate)) missing.push_back(candidate);
  }
  return missing;
}

}  // namespace vestrel::bench
