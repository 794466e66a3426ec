// The answer for one cube, with stand-in solvers: a checked solution is
// shown in both notations; one that fails its replay on vestrel's move code,
// breaks a promise of the solver or is missing is never shown and gives
// status 3; a cube that is not real never reaches the solver.

#include "solve/answer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cube/pieces.h"
#include "solve_cubes.h"
#include "support/cube_builders.h"

namespace vestrel::solve {
namespace {

using testing::afterFaceTurns;
using Turns = std::vector<FaceTurn>;

// Builds a CubeRead from stickers as if only the first colourWords words were read: every sticker
// from colourWords on is set to 0 in the record, so readOf(real, 53) clears the last sticker and
// readOf(real, 0) clears them all.
CubeRead readOf(const model::Stickers& stickers, int colourWords = 54) {
  CubeRead cube{cubes::positionFromStickers(stickers), colourWords};
  for (StickerIndex s = colourWords; s < kStickerCount; ++s) {
    setSticker(cube.record, s, 0);
  }
  return cube;
}

// A solver that ignores the arrangement and the limit and gives back the same captured turns on
// every call, so each test fixes exactly what answerCube must check and print.
SolveFunction answering(std::optional<Turns> turns) {
  return [turns](const PieceArrangement&, int) { return turns; };
}

// Records a test failure if answerCube asks it at all; used where the cube must be turned away
// before any solving.
SolveFunction neverCalled() {
  return [](const PieceArrangement&, int) -> std::optional<Turns> {
    ADD_FAILURE() << "the solver was asked";
    return std::nullopt;
  };
}

const model::Stickers kSolved = cubes::solvedStickers();

// The cube is R then U2 from solved, so U2 R' undoes it; U2 is written Y0 Y0 and R' is X2, giving
// the three nine moves shown.
TEST(Answer, ShowsACheckedSolutionInBothNotations) {
  const CubeRead cube =
      readOf(afterFaceTurns(kSolved, {{Face::kR, 1}, {Face::kU, 2}}));
  const Answer answer = answerCube(
      "cube.txt", cube, answering(Turns{{Face::kU, 2}, {Face::kR, 3}}), 20);
  EXPECT_EQ(answer.status, tools::kStatusAllGood);
  EXPECT_EQ(answer.err, "");
  EXPECT_EQ(answer.out,
            "cube.txt: a real cube, solved in 2 face turns.\n"
            "Face turns (2): U2 R'\n"
            "Nine moves (3), one per quarter turn, on the next line:\n"
            "Y0 Y0 X2\n"
            "Checked: these 3 moves, made on the cube as read with vestrel's "
            "own move code, leave every face one colour.\n");
}

// A solved cube with no turns and a limit of 0 is still all good; the second cube is D from
// solved, undone by D', which is the single move Y2 and takes the singular wording.
TEST(Answer, ShowsNoTurnsForASolvedCubeAndOneTurnAlone) {
  const Answer solved = answerCube("a", readOf(kSolved), answering(Turns{}), 0);
  EXPECT_EQ(solved.status, tools::kStatusAllGood);
  EXPECT_EQ(solved.out,
            "a: a real cube, already solved: 0 face turns.\n"
            "Face turns (0):\n"
            "Nine moves (0), one per quarter turn, on the next line:\n"
            "\n"
            "Checked: the cube as read has every face one colour already.\n");

  const Answer one =
      answerCube("b", readOf(afterFaceTurns(kSolved, {{Face::kD, 1}})),
                 answering(Turns{{Face::kD, 3}}), 20);
  EXPECT_EQ(one.status, tools::kStatusAllGood);
  EXPECT_EQ(one.out,
            "b: a real cube, solved in 1 face turn.\n"
            "Face turns (1): D'\n"
            "Nine moves (1), one per quarter turn, on the next line:\n"
            "Y2\n"
            "Checked: this move, made on the cube as read with vestrel's "
            "own move code, leaves every face one colour.\n");
}

// Every case here is answered with status kStatusFault and nothing on out: F again leaves F2, B'
// does not undo F, quarters of 4 or 0 and face value 6 are no face turns, three turns break a
// limit of 2, and no solution at limit 20 cannot happen for a real cube.
TEST(Answer, NeverShowsASolutionThatFailsItsCheck) {
  const CubeRead cube = readOf(afterFaceTurns(kSolved, {{Face::kF, 1}}));
  struct Case {
    const char* name;
    std::optional<Turns> turns;
    int maxTurns;
    const char* fault;
  };
  const Case cases[] = {
      {"wrong way", Turns{{Face::kF, 1}}, 20,
       "the solution, replayed with vestrel's move code, does not solve the "
       "cube"},
      {"another face", Turns{{Face::kB, 3}}, 20,
       "the solution, replayed with vestrel's move code, does not solve the "
       "cube"},
      {"four quarters", Turns{{Face::kF, 3}, {Face::kU, 4}}, 20,
       "the solver gave a turn that is no face turn"},
      {"no quarter", Turns{{Face::kU, 0}, {Face::kF, 3}}, 20,
       "the solver gave a turn that is no face turn"},
      {"no such face", Turns{{static_cast<Face>(6), 1}, {Face::kF, 3}}, 20,
       "the solver gave a turn that is no face turn"},
      {"too long", Turns{{Face::kU, 2}, {Face::kU, 2}, {Face::kF, 3}}, 2,
       "the solution is longer than --max-turns allows"},
      {"none at 20", std::nullopt, 20,
       "no solution found, though every real cube has one of at most 20 face "
       "turns"},
  };
  // All cases share one cube, one F from solved, so only the solver's turns and the limit differ;
  // the error line wraps each fault text in the same prefix and suffix.
  for (const Case& c : cases) {
    const Answer answer =
        answerCube("cube.txt", cube, answering(c.turns), c.maxTurns);
    EXPECT_EQ(answer.status, tools::kStatusFault) << c.name;
    EXPECT_EQ(answer.out, "") << c.name;
    EXPECT_EQ(answer.err, "vestrel-solve: cube.txt: internal fault: " +
                              std::string(c.fault) +
                              "; no solution is shown.\n")
        << c.name;
  }
}

// Finding nothing under a limit of 5 is a finding, not a fault, because limits below 20 need not
// reach every real cube; the message points to 20.
TEST(Answer, SaysSoWhenNoSolutionIsWithinTheLimit) {
  const CubeRead cube = readOf(afterFaceTurns(kSolved, {{Face::kF, 1}}));
  const Answer answer = answerCube("c", cube, answering(std::nullopt), 5);
  EXPECT_EQ(answer.status, tools::kStatusFindings);
  EXPECT_EQ(answer.err, "");
  EXPECT_EQ(answer.out,
            "c: a real cube, but no solution of at most 5 face turns was "
            "found.\n"
            "No solution; --max-turns 20 finds one for every real cube.\n");
}

// Stickers of the slot, the reference sticker first, clockwise.
template <typename Slot>
std::vector<int> coloursAt(const model::Stickers& cube, const Slot& slot) {
  // Colours come out in the slot's own order, so index i here matches slot[i] in put.
  std::vector<int> colours;
  for (const StickerIndex s : slot) colours.push_back(cube[s]);
  return colours;
}

template <typename Slot>
void put(model::Stickers& cube, const Slot& slot,
         const std::vector<int>& colours) {
  // colours must hold at least slot.size() entries; entry i lands on slot[i].
  for (std::size_t i = 0; i < slot.size(); ++i) cube[slot[i]] = colours[i];
}

TEST(Answer, GivesNoSolutionForACubeThatIsNotReal) {
  // A real cube to spoil, far from solved.
  const model::Stickers real = afterFaceTurns(
      kSolved, {{Face::kR, 1}, {Face::kU, 1}, {Face::kF, 2}, {Face::kL, 3}});
  const auto corner0 = kCornerSlots[0], corner1 = kCornerSlots[1];
  const auto edge0 = kEdgeSlots[0];
  model::Stickers twisted = real, flipped = real, swapped = real,
                  repeated = real, sharedCentre, twoColours = kSolved;
  const std::vector<int> c0 = coloursAt(real, corner0),
                         c1 = coloursAt(real, corner1);
  // Moving each of the corner's three colours one place along keeps the same colours but twists
  // the corner.
  put(twisted, corner0, {c0[1], c0[2], c0[0]});
  // Swapping an edge's two stickers flips it in place.
  put(flipped, edge0, {real[edge0[1]], real[edge0[0]]});
  // Exchanging two corners' colours and touching nothing else gives a swap no turning can make.
  put(swapped, corner0, c1);
  put(swapped, corner1, c0);
  // corner0 takes corner1's colours while corner1 keeps them, so one corner shows up twice.
  put(repeated, corner0, c1);
  // Stickers 9 to 17 take sticker 0's colour, so one colour covers two blocks of nine and another
  // colour is gone.
  for (StickerIndex s = 9; s < 18; ++s) twoColours[s] = kSolved[0];
  // The R turn keeps both same-coloured centres but mixes the faces, so this cube hits the
  // shared-centre verdict rather than the all-faces-one-colour one.
  sharedCentre = afterFaceTurns(twoColours, {{Face::kR, 1}});
  const char* const notReal = "not a real cube: no turning can solve it.";
  struct Case {
    const char* name;
    CubeRead cube;
    std::string verdict;
  };
  const Case cases[] = {
      {"twisted corner", readOf(twisted), notReal},
      {"flipped edge", readOf(flipped), notReal},
      {"two corners swapped", readOf(swapped), notReal},
      {"a corner twice", readOf(repeated), notReal},
      {"53 colour words", readOf(real, 53),
       "not a whole cube: only 53 of 54 colour words."},
      {"no colour words", readOf(real, 0),
       "not a whole cube: only 0 of 54 colour words."},
      {"one colour on two centres", readOf(sharedCentre),
       "not a cube of six colours: one colour on several centres."},
      {"two faces of one colour", readOf(twoColours),
       "not a cube of six colours, though every face shows one colour."},
  };
  // neverCalled makes each case fail if the solver is reached; every verdict is followed by a
  // pointer to vestrel-check on the same name.
  for (const Case& c : cases) {
    const Answer answer = answerCube("bad.txt", c.cube, neverCalled(), 20);
    EXPECT_EQ(answer.status, tools::kStatusFindings) << c.name;
    EXPECT_EQ(answer.err, "") << c.name;
    EXPECT_EQ(answer.out, "bad.txt: " + c.verdict +
                              "\nNo solution; vestrel-check bad.txt says what "
                              "is wrong.\n")
        << c.name;
  }
  // A name that vestrel-check would take for an option is pointed to after
  // "--".
  EXPECT_EQ(answerCube("-x", readOf(twisted), neverCalled(), 20).out,
            "-x: " + std::string(notReal) +
                "\nNo solution; vestrel-check -- -x says what is wrong.\n");
}

}  // namespace
}  // namespace vestrel::solve
