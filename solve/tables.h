#pragma once
// The move and pruning tables of the two-phase search.
//
// Phase 1 brings a position into the group that Top and Bottom turns and
// half turns of the other faces make: every corner and edge unturned and
// the middle layer's edges in the middle layer. Phase 2 solves it with those
// turns alone. A move table gives, for a number of a part of the position
// (solve/coordinates.h) and a face turn, the number after the turn; a
// pruning table gives, for a pair of such numbers, the fewest turns that
// bring both parts home together, which no solution can undercut.

#include <array>
#include <cstdint>
#include <vector>

#include "solve/coordinates.h"
#include "solve/face_turns.h"
#include "solve/piece_map.h"

namespace vestrel::solve {

// Phase 2's turns: Top and Bottom by any quarters, the others by halves.
inline constexpr int kPhase2Turns = 10;
inline constexpr std::array<int, kPhase2Turns> kPhase2TurnIndex = {
    0, 1, 2, 3, 4, 5, 7, 10, 13, 16};

struct SearchTables {
  SearchTables();

  std::array<PieceMap, kFaceTurns> turnMaps;
  // [number * kFaceTurns + turn]
  std::vector<std::uint16_t> twistMove;
  std::vector<std::uint16_t> flipMove;
  std::vector<std::uint16_t> groupMove;
  std::vector<std::uint16_t> cornerMove;
  // [number * kPhase2Turns + phase 2 turn]
  std::vector<std::uint16_t> edgeMove;

  // Phase 1: [twist * kSlotSets + middle group's set of slots] and the same
  // with the flip.
  std::vector<std::uint8_t> twistSliceDepth;
  std::vector<std::uint8_t> flipSliceDepth;
  // Phase 2: [corner order * kGroupOrders + middle group's order] and the
  // same with the edge order.
  std::vector<std::uint8_t> cornerMiddleDepth;
  std::vector<std::uint8_t> edgeMiddleDepth;

  // The search also solves the position turned by a third of a turn about
  // the corner of Top, Right and Front, once and twice: turned[r] is that
  // symmetry r times, and turnBack[r][t] the turn that turn t, made in the
  // turned position, is in the position's own frame.
  std::array<PieceMap, 3> turned;
  std::array<std::array<std::uint8_t, kFaceTurns>, 3> turnBack{};
};

}  // namespace vestrel::solve
