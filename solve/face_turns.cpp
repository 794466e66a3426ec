/*
 * Each face turn's piece map comes from applying its outer-layer moves to a solved cube and
 * reading back the position; a turn that yields none throws.
 */
#include "solve/face_turns.h"

#include <cstddef>
#include <stdexcept>

#include "cube/cube_analysis.h"
#include "cube/moves.h"

namespace vestrel::solve {

std::array<PieceMap, kFaceTurns> faceTurnMaps() {
  std::array<PieceMap, kFaceTurns> maps{};
  for (int index = 0; index < kFaceTurns; ++index) {
    const FaceTurn turn = faceTurnOf(index);
    CubeState cube;
    for (StickerIndex s = 0; s < kStickerCount; ++s) {
      // Each sticker takes its own face plus one as its colour, so the cube starts solved.
      setSticker(cube, s, static_cast<ColourCode>(faceOfSticker(s) + 1));
    }
    // For a counterclockwise layer, R (one quarter) is X2 three times.
    for (int n = 0; n < nineMoveCount(turn); ++n) {
      applyMove(cube, layerQuarterOf(turn.face).move);
    }
    const CubeAnalysis analysis = analyseCube(cube);
    const std::optional<PieceMap> map =
        analysis.arrangement ? positionOf(*analysis.arrangement) : std::nullopt;
    if (!map) throw std::logic_error("a face turn makes no position");
    maps[static_cast<std::size_t>(index)] = *map;
  }
  return maps;
}

}  // namespace vestrel::solve
