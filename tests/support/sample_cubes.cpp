#include "support/sample_cubes.h"

#include "support/case_folders.h"
#include "support/cube_builders.h"

namespace vestrel::e2e {

const Stickers& oneX0FromSolved() {
  // Built on first use, so that test tables made before main may use it.
  static const Stickers cube =
      model::afterMoves(cubes::solvedStickers(), {0, 0, 0});
  return cube;
}

std::string oneX0FromSolvedReport() {
  return solvedReport(oneX0FromSolved(), {0});
}

std::string exampleCubeFile() { return fileBytes(examplesDir() / "cub0.txt"); }

}  // namespace vestrel::e2e
