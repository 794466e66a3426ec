/*
 * Turns one cube as read into its Answer: a status, the text for standard output and a line for
 * standard error. A cube short of stickers or without a solvable verdict gets findings and advice.
 * Otherwise the solve function runs, and its turns are checked one by one, then against maxTurns,
 * then by replaying their nine-move form on a copy of the record. Any failed check yields the
 * fault status with empty output, so the text is built only after every check passes.
 */
#include "solve/answer.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "cube/moves.h"
#include "solve/nine_moves.h"
#include "solve/notation.h"
#include "tools/file_start.h"
#include "tools/verdict_text.h"

namespace vestrel::solve {
namespace {

std::string verdictOf(const CubeRead& cube, Verdict verdict) {
  // Checked before the verdict, so an empty file gets this sentence whatever verdict is passed.
  if (cube.emptyFile) return "not a whole cube: the file is empty.";
  return tools::verdictText(verdict, cube.colourWords,
                            tools::VerdictDetail::kCube);
}

Answer noSolution(const std::string& name, const std::string& verdict,
                  const std::string& advice) {
  return {tools::kStatusFindings,
          name + ": " + verdict + "\nNo solution; " + advice + "\n", ""};
}

Answer fault(const std::string& name, std::string_view what) {
  // Standard output stays empty, so no part of a solution reaches it.
  return {tools::kStatusFault, "",
          "vestrel-solve: " + name + ": internal fault: " + std::string(what) +
              "; no solution is shown.\n"};
}

// X1, Y1 and Z1 turn the middle layers, which hold the centres.
bool turnsCentres(MoveCode move) { return move % 3 == 1; }

// A turn passes only with a face no later than Face::kR in its enumeration and one to three
// quarters.
bool isFaceTurn(const FaceTurn& turn) {
  return static_cast<int>(turn.face) <= static_cast<int>(Face::kR) &&
         turn.quarters >= 1 && turn.quarters <= 3;
}

}  // namespace

Answer answerCube(const std::string& name, const CubeRead& cube,
                  const SolveFunction& solve, int maxTurns) {
  // A name that starts with '-' would read as an option without "--".
  const std::string checkHint =
      "vestrel-check " + std::string(name.starts_with('-') ? "-- " : "") +
      name + " says what is wrong" +
      (cube.markedColourWord
           ? ": " + std::string(tools::kByteOrderMarkAdvice) + '.'
           : ".");
  // With fewer colour words than stickers, the missing stickers are 0, so the record is not
  // analysed and the verdict is undecided.
  if (cube.colourWords < kStickerCount) {
    return noSolution(name, verdictOf(cube, Verdict::kUndecided), checkHint);
  }
  const CubeAnalysis analysis = analyseCube(cube.record);
  // A solvable verdict without an arrangement is answered as unsolvable, since solve needs the
  // arrangement.
  if (analysis.verdict != Verdict::kSolvable || !analysis.arrangement) {
    return noSolution(name, verdictOf(cube, analysis.verdict), checkHint);
  }

  const auto turns = solve(*analysis.arrangement, maxTurns);
  if (!turns) {
    // At kMaxFaceTurns or above, the limit cannot explain a failure, so it is a fault. Below it,
    // say maxTurns 5, the answer is findings reading "no solution of at most 5 face turns was
    // found."
    if (maxTurns >= kMaxFaceTurns) {
      return fault(name,
                   "no solution found, though every real cube has one of at "
                   "most 20 face turns");
    }
    return noSolution(
        name,
        "a real cube, but no solution of at most " + std::to_string(maxTurns) +
            (maxTurns == 1 ? " face turn" : " face turns") + " was found.",
        "--max-turns 20 finds one for every real cube.");
  }
  for (const FaceTurn& turn : *turns) {
    if (!isFaceTurn(turn)) {
      return fault(name, "the solver gave a turn that is no face turn");
    }
  }
  if (turns->size() > static_cast<std::size_t>(maxTurns)) {
    return fault(name, "the solution is longer than --max-turns allows");
  }
  const std::vector<MoveCode> moves = fewestNineMoves(*turns);
  CubeState replayed = cube.record;
  for (const MoveCode move : moves) applyMove(replayed, move);
  if (!isSolved(replayed)) {
    return fault(name,
                 "the solution, replayed with vestrel's move code, does not "
                 "solve the cube");
  }

  const std::string count = std::to_string(turns->size());
  const std::string moveCount = std::to_string(moves.size());
  const std::string faceTurns = faceTurnsText(*turns);
  std::string out = name + ": a real cube, ";
  out += turns->empty()       ? "already solved: 0 face turns.\n"
         : turns->size() == 1 ? "solved in 1 face turn.\n"
                              : "solved in " + count + " face turns.\n";
  out += "Face turns (" + count + "):" + (turns->empty() ? "" : " ") +
         faceTurns + '\n';
  out += "Nine moves (" + moveCount +
         "), one per quarter turn, on the next line:\n";
  out += nineMovesText(moves) + '\n';
  const std::string made =
      ", made on the cube as read with vestrel's own move code, leave";
  // made ends in "leave", so a single move adds 's' to read "leaves".
  out += moves.empty() ? "Checked: the cube as read has every face one colour "
                         "already.\n"
         : moves.size() == 1
             ? "Checked: this move" + made + "s every face one colour.\n"
             : "Checked: these " + moveCount + " moves" + made +
                   " every face one colour.\n";
  if (std::any_of(moves.begin(), moves.end(), turnsCentres)) {
    out +=
        "The middle-layer moves turn the centres too: the cube ends solved "
        "however it then stands.\n";
  }
  return {tools::kStatusAllGood, out, ""};
}

}  // namespace vestrel::solve
