#pragma once
// The eighteen face turns, numbered 3 * face + quarters - 1, as vestrel's
// nine moves make them.
//
// A face turn is made of quarter turns of one of vestrel's outer layers:
// X0 turns Left, Y0 Top and Z2 Front a quarter clockwise as seen looking at
// the face, and X2, Y2 and Z0 turn Right, Bottom and Back a quarter
// counterclockwise. The turns' piece maps are read from what applyMove
// makes of a solved cube, so the solver's turns are vestrel's by
// construction.

#include <array>

#include "cube/move_code.h"
#include "solve/piece_map.h"
#include "solve/solver.h"

namespace vestrel::solve {

inline constexpr int kFaceTurns = 18;

constexpr int turnIndex(FaceTurn turn) {
  return 3 * static_cast<int>(turn.face) + turn.quarters - 1;
}

constexpr FaceTurn faceTurnOf(int index) {
  return {static_cast<Face>(index / 3), index % 3 + 1};
}

constexpr int faceOfTurn(int index) { return index / 3; }

// The turn that undoes a turn: the same face, the quarters the other way.
constexpr int undoingTurn(int index) { return index / 3 * 3 + 2 - index % 3; }

// The outer layer move that turns the face, and whether that move turns it
// counterclockwise as seen looking at the face.
struct LayerQuarter {
  MoveCode move;
  bool counter;
};

constexpr LayerQuarter layerQuarterOf(Face face) {
  switch (face) {
    case Face::kU: return {Y0, false};
    case Face::kD: return {Y2, true};
    case Face::kF: return {Z2, false};
    case Face::kB: return {Z0, true};
    case Face::kL: return {X0, false};
    case Face::kR: return {X2, true};
  }
  return {Y0, false};
}

// How many of vestrel's nine moves the face turn takes: one per quarter
// turn in the layer move's own direction.
constexpr int nineMoveCount(FaceTurn turn) {
  return layerQuarterOf(turn.face).counter ? 4 - turn.quarters : turn.quarters;
}

// The piece maps of the eighteen face turns.
std::array<PieceMap, kFaceTurns> faceTurnMaps();

}  // namespace vestrel::solve
