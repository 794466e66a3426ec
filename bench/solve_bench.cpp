// The solver on uniformly random positions from a fixed seed: the tables'
// set-up time and size, every solve timed alone and replayed with applyMove
// on the cube's stickers, the spread of solution lengths and solve times,
// and peak memory. With --variants M, the search with one speed or quality
// trick switched off runs beside the default on each of the first M
// positions in turn, and each is shown as a ratio to the default on those
// same positions in the same run.
//
//   vestrel_solve_bench [--cubes N] [--seed S] [--max-turns N] [--variants M]
//                       [--scramble K] [--superflip] [--once]
//                       [--file FILE] [--write-cubes DIR]
//                       [--compare-tables]
//
// --write-cubes DIR: write the N positions as cube files DIR/cube-NNNN.txt
// (the six colour words, face by face) and stop, for timing the real
// vestrel-solve on them.
// --compare-tables: build the tables as the solver does and the two phase 2
// tables without symmetry, five times each, and print the median set-up
// times and the sizes side by side.
// --file FILE: the cube of a cube file, read as vestrel reads it, N times.
// --scramble K: positions K random face turns from solved (no face twice in
// a row) instead of uniformly random ones. --superflip: the superflip, every
// edge flipped in place, N times. --once: build the tables and solve one
// position through the Solver, nothing printed but its length, for timing a
// whole process from start to exit. SOLVE_BENCH_TRACE set: one line per
// solve on standard error (first solution's phase 1 length and length,
// nodes until it, nodes in all, turns tried in all, CPU milliseconds).

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cube/colours.h"
#include "cube/cube_analysis.h"
#include "cube/index.h"
#include "cube/moves.h"
#include "cubefile/cube_file.h"
#include "solve/face_turns.h"
#include "solve/nine_moves.h"
#include "solve/piece_map.h"
#include "solve/search_tuning.h"
#include "solve/solver.h"
#include "solve/tables.h"
#include "solve/workers.h"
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
  SearchTuning options;
  int threads = 1;
};

struct Result {
  std::vector<double> cpu, wall;
  std::map<int, int> lengths;
  // Nine moves per solution: the fewest, and one move per quarter turn of
  // each face turn's own layer.
  std::map<int, int> nineMoves, faceByFace;
  long nineMoveSum = 0;
  long faceByFaceSum = 0;
  std::vector<std::vector<FaceTurn>> answers;
  long turns = 0;
  // Nodes counted (SearchTuning), one entry a solve, and turns tried in all.
  std::vector<double> nodes;
  double tried = 0;
  double phase2Nodes = 0;
  double phase2Searches = 0;
  int failures = 0;
};

double quantile(std::vector<double> v, double q) {
  std::sort(v.begin(), v.end());
  const auto i = static_cast<std::size_t>(
      std::lround(q * static_cast<double>(v.size() - 1)));
  return v[std::min(i, v.size() - 1)];
}

double mean(const std::vector<double>& v) {
  double sum = 0;
  for (const double x : v) sum += x;
  return sum / static_cast<double>(v.size());
}

PieceArrangement arrangementOf(const PieceMap& map) {
  PieceArrangement a;
  for (std::size_t k = 0; k < kCornerCount; ++k) {
    a.cornerHome[k] = map.cornerSource[k];
    a.cornerTurn[k] = map.cornerTurn[k];
  }
  for (std::size_t k = 0; k < kEdgeCount; ++k) {
    a.edgeHome[k] = map.edgeSource[k];
    a.edgeFlip[k] = map.edgeFlip[k];
  }
  return a;
}

PieceArrangement scrambled(std::mt19937& rng, int turns) {
  static const std::array<PieceMap, kFaceTurns> maps = faceTurnMaps();
  PieceMap map = identityMap();
  int lastFace = -1;
  for (int k = 0; k < turns; ++k) {
    int turn = 0;
    do {
      turn = static_cast<int>(rng() % kFaceTurns);
    } while (faceOfTurn(turn) == lastFace);
    lastFace = faceOfTurn(turn);
    map = then(map, maps[static_cast<std::size_t>(turn)]);
  }
  return arrangementOf(map);
}

PieceArrangement superflip() {
  PieceMap map = identityMap();
  map.edgeFlip.fill(1);
  return arrangementOf(map);
}

// Solves the position, times the search alone and checks the answer with
// vestrel's moves on the cube's stickers.
void solveOne(const SearchTables& tables, const PieceArrangement& arrangement,
              const CubeState& cube, int maxTurns, const SearchTuning& options,
              Workers& workers, Result& result) {
  const std::optional<PieceMap> position = positionOf(arrangement);
  SearchCounts counts;
  const double wall0 = wallSeconds();
  const double cpu0 = cpuSeconds();
  const auto solution = position
                            ? findSolutionTuned(tables, *position, maxTurns,
                                                options, &workers, &counts)
                            : std::nullopt;
  const double cpu1 = cpuSeconds();
  const double wall1 = wallSeconds();
  result.cpu.push_back(cpu1 - cpu0);
  result.wall.push_back(wall1 - wall0);
  result.nodes.push_back(static_cast<double>(counts.nodes));
  result.tried += static_cast<double>(counts.tried);
  result.phase2Nodes += static_cast<double>(counts.phase2Nodes);
  result.phase2Searches += static_cast<double>(counts.phase2Searches);
  if (std::getenv("SOLVE_BENCH_TRACE") != nullptr) {
    std::fprintf(stderr, "trace %d %d %lld %lld %lld %.3f\n",
                 counts.firstPhase1, counts.firstLength,
                 static_cast<long long>(counts.firstNodes),
                 static_cast<long long>(counts.nodes),
                 static_cast<long long>(counts.tried), 1e3 * (cpu1 - cpu0));
  }
  result.answers.push_back(solution.value_or(std::vector<FaceTurn>{}));
  if (!solution) {
    ++result.failures;
    return;
  }
  CubeState replay = cube;
  const std::vector<MoveCode> moves = fewestNineMoves(*solution);
  for (const MoveCode move : moves) applyMove(replay, move);
  if (!isSolved(replay)) ++result.failures;
  int faceByFace = 0;
  for (const FaceTurn& turn : *solution) faceByFace += nineMoveCount(turn);
  ++result.nineMoves[static_cast<int>(moves.size())];
  ++result.faceByFace[faceByFace];
  result.nineMoveSum += static_cast<long>(moves.size());
  result.faceByFaceSum += faceByFace;
  result.turns += static_cast<long>(solution->size());
  ++result.lengths[static_cast<int>(solution->size())];
}

// A pruning table over pairs (x, o) without symmetry, by the same
// row-wise breadth-first search as the solver's, backward in the last
// levels: the side-by-side figure for the solver's symmetry-reduced tables.
// xMove and oMove are move tables of xWidth and oWidth turns a row; the
// search takes turn k as column xColumn[k] and oColumn[k] of them.
std::vector<std::uint8_t> unreducedTable(
    int rows, int others, const std::vector<std::uint16_t>& xMove, int xWidth,
    const std::vector<std::uint16_t>& oMove, int oWidth,
    const std::vector<int>& xColumn, const std::vector<int>& oColumn) {
  const int size = rows * others;
  const int turns = static_cast<int>(xColumn.size());
  std::vector<std::uint8_t> depth(at(size), 0xFF);
  depth[0] = 0;
  int known = 1;
  int last = 1;
  for (int d = 0; known < size && last > 0; ++d) {
    const bool backward = size - known < last;
    const auto wanted = static_cast<std::uint8_t>(backward ? 0xFF : d);
    const auto next = static_cast<std::uint8_t>(d + 1);
    last = 0;
    for (int x = 0; x < rows; ++x) {
      std::uint8_t* row = &depth[at(x * others)];
      std::array<int, kFaceTurns> target{};
      for (int k = 0; k < turns; ++k) {
        target[at(k)] = xMove[at(x * xWidth + xColumn[at(k)])] * others;
      }
      for (int o = 0; o < others; ++o) {
        if (row[o] != wanted) continue;
        for (int k = 0; k < turns; ++k) {
          std::uint8_t& entry =
              depth[at(target[at(k)] + oMove[at(o * oWidth + oColumn[at(k)])])];
          if (backward) {
            if (entry != d) continue;
            row[o] = next;
            ++last;
            break;
          }
          if (entry == 0xFF) {
            entry = next;
            ++last;
          }
        }
      }
    }
    known += last;
  }
  return depth;
}

// Builds the solver's tables and the five pruning tables unreduced, each a
// few times, and prints the median CPU times and the sizes side by side.
void compareTables() {
  std::vector<int> all, phase2, phase2Columns;
  for (int t = 0; t < kFaceTurns; ++t) all.push_back(t);
  for (int k = 0; k < kPhase2Turns; ++k) {
    phase2.push_back(kPhase2TurnIndex[static_cast<std::size_t>(k)]);
    phase2Columns.push_back(k);
  }
  std::vector<double> reduced, unreduced;
  std::size_t reducedBytes = 0, unreducedBytes = 0;
  for (int round = 0; round < 5; ++round) {
    const double start = cpuSeconds();
    const SearchTables t;
    reduced.push_back(cpuSeconds() - start);
    reducedBytes = t.cornerMiddleDepth.size() + t.edgeMiddleDepth.size();
    const double middle = cpuSeconds();
    const std::vector<std::vector<std::uint8_t>> tables = {
        unreducedTable(kCornerOrders, kGroupOrders, t.cornerMove, kFaceTurns,
                       t.middleMove, kPhase2Turns, phase2, phase2Columns),
        unreducedTable(kEdgeOrders, kGroupOrders, t.edgeMove, kPhase2Turns,
                       t.middleMove, kPhase2Turns, phase2Columns,
                       phase2Columns)};
    unreduced.push_back(cpuSeconds() - middle);
    unreducedBytes = 0;
    for (const auto& table : tables) unreducedBytes += table.size();
  }
  std::printf(
      "every table, pruning tables reduced by symmetry: median %.1f ms CPU, "
      "pruning tables %.0f KiB\n"
      "the two pruning tables alone, unreduced: median %.1f ms CPU, "
      "%.0f KiB\n",
      1e3 * quantile(reduced, 0.5), static_cast<double>(reducedBytes) / 1024,
      1e3 * quantile(unreduced, 0.5),
      static_cast<double>(unreducedBytes) / 1024);
}

long peakResidentKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

template <typename T>
double kib(const std::vector<T>& v) {
  return static_cast<double>(v.size() * sizeof(T)) / 1024.0;
}

void printTableSizes(const SearchTables& t) {
  std::printf("tables, KiB:\n");
  std::printf(
      "  phase 1 move: twist %.0f, flip %.0f, slice %.0f; conjugates: twist "
      "%.0f, flip %.0f, slice %.0f; classes of flip and slice %.0f\n",
      kib(t.phase1.twistMove), kib(t.phase1.flipMove), kib(t.phase1.sliceMove),
      kib(t.phase1.twistConjugate), kib(t.phase1.flipConjugate),
      kib(t.phase1.sliceConjugate) + kib(t.phase1.sliceFlips),
      kib(t.phase1.flipSliceClass) + kib(t.phase1.representative) +
          kib(t.phase1.keptBy));
  std::printf("  move: group %.0f, corners %.0f, edges %.0f, middle %.1f\n",
              kib(t.groupMove), kib(t.cornerMove), kib(t.edgeMove),
              kib(t.middleMove));
  std::printf("  classes: flip and slice %zu, corner order %d, edge order %d\n",
              t.phase1.representative.size(), t.cornerClasses.count(),
              t.edgeClasses.count());
  std::printf(
      "  pruning: phase 1 (in the program) %.0f, corners x Top's slots x "
      "middle (in the program) %.0f, corners x middle %.0f, edges x middle "
      "%.0f\n",
      static_cast<double>(kPhase1TableBytes) / 1024.0,
      static_cast<double>(kCornerTopMiddleBytes) / 1024.0,
      kib(t.cornerMiddleDepth), kib(t.edgeMiddleDepth));
}

int run(int argc, char** argv) {
  int cubes = 1000;
  unsigned seed = 20240916;
  int maxTurns = kMaxFaceTurns;
  bool variants = false;
  int variantCubes = 0;
  bool once = false;
  bool superflipOnly = false;
  int scramble = 0;
  std::string cubeFolder;
  bool fromFile = false;
  CubeState fileCube{};
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--cubes" && hasValue) {
      cubes = std::atoi(argv[++i]);
    } else if (arg == "--seed" && hasValue) {
      seed = static_cast<unsigned>(std::atol(argv[++i]));
    } else if (arg == "--max-turns" && hasValue) {
      maxTurns = std::atoi(argv[++i]);
    } else if (arg == "--scramble" && hasValue) {
      scramble = std::atoi(argv[++i]);
    } else if (arg == "--superflip") {
      superflipOnly = true;
    } else if (arg == "--variants" && hasValue) {
      variants = true;
      variantCubes = std::atoi(argv[++i]);
    } else if (arg == "--once") {
      once = true;
    } else if (arg == "--compare-tables") {
      compareTables();
      return 0;
    } else if (arg == "--file" && hasValue) {
      ReadResult read{};
      if (readNamedCubeFile(argv[++i], fileCube, read) ||
          !analyseCube(fileCube).arrangement) {
        std::fprintf(stderr, "%s: no real cube\n", argv[i]);
        return 2;
      }
      fromFile = true;
    } else if (arg == "--write-cubes" && hasValue) {
      cubeFolder = argv[++i];
    } else {
      std::fprintf(stderr, "unknown argument %s\n", arg.c_str());
      return 2;
    }
  }

  std::mt19937 rng(seed);
  if (once) {
    const Solver solver;
    const auto solution = solver.solve(positions::randomArrangement(rng));
    std::printf("%d turns\n",
                solution ? static_cast<int>(solution->size()) : -1);
    return solution ? 0 : 1;
  }

  if (!cubeFolder.empty()) {
    const cubes::Scheme scheme = {1, 2, 3, 4, 5, 6};
    for (int i = 0; i < cubes; ++i) {
      const model::Stickers stickers = positions::stickersOf(
          scramble > 0 ? scrambled(rng, scramble)
                       : positions::randomArrangement(rng),
          scheme);
      char name[32];
      std::snprintf(name, sizeof name, "/cube-%04d.txt", i);
      std::FILE* file = std::fopen((cubeFolder + name).c_str(), "w");
      if (file == nullptr) return 2;
      for (StickerIndex s = 0; s < kStickerCount; ++s) {
        const std::string_view word = colourText(
            static_cast<ColourCode>(stickers[static_cast<std::size_t>(s)]));
        std::fprintf(file, "%.*s%c", static_cast<int>(word.size()), word.data(),
                     s % 3 == 2 ? '\n' : ' ');
      }
      std::fclose(file);
    }
    return 0;
  }

  const double setupWall0 = wallSeconds();
  const double setupCpu0 = cpuSeconds();
  const SearchTables tables;
  const double setupCpu = cpuSeconds() - setupCpu0;
  const double setupWall = wallSeconds() - setupWall0;

  std::vector<PieceArrangement> arrangements;
  std::vector<CubeState> records;
  const cubes::Scheme scheme = {1, 2, 3, 4, 5, 6};
  for (int i = 0; i < cubes; ++i) {
    if (fromFile) {
      arrangements.push_back(*analyseCube(fileCube).arrangement);
      records.push_back(fileCube);
      continue;
    }
    arrangements.push_back(superflipOnly  ? superflip()
                           : scramble > 0 ? scrambled(rng, scramble)
                                          : positions::randomArrangement(rng));
    records.push_back(cubes::positionFromStickers(
        positions::stickersOf(arrangements.back(), scheme)));
  }

  // The default on one thread, and on two and four beside it on every
  // position: their answers must be the same.
  std::vector<Variant> list = {{"default, 1 thread", SearchTuning{}, 1},
                               {"default, 2 threads", SearchTuning{}, 2},
                               {"default, 4 threads", SearchTuning{}, 4}};
  const std::size_t threaded = list.size();
  if (variants) {
    SearchTuning o;
    o.orientations = 1;
    list.push_back({"one orientation, not undone", o});
    o = SearchTuning{};
    o.orientations = 3;
    list.push_back({"three axes, not undone", o});
    o = SearchTuning{};
    o.cornerTopMiddlePruning = false;
    list.push_back({"corners x middle, not x Top's slots", o});
    if (!kExactPhase1) {
      o = SearchTuning{};
      o.cornerTopPruning = false;
      list.push_back({"no corners x Top's slots table", o});
    }
    o = SearchTuning{};
    o.fetchAhead = false;
    list.push_back({"table entries fetched one by one", o});
    o = SearchTuning{};
    o.quarterTurnEnds = false;
    list.push_back({"phase 2 after any last turn", o});
    o = SearchTuning{};
    o.shortestEffortFar = o.shortestEffort;
    list.push_back({"shortest-first start as long when phase 1 is far", o});
    o = SearchTuning{};
    o.shortestEffort = 0;
    o.shortestEffortFar = 0;
    list.push_back({"no shortest-first start", o});
    o = SearchTuning{};
    o.fewerMovesEffort = 0;
    o.tailEffort = 0;
    list.push_back({"first solution kept", o});
    const std::array<std::pair<std::int64_t, const char*>, 4> efforts = {
        {{200, "200"}, {400, "400"}, {1'000, "1,000"}, {2'000, "2,000"}}};
    for (const auto& [effort, figure] : efforts) {
      o = SearchTuning{};
      o.fewerMovesEffort = effort / 2;
      o.tailPieceEffort = effort / 2;
      o.tailEffort = effort / 2;
      list.push_back(
          {std::string(figure) + " nodes after the first solution", o});
    }
    o = SearchTuning{};
    o.splitOneFrom = kMaxFaceTurns + 1;
    o.splitTwoFrom = kMaxFaceTurns + 1;
    list.push_back({"units not split into pieces", o});
    o = SearchTuning{};
    o.splitTwoFrom = kMaxFaceTurns + 1;
    list.push_back({"units split by first turn only", o});
    o = SearchTuning{};
    o.fewestSpareFirst = false;
    list.push_back({"a length's units in orientation order", o});
    o = SearchTuning{};
    o.spreadUnits = true;
    list.push_back({"a length's pieces spread over its units", o});
    o = SearchTuning{};
    o.cheapTurnsFirst = false;
    list.push_back({"turns in plain order", o});
  }
  // On a position that the variants solve too, each goes first in turn:
  // the first search of a position fetches its table entries from memory,
  // those after it find many in the cache.
  std::vector<Result> results(list.size());
  std::map<int, Workers> workers;
  for (const Variant& v : list) workers.try_emplace(v.threads, v.threads);
  for (int i = 0; i < cubes; ++i) {
    const std::size_t searches = i < variantCubes ? list.size() : threaded;
    for (std::size_t k = 0; k < searches; ++k) {
      const std::size_t v = (k + static_cast<std::size_t>(i)) % searches;
      solveOne(tables, arrangements[static_cast<std::size_t>(i)],
               records[static_cast<std::size_t>(i)], maxTurns, list[v].options,
               workers.at(list[v].threads), results[v]);
    }
  }
  int differing = 0;
  for (std::size_t v = 1; v < threaded; ++v) {
    for (std::size_t i = 0; i < results[v].answers.size(); ++i) {
      if (results[v].answers[i] != results[0].answers[i]) ++differing;
    }
  }

  std::printf(
      "positions: %d %s, seed %u, at most %d turns\n", cubes,
      fromFile        ? "the file's cube"
      : superflipOnly ? "superflips"
      : scramble > 0
          ? ("scrambles of " + std::to_string(scramble) + " turns").c_str()
          : "uniformly random",
      seed, maxTurns);
  std::printf("table set-up: %.1f ms wall, %.1f ms CPU\n", 1e3 * setupWall,
              1e3 * setupCpu);
  printTableSizes(tables);
  for (std::size_t v = 0; v < list.size(); ++v) {
    const Result& r = results[v];
    std::printf("\n[%s]\n", list[v].name.c_str());
    std::printf("  failures: %d\n", r.failures);
    std::printf("  lengths:");
    for (const auto& [length, count] : r.lengths) {
      std::printf(" %d:%d", length, count);
    }
    const auto solved = static_cast<double>(r.cpu.size());
    std::printf("\n  mean length %.2f face turns\n",
                static_cast<double>(r.turns) / solved);
    std::printf("  fewest nine moves: mean %.2f;",
                static_cast<double>(r.nineMoveSum) / solved);
    for (const auto& [moves, count] : r.nineMoves) {
      std::printf(" %d:%d", moves, count);
    }
    std::printf("\n  a layer move per quarter turn: mean %.2f;",
                static_cast<double>(r.faceByFaceSum) / solved);
    for (const auto& [moves, count] : r.faceByFace) {
      std::printf(" %d:%d", moves, count);
    }
    std::printf("\n");
    std::printf("  solve CPU ms: median %.3f, mean %.3f, 99th %.2f, max %.1f\n",
                1e3 * quantile(r.cpu, 0.5), 1e3 * mean(r.cpu),
                1e3 * quantile(r.cpu, 0.99), 1e3 * quantile(r.cpu, 1.0));
    std::printf(
        "  solve wall ms: median %.3f, mean %.3f, 99th %.2f, max %.1f\n",
        1e3 * quantile(r.wall, 0.5), 1e3 * mean(r.wall),
        1e3 * quantile(r.wall, 0.99), 1e3 * quantile(r.wall, 1.0));
    std::printf(
        "  positions: %.0f; turns tried per solve: mean %.0f, of them phase "
        "2's %.0f in %.1f searches\n",
        solved, r.tried / solved, r.phase2Nodes / solved,
        r.phase2Searches / solved);
    std::printf(
        "  nodes counted per solve: mean %.0f, median %.0f, 90th %.0f, 99th "
        "%.0f, max %.0f\n",
        mean(r.nodes), quantile(r.nodes, 0.5), quantile(r.nodes, 0.9),
        quantile(r.nodes, 0.99), quantile(r.nodes, 1.0));
    if (v > 0) {
      // Threads are timed by the wall clock: the CPU time of the calling
      // thread leaves out the helpers'.
      const bool wall = v < threaded;
      Result d = results[0];
      d.cpu.resize(r.cpu.size());
      d.wall.resize(r.wall.size());
      const auto& mine = wall ? r.wall : r.cpu;
      const auto& base = wall ? d.wall : d.cpu;
      std::printf(
          "  %s time / 1 thread: median %.2f, mean %.2f, 99th %.2f, "
          "max %.2f\n",
          wall ? "wall" : "CPU", quantile(mine, 0.5) / quantile(base, 0.5),
          mean(mine) / mean(base), quantile(mine, 0.99) / quantile(base, 0.99),
          quantile(mine, 1.0) / quantile(base, 1.0));
    }
  }
  std::printf("\nanswers of 2 and 4 threads unlike 1 thread's: %d\n",
              differing);
  std::printf("peak resident memory: %ld KiB\n", peakResidentKiB());
  return 0;
}

}  // namespace
}  // namespace vestrel::solve

int main(int argc, char** argv) { return vestrel::solve::run(argc, argv); }
