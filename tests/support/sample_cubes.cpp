#include "support/sample_cubes.h"

#include <fstream>
#include <sstream>

#include "support/program_run.h"

namespace vestrel::e2e {

const Stickers& oneX0FromSolved() {
  // Built on first use, so that test tables made before main may use it.
  static const Stickers cube = afterMoves(solvedStickers(), {0, 0, 0});
  return cube;
}

std::string oneX0FromSolvedReport() {
  return solvedReport(oneX0FromSolved(), {0});
}

std::string exampleCubeFile() {
  std::ifstream in(examplesDir() / "cub0.txt", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace vestrel::e2e
