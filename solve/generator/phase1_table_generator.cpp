// Computes phase 1's distance table (solve/phase1_tables.h) and writes it to
// the file named by its one argument: for each class of flip and slice and
// each twist, the fewest face turns that bring the position into phase 2's
// group, modulo 3, four entries a byte. It runs once when vestrel is built
// (cmake/phase1_table.cmake); the solver takes the bytes into its library
// and never computes them itself, as that takes seconds.
//
// The table is found by breadth-first search from the group, row by row (a
// row is a class of flip and slice, its entries the twists), and backward
// once fewer entries are unknown than were just found (building::depthTable,
// which also builds the solver's phase 2 tables). An entry whose class's
// representative some symmetry keeps is set together with the entry of the
// twist that symmetry makes of it, so every entry is an exact distance.

#include <chrono>
#include <cstdio>
#include <vector>

#include "solve/face_turns.h"
#include "solve/phase1_tables.h"
#include "solve/table_building.h"

int main(int argc, char** argv) {
  using namespace vestrel::solve;
  using building::at;
  if (argc != 2) {
    std::fprintf(stderr, "usage: phase1_table_generator FILE\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  const Phase1Tables p(faceTurnMaps(), axisSymmetries());
  const std::vector<std::uint8_t> depth = building::depthTable(
      kFlipSliceClasses, kTwists, kFaceTurns,
      [&](int c, int k) {
        return static_cast<int>(p.flipSliceClass[at(
            p.moveFlipSlice(static_cast<int>(p.representative[at(c)]), k))]);
      },
      [&](int o, int k) { return p.twistMove[at(o * kFaceTurns + k)]; },
      [&](int o, int s) { return p.twistConjugate[at(o * kSymmetries + s)]; },
      [&](int c) { return p.keptBy[at(c)]; });

  std::vector<std::uint8_t> packed(kPhase1TableBytes);
  std::vector<long> counts;
  for (std::size_t i = 0; i < depth.size(); ++i) {
    const int d = depth[i];
    if (d == building::kUnknown) {
      std::fprintf(stderr, "phase1_table_generator: entry %zu not reached\n",
                   i);
      return 1;
    }
    if (counts.size() <= at(d)) counts.resize(at(d + 1));
    ++counts[at(d)];
    packed[i / 4] =
        static_cast<std::uint8_t>(packed[i / 4] | (d % 3) << (2 * (i % 4)));
  }
  std::FILE* file = std::fopen(argv[1], "wb");
  if (file == nullptr ||
      std::fwrite(packed.data(), 1, packed.size(), file) != packed.size() ||
      std::fclose(file) != 0) {
    std::fprintf(stderr, "phase1_table_generator: cannot write %s\n", argv[1]);
    return 1;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
          .count();
  std::printf(
      "phase 1 distance table: %zu entries, %zu bytes, %.1f s; by distance:",
      depth.size(), packed.size(), seconds);
  for (std::size_t d = 0; d < counts.size(); ++d) {
    std::printf(" %zu:%ld", d, counts[d]);
  }
  std::printf("\n");
  return 0;
}
