/*
 * Writes face turns as letters with '2' or a prime, and as vestrel's moves: each face's
 * outer-layer move repeated once per quarter in that move's own direction.
 */
#include "solve/notation.h"

#include <array>

#include "solve/face_turns.h"

namespace vestrel::solve {
namespace {

constexpr std::array<char, 6> kFaceLetters = {'U', 'D', 'F', 'B', 'L', 'R'};

}  // namespace

std::string faceTurnText(const FaceTurn& turn) {
  const auto face = static_cast<std::size_t>(turn.face);
  // A face or quarter count outside the table gives "?" rather than reading past kFaceLetters.
  if (face >= kFaceLetters.size() || turn.quarters < 1 || turn.quarters > 3) {
    return "?";
  }
  std::string text(1, kFaceLetters[face]);
  if (turn.quarters == 2) text += '2';
  if (turn.quarters == 3) text += '\'';
  return text;
}

std::string faceTurnsText(const std::vector<FaceTurn>& turns) {
  std::string text;
  for (const FaceTurn& turn : turns) {
    if (!text.empty()) text += ' ';
    text += faceTurnText(turn);
  }
  return text;
}

std::vector<MoveCode> nineMovesOf(const std::vector<FaceTurn>& turns) {
  std::vector<MoveCode> moves;
  for (const FaceTurn& turn : turns) {
    // D (one quarter, on counterclockwise Y2) inserts three Y2; a two-quarter turn inserts two.
    moves.insert(moves.end(), static_cast<std::size_t>(nineMoveCount(turn)),
                 layerQuarterOf(turn.face).move);
  }
  return moves;
}

std::string nineMovesText(const std::vector<MoveCode>& moves) {
  std::string text;
  for (const MoveCode move : moves) {
    if (!text.empty()) text += ' ';
    const auto name = moveName(move);
    text.append(name.begin(), name.end());
  }
  return text;
}

}  // namespace vestrel::solve
