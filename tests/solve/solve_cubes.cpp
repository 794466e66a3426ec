/*
 * Builds cubes for the solver tests by turning stickers with the three-dimensional model instead
 * of vestrel's own moves. The results are checked against the program in two ways: parseNineMoves
 * turns an answer's line of move words into codes, and replaySolves plays those codes with
 * applyMove on the cube as read. randomFaceTurns never puts two turns on one face in a row.
 * mirrored reflects every sticker through the plane between Left and Right.
 */
#include "solve_cubes.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <string>

#include "cube/moves.h"
#include "support/cube_builders.h"

namespace vestrel::solve::testing {

FaceIndex modelFace(Face face) {
  // Indexed by the numeric value of Face, so this order must follow the order of Face's
  // enumerators.
  static constexpr std::array<FaceIndex, 6> kFaces = {
      model::kTop,  model::kBottom, model::kFront,
      model::kBack, model::kLeft,   model::kRight};
  return kFaces[static_cast<std::size_t>(face)];
}

Stickers afterFaceTurns(Stickers stickers, const std::vector<FaceTurn>& turns) {
  for (const FaceTurn& turn : turns) {
    stickers =
        model::afterFaceTurn(stickers, modelFace(turn.face), turn.quarters);
  }
  return stickers;
}

std::vector<FaceTurn> randomFaceTurns(std::mt19937& rng, int count) {
  std::uniform_int_distribution<int> face(0, 5), quarters(1, 3);
  std::vector<FaceTurn> turns;
  // A turn on the same face as the one before is thrown away and drawn again, so only count turns
  // are kept; a count of zero or less gives none.
  while (static_cast<int>(turns.size()) < count) {
    const FaceTurn turn{static_cast<Face>(face(rng)), quarters(rng)};
    if (turns.empty() || turns.back().face != turn.face) turns.push_back(turn);
  }
  return turns;
}

std::vector<FaceTurn> inverse(const std::vector<FaceTurn>& turns) {
  std::vector<FaceTurn> undo;
  for (auto it = turns.rbegin(); it != turns.rend(); ++it) {
    // Reversing a turn takes 4 minus its quarters: 1 becomes 3, 3 becomes 1 and 2 stays 2.
    undo.push_back({it->face, 4 - it->quarters});
  }
  return undo;
}

Stickers mirrored(const Stickers& stickers) {
  Stickers result{};
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    model::StickerPlace place = model::placeOf(s);
    // Negating x in both the position and the normal reflects the place through x = 0, and
    // stickerAtPlace gives that place's index.
    place.position.x = -place.position.x;
    place.normal.x = -place.normal.x;
    result[model::stickerAtPlace(place)] = stickers[s];
  }
  return result;
}

Stickers superflip(const Stickers& solved) {
  Stickers flipped = solved;
  for (const model::Piece& edge : model::edges()) {
    // Both stickers are read from solved, so the two writes cannot read each other's result.
    flipped[edge.stickers[0]] = solved[edge.stickers[1]];
    flipped[edge.stickers[1]] = solved[edge.stickers[0]];
  }
  return flipped;
}

Stickers randomRealCube(std::mt19937& rng, bool mirror) {
  const Stickers cube = cubes::randomRealCube(rng);
  return mirror ? mirrored(cube) : cube;
}

std::optional<std::vector<MoveCode>> parseNineMoves(std::string_view line) {
  std::istringstream words{std::string(line)};
  std::vector<MoveCode> moves;
  for (std::string word; words >> word;) {
    if (word.size() != 2 || word[0] < 'X' || word[0] > 'Z' || word[1] < '0' ||
        word[1] > '2') {
      return std::nullopt;
    }
    // The letter gives three times its offset from X, and the digit is added: "Y2" becomes 3·1+2 =
    // 5. A line with no words gives an empty list, not nothing.
    moves.push_back(static_cast<MoveCode>(3 * (word[0] - 'X') + word[1] - '0'));
  }
  return moves;
}

// The record is taken by value, so the caller's cube is left as it was.
bool replaySolves(CubeState record, const std::vector<MoveCode>& moves) {
  for (const MoveCode move : moves) applyMove(record, move);
  return isSolved(record);
}

}  // namespace vestrel::solve::testing
