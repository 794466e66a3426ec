// Computes phase 1's distance table (solve/phase1_tables.h) and writes it to
// the file named by its first argument: for each class of flip and slice and
// each twist, the fewest face turns that bring the position into phase 2's
// group, modulo 3, four entries a byte. Then phase 2's table of the corners,
// Top's slots and the middle layer (solve/phase2_tables.h) to the file named
// by its second: the fewest phase 2 turns, two entries a byte. It runs once
// when vestrel is built (cmake/make_solve_tables.cmake); the solver takes the
// bytes into its library and never computes them itself, as that takes
// seconds for the first and a quarter of a second for the second, too much
// for every start.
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
#include "solve/phase2_tables.h"
#include "solve/table_building.h"

namespace {

bool write(const char* name, const std::vector<std::uint8_t>& bytes) {
  std::FILE* file = std::fopen(name, "wb");
  if (file == nullptr ||
      std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
      std::fclose(file) != 0) {
    std::fprintf(stderr, "solve_table_generator: cannot write %s\n", name);
    return false;
  }
  return true;
}

// Packs distances, entries a byte, and prints how many are at each one;
// false when an entry was not reached.
bool pack(const char* what, const std::vector<std::uint8_t>& depth, int perByte,
          int most, std::vector<std::uint8_t>& packed, double seconds) {
  using vestrel::at;
  std::vector<long> counts;
  const int bits = 8 / perByte;
  for (std::size_t i = 0; i < depth.size(); ++i) {
    const int d = depth[i];
    if (d == vestrel::solve::building::kUnknown) {
      std::fprintf(stderr, "solve_table_generator: %s entry %zu not reached\n",
                   what, i);
      return false;
    }
    if (counts.size() <= at(d)) counts.resize(at(d + 1));
    ++counts[at(d)];
    const int kept = most == 3 ? d % 3 : (d < most ? d : most);
    const std::size_t byte = i / at(perByte);
    packed[byte] = static_cast<std::uint8_t>(
        packed[byte] | kept << (bits * static_cast<int>(i % at(perByte))));
  }
  std::printf("%s: %zu entries, %zu bytes, %.1f s; by distance:", what,
              depth.size(), packed.size(), seconds);
  for (std::size_t d = 0; d < counts.size(); ++d) {
    std::printf(" %zu:%ld", d, counts[d]);
  }
  std::printf("\n");
  return true;
}

double since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
      .count();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vestrel::solve;
  using vestrel::at;
  if (argc != 3) {
    std::fprintf(stderr,
                 "usage: solve_table_generator PHASE1_FILE PHASE2_FILE\n");
    return 2;
  }
  auto start = std::chrono::steady_clock::now();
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
  if (!pack("phase 1 distance table", depth, 4, 3, packed, since(start)) ||
      !write(argv[1], packed)) {
    return 1;
  }

  start = std::chrono::steady_clock::now();
  const Phase2Tables p2(faceTurnMaps(), axisSymmetries());
  const std::vector<std::uint8_t> depth2 = cornerTopMiddleDepth(p2);
  std::vector<std::uint8_t> packed2(kCornerTopMiddleBytes);
  // The time is taken once the table is made: an argument beside the call
  // that makes it could be worked out first.
  if (!pack("phase 2 corners, Top's slots and middle table", depth2, 2,
            kCornerTopMiddleMost, packed2, since(start)) ||
      !write(argv[2], packed2)) {
    return 1;
  }
  return 0;
}
