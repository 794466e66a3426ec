// The solver on uniformly random positions from a fixed seed: table set-up
// time, every solve timed alone and replayed with applyMove, the spread of
// solution lengths and times, and peak memory. Search variants run on the
// same positions, interleaved, and are printed as ratios to the default.
//
//   vestrel_solve_bench [--cubes N] [--seed S] [--max-turns N]
//                       [--variants] [--once]
//
// --once builds the tables and solves one position, for timing a whole
// process from start to exit.

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "cube/cube_analysis.h"
#include "cube/moves.h"
#include "solve/face_turns.h"
#include "solve/piece_map.h"
#include "solve/search.h"
#include "solve/solver.h"
#include "solve/tables.h"
#include "support/cube_builders.h"
#include "support/random_positions.h"

namespace vestrel::solve {
namespace {

double cpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

double wallSeconds() {
  return std::chrono::duration<double>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

struct Variant {
  std::string name;
  SearchOptions options;
};

struct Result {
  std::vector<double> cpu, wall;
  std::map<int, int> lengths;
  long nineMoves = 0, turns = 0;
  long nodes = 0;
  int failures = 0;
};

double quantile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  const auto i =
      static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

double mean(const std::vector<double>& v) {
  double sum = 0;
  for (double x : v) sum += x;
  return sum / static_cast<double>(v.size());
}

// Solves the cube, times the search alone and checks the answer with
// vestrel's moves on the cube's stickers.
void solveOne(const SearchTables& tables, const PieceArrangement& arrangement,
              const CubeState& cube, int maxTurns, const SearchOptions& options,
              Result& result) {
  const std::optional<PieceMap> position = positionOf(arrangement);
  SearchCounts counts;
  const double wall0 = wallSeconds();
  const double cpu0 = cpuSeconds();
  const auto solution =
      findSolution(tables, *position, maxTurns, options, &counts);
  const double cpu1 = cpuSeconds();
  const double wall1 = wallSeconds();
  result.cpu.push_back(cpu1 - cpu0);
  result.wall.push_back(wall1 - wall0);
  result.nodes += counts.nodes;
  if (std::getenv("SOLVE_BENCH_TRACE")) {
    std::fprintf(stderr, "trace %d %d %lld %lld %.3f\n", counts.firstPhase1,
                 counts.firstLength, static_cast<long long>(counts.firstNodes),
                 static_cast<long long>(counts.nodes), 1e3 * (cpu1 - cpu0));
  }
  if (!solution) {
    ++result.failures;
    return;
  }
  CubeState replay = cube;
  for (const FaceTurn& turn : *solution) {
    for (int i = 0; i < nineMoveCount(turn); ++i) {
      applyMove(replay, layerQuarterOf(turn.face).move);
    }
    result.nineMoves += nineMoveCount(turn);
  }
  if (!isSolved(replay)) ++result.failures;
  result.turns += static_cast<long>(solution->size());
  ++result.lengths[static_cast<int>(solution->size())];
}

long peakResidentKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

int run(int argc, char** argv) {
  int cubes = 1000;
  unsigned seed = 20240916;
  int maxTurns = kMaxFaceTurns;
  bool variants = false;
  bool superflip = false;
  int skip = 0;
  bool once = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--cubes" && i + 1 < argc) {
      cubes = std::atoi(argv[++i]);
    } else if (arg == "--seed" && i + 1 < argc) {
      seed = static_cast<unsigned>(std::atol(argv[++i]));
    } else if (arg == "--max-turns" && i + 1 < argc) {
      maxTurns = std::atoi(argv[++i]);
    } else if (arg == "--skip" && i + 1 < argc) {
      skip = std::atoi(argv[++i]);
    } else if (arg == "--superflip") {
      superflip = true;
    } else if (arg == "--variants") {
      variants = true;
    } else if (arg == "--once") {
      once = true;
    } else {
      std::fprintf(stderr, "unknown argument %s\n", arg.c_str());
      return 2;
    }
  }

  std::mt19937 rng(seed);
  if (once) {
    const Solver solver;
    const PieceArrangement a = positions::randomArrangement(rng);
    const auto solution = solver.solve(a, maxTurns);
    std::printf("%d turns\n",
                solution ? static_cast<int>(solution->size()) : -1);
    return solution ? 0 : 1;
  }

  const double setup0 = wallSeconds();
  const double setupCpu0 = cpuSeconds();
  const SearchTables tables;
  const double setupCpu = cpuSeconds() - setupCpu0;
  const double setup = wallSeconds() - setup0;

  std::vector<PieceArrangement> arrangements;
  std::vector<CubeState> records;
  const positions::Scheme scheme = {1, 2, 3, 4, 5, 6};
  for (int i = 0; i < skip; ++i) positions::randomArrangement(rng);
  for (int i = 0; i < cubes; ++i) {
    arrangements.push_back(positions::randomArrangement(rng));
    if (superflip) {
      PieceArrangement& a = arrangements.back();
      for (int k = 0; k < kCornerCount; ++k) {
        a.cornerHome[static_cast<std::size_t>(k)] = k;
        a.cornerTurn[static_cast<std::size_t>(k)] = 0;
      }
      for (int k = 0; k < kEdgeCount; ++k) {
        a.edgeHome[static_cast<std::size_t>(k)] = k;
        a.edgeFlip[static_cast<std::size_t>(k)] = 1;
      }
    }
    records.push_back(
        cubes::recordOf(positions::stickersOf(arrangements.back(), scheme)));
  }

  std::vector<Variant> list = {{"default", SearchOptions{}}};
  if (variants) {
    SearchOptions o;
    o.orientations = 1;
    list.push_back({"one orientation", o});
    o = SearchOptions{};
    o.orientations = 3;
    list.push_back({"three axes, not undone", o});
    o = SearchOptions{};
    o.fewerMovesEffort = 0;
    list.push_back({"first solution kept", o});
    o = SearchOptions{};
    o.shortestEffort = 0;
    list.push_back({"no shortest-first start", o});
  }
  std::vector<Result> results(list.size());
  for (int i = 0; i < cubes; ++i) {
    for (std::size_t v = 0; v < list.size(); ++v) {
      solveOne(tables, arrangements[static_cast<std::size_t>(i)],
               records[static_cast<std::size_t>(i)], maxTurns, list[v].options,
               results[v]);
    }
  }

  std::printf("positions: %d uniformly random, seed %u, at most %d turns\n",
              cubes, seed, maxTurns);
  std::printf("table set-up: %.1f ms wall, %.1f ms CPU\n", 1e3 * setup,
              1e3 * setupCpu);
  for (std::size_t v = 0; v < list.size(); ++v) {
    const Result& r = results[v];
    std::printf("\n[%s]\n", list[v].name.c_str());
    std::printf("  failures: %d\n", r.failures);
    std::printf("  lengths:");
    for (const auto& [length, count] : r.lengths) {
      std::printf(" %d:%d", length, count);
    }
    std::printf("\n  mean length %.2f face turns, %.2f nine moves\n",
                static_cast<double>(r.turns) / cubes,
                static_cast<double>(r.nineMoves) / cubes);
    std::printf("  solve CPU ms: median %.3f, mean %.3f, 99th %.2f, max %.1f\n",
                1e3 * quantile(r.cpu, 0.5), 1e3 * mean(r.cpu),
                1e3 * quantile(r.cpu, 0.99), 1e3 * quantile(r.cpu, 1.0));
    std::printf(
        "  solve wall ms: median %.3f, mean %.3f, 99th %.2f, max %.1f\n",
        1e3 * quantile(r.wall, 0.5), 1e3 * mean(r.wall),
        1e3 * quantile(r.wall, 0.99), 1e3 * quantile(r.wall, 1.0));
    std::printf("  nodes per solve: mean %.0f\n",
                static_cast<double>(r.nodes) / cubes);
    if (v > 0) {
      std::printf("  CPU time / default: median %.2f, mean %.2f, 99th %.2f\n",
                  quantile(r.cpu, 0.5) / quantile(results[0].cpu, 0.5),
                  mean(r.cpu) / mean(results[0].cpu),
                  quantile(r.cpu, 0.99) / quantile(results[0].cpu, 0.99));
    }
  }
  std::printf("\npeak resident memory: %ld KiB\n", peakResidentKiB());
  return 0;
}

}  // namespace
}  // namespace vestrel::solve

int main(int argc, char** argv) { return vestrel::solve::run(argc, argv); }
