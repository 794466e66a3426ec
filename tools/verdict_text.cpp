/*
 * Turns a verdict on a cube file and its count of colour words into one sentence ending in a full
 * stop. Each case has two forms: the brief one for kCube and, otherwise, a longer one that also
 * says how vestrel's run on the file ends. The count is checked before the verdict, so a short
 * file never gets a cube verdict.
 */
#include "tools/verdict_text.h"

namespace vestrel::tools {
namespace {

std::string incompleteText(int colourWords, VerdictDetail detail) {
  const std::string count = std::to_string(colourWords);
  if (detail == VerdictDetail::kCube)
    return "not a whole cube: only " + count + " of 54 colour words.";
  return "not a whole cube: vestrel writes \"Incomplete cube file: " + count +
         " of 54 colour words\" into outcub.txt and does not search.";
}

}  // namespace

std::string verdictText(Verdict verdict, int colourWords,
                        VerdictDetail detail) {
  // With 40 words and kCube, for example, the answer is "not a whole cube: only 40 of 54 colour
  // words."
  if (colourWords < kStickerCount) return incompleteText(colourWords, detail);
  const bool brief = detail == VerdictDetail::kCube;
  switch (verdict) {
    case Verdict::kSolvable:
      return brief ? "a real cube."
                   : "a real cube: the nine moves can solve it.";
    case Verdict::kUnsolvable:
      return brief ? "not a real cube: no turning can solve it."
                   : "not a real cube: no turning can solve it, and vestrel's "
                     "search will end with StackOverflow or No Sucess, "
                     "without a solved position.";
    case Verdict::kSolvedAsIs:
      return brief ? "not a cube of six colours, though every face shows one "
                     "colour."
                   : "not a cube of six colours, but every face already shows "
                     "one colour, so vestrel takes it as solved before any "
                     "move.";
    // kUndecided breaks out to the several-centres sentence below.
    case Verdict::kUndecided: break;
  }
  return brief ? "not a cube of six colours: one colour on several centres."
               : "not a cube of six colours: with one colour on several "
                 "centres, vestrel-check cannot tell whether the nine moves "
                 "bring every face to one colour.";
}

}  // namespace vestrel::tools
