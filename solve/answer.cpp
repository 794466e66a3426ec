#include "solve/answer.h"

#include <cstddef>
#include <string_view>

#include "cube/moves.h"
#include "solve/notation.h"

namespace vestrel::solve {
namespace {

std::string verdictText(const CubeRead& cube, Verdict verdict) {
  if (cube.colourWords < kStickerCount) {
    return "not a whole cube: only " + std::to_string(cube.colourWords) +
           " of 54 colour words.";
  }
  switch (verdict) {
    case Verdict::kSolvable: break;
    case Verdict::kUnsolvable:
      return "not a real cube: no turning can solve it.";
    case Verdict::kSolvedAsIs:
      return "not a cube of six colours, though every face shows one colour.";
    case Verdict::kUndecided:
      return "not a cube of six colours: one colour on several centres.";
  }
  return "a real cube.";
}

Answer noSolution(const std::string& name, const std::string& verdict,
                  const std::string& advice) {
  return {kStatusNoSolution,
          name + ": " + verdict + "\nNo solution; " + advice + "\n", ""};
}

Answer fault(const std::string& name, std::string_view what) {
  return {kStatusFault, "",
          "vestrel-solve: " + name + ": internal fault: " + std::string(what) +
              "; no solution is shown.\n"};
}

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
      name + " says what is wrong.";
  if (cube.colourWords < kStickerCount) {
    return noSolution(name, verdictText(cube, Verdict::kUndecided), checkHint);
  }
  const CubeAnalysis analysis = analyseCube(cube.record);
  if (analysis.verdict != Verdict::kSolvable || !analysis.arrangement) {
    return noSolution(name, verdictText(cube, analysis.verdict), checkHint);
  }

  const auto turns = solve(*analysis.arrangement, maxTurns);
  if (!turns) {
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
  const std::vector<MoveCode> moves = nineMovesOf(*turns);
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
  out += moves.empty() ? "Checked: the cube as read has every face one colour "
                         "already.\n"
         : moves.size() == 1
             ? "Checked: this move" + made + "s every face one colour.\n"
             : "Checked: these " + moveCount + " moves" + made +
                   " every face one colour.\n";
  return {kStatusSolved, out, ""};
}

}  // namespace vestrel::solve
