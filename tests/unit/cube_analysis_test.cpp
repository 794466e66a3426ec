// cube/cube_analysis.h held against the three-dimensional model:
// cubes that the model's moves reach from a solved cube are real whatever
// their colour scheme, and each single fault put into such a cube by hand
// (a corner turned in place, an edge flipped, two pieces swapped, two
// stickers of a corner exchanged) gives exactly its own finding, which more
// moves do not change.

#include "cube/cube_analysis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "cube/pieces.h"
#include "support/cube_builders.h"
#include "support/cube_model.h"
#include "support/piece_faults.h"

namespace vestrel {

// Gives findings readable names in failure messages. The names are indexed by the enumerator's
// value, so their order has to follow CubeFindingKind.
std::ostream& operator<<(std::ostream& out, CubeFindingKind kind) {
  static constexpr const char* kNames[] = {
      "ColourCount", "SharedCentre",  "DoubledColour", "OppositeColours",
      "MirrorImage", "RepeatedPiece", "MissingPiece",  "TwistedCorners",
      "FlippedEdge", "SwappedPieces"};
  return out << kNames[static_cast<int>(kind)];
}

// The same as above, indexed by Verdict's value.
std::ostream& operator<<(std::ostream& out, Verdict verdict) {
  static constexpr const char* kNames[] = {"Solvable", "Unsolvable",
                                           "SolvedAsIs", "Undecided"};
  return out << kNames[static_cast<int>(verdict)];
}

}  // namespace vestrel

namespace vestrel {
namespace {

using faults::flipEdge;
using faults::pick;
using faults::swapPieces;
using faults::turnCorner;
using faults::twoOf;
using model::Stickers;
using Kinds = std::vector<CubeFindingKind>;

CubeAnalysis analysed(const Stickers& stickers) {
  // Converts the stickers to a record before analysing, as the program would.
  return analyseCube(cubes::positionFromStickers(stickers));
}

Kinds kindsOf(const CubeAnalysis& analysis) {
  Kinds kinds;
  for (const CubeFinding& f : analysis.findings) kinds.push_back(f.kind);
  return kinds;
}

bool has(const CubeAnalysis& analysis, CubeFindingKind kind) {
  const Kinds kinds = kindsOf(analysis);
  return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

// Rounds per test, each with a new random cube.
constexpr int kCubes = 200;

TEST(CubeAnalysis, CubesThatMovesReachFromSolvedAreRealAndSolvable) {
  std::mt19937 rng(1);
  for (int round = 0; round < kCubes; ++round) {
    // Every cube reached from solved must give no findings, a solvable verdict, and a yes from the
    // quick test.
    const Stickers cube = cubes::randomRealCube(rng);
    const CubeAnalysis analysis = analysed(cube);
    EXPECT_EQ(kindsOf(analysis), Kinds{}) << "cube " << round;
    EXPECT_EQ(analysis.verdict, Verdict::kSolvable) << "cube " << round;
    EXPECT_TRUE(isSolvablePosition(cubes::positionFromStickers(cube))) << round;
  }
}

// The quick yes-or-no test says what the full analysis says, on real cubes
// with one or two stickers changed or exchanged, on their stickers shuffled
// and on random colourings.
TEST(CubeAnalysis, TheQuickTestAgreesWithTheAnalysis) {
  std::mt19937 rng(9);
  std::uniform_int_distribution<int> sticker(0, kStickerCount - 1);
  std::uniform_int_distribution<int> colour(kFirstColour, kLastColour);
  int solvable = 0;
  for (int round = 0; round < 20 * kCubes; ++round) {
    Stickers cube = cubes::randomRealCube(rng);
    // round % 5 chooses the variant. Case 0 leaves a real cube, so one round in five is solvable
    // for certain.
    switch (round % 5) {
      case 0: break;
      case 1: cube[sticker(rng)] = colour(rng); break;
      // Drawing the same index twice, or two equal colours, leaves the cube unchanged.
      case 2: std::swap(cube[sticker(rng)], cube[sticker(rng)]); break;
      case 3: std::shuffle(cube.begin(), cube.end(), rng); break;
      case 4:
        for (int& c : cube) c = colour(rng);
        break;
    }
    const CubeState record = cubes::positionFromStickers(cube);
    const bool expected = analyseCube(record).verdict == Verdict::kSolvable;
    ASSERT_EQ(isSolvablePosition(record), expected) << "cube " << round;
    solvable += expected ? 1 : 0;
  }
  // Case 0 alone gives exactly 800 solvable rounds, so exceeding 800 needs changed rounds that
  // stayed real, such as a sticker given its own colour.
  EXPECT_GT(solvable, 4 * kCubes);  // real cubes, and stickers unchanged
}

TEST(CubeAnalysis, EveryColourSchemeOfARealCubeIsReal) {
  std::mt19937 rng(2);
  for (int round = 0; round < 3; ++round) {
    const Stickers cube = cubes::randomRealCube(rng);
    // Starting sorted, next_permutation visits all 720 schemes before it returns false.
    cubes::Scheme relabel = {1, 2, 3, 4, 5, 6};
    do {
      const CubeAnalysis analysis = analysed(cubes::relabelled(cube, relabel));
      ASSERT_EQ(kindsOf(analysis), Kinds{}) << "cube " << round;
      ASSERT_EQ(analysis.verdict, Verdict::kSolvable);
    } while (std::next_permutation(relabel.begin(), relabel.end()));
  }
}

struct Fault {
  const char* name;
  std::function<void(Stickers&, std::mt19937&)> make;
  // The exact kinds, in order, that the analysis must report; an empty list means the faults
  // cancel and the cube stays solvable.
  Kinds expected;
  int twist = 0;  // the twist a kTwistedCorners finding must give
};

// Lets gtest print a case by its name rather than by its bytes.
void PrintTo(const Fault& fault, std::ostream* out) { *out << fault.name; }

// Built on first call and kept for every later call.
const std::vector<Fault>& faults() {
  static const std::vector<Fault> list = {
      {"CornerTurnedClockwise",
       [](Stickers& c, std::mt19937& r) {
         // Turning by 1 must give a kTwistedCorners finding with count 1, and turning by 2 (below)
         // count 2.
         turnCorner(c, pick(r, model::corners()), 1);
       },
       {CubeFindingKind::kTwistedCorners},
       1},
      {"CornerTurnedAnticlockwise",
       [](Stickers& c, std::mt19937& r) {
         turnCorner(c, pick(r, model::corners()), 2);
       },
       {CubeFindingKind::kTwistedCorners},
       2},
      {"TwoCornersTurnedTheSameWay",
       [](Stickers& c, std::mt19937& r) {
         // 1 + 1 = 2, the same total twist as one corner turned by 2, so the count is 2.
         const auto [a, b] = twoOf(r, model::corners());
         turnCorner(c, a, 1);
         turnCorner(c, b, 1);
       },
       {CubeFindingKind::kTwistedCorners},
       2},
      {"TwoCornersTurnedOppositeWays",
       [](Stickers& c, std::mt19937& r) {
         // 1 + 2 = 3, which is 0 modulo 3, so the twists cancel.
         const auto [a, b] = twoOf(r, model::corners());
         turnCorner(c, a, 1);
         turnCorner(c, b, 2);
       },
       {}},
      {"EdgeFlipped",
       [](Stickers& c, std::mt19937& r) {
         flipEdge(c, pick(r, model::edges()));
       },
       {CubeFindingKind::kFlippedEdge}},
      {"TwoEdgesFlipped",
       [](Stickers& c, std::mt19937& r) {
         // Two flips cancel modulo 2.
         const auto [a, b] = twoOf(r, model::edges());
         flipEdge(c, a);
         flipEdge(c, b);
       },
       {}},
      {"TwoCornersSwapped",
       [](Stickers& c, std::mt19937& r) {
         const auto [a, b] = twoOf(r, model::corners());
         swapPieces(c, a, b);
       },
       {CubeFindingKind::kSwappedPieces}},
      {"TwoEdgesSwapped",
       [](Stickers& c, std::mt19937& r) {
         const auto [a, b] = twoOf(r, model::edges());
         swapPieces(c, a, b);
       },
       {CubeFindingKind::kSwappedPieces}},
      {"TwoCornersAndTwoEdgesSwapped",
       [](Stickers& c, std::mt19937& r) {
         // Each swap changes the parity of its own kind's order, so the two parities stay equal
         // and the cube stays solvable.
         const auto [a, b] = twoOf(r, model::corners());
         const auto [d, e] = twoOf(r, model::edges());
         swapPieces(c, a, b);
         swapPieces(c, d, e);
       },
       {}},
      {"CornerTurnedAndEdgeFlipped",
       [](Stickers& c, std::mt19937& r) {
         // Both findings are expected, twisted corners first, and the twist count is 1.
         turnCorner(c, pick(r, model::corners()), 1);
         flipEdge(c, pick(r, model::edges()));
       },
       {CubeFindingKind::kTwistedCorners, CubeFindingKind::kFlippedEdge},
       1},
      {"TwoStickersOfACornerExchanged",
       [](Stickers& c, std::mt19937& r) {
         const model::Piece& corner = pick(r, model::corners());
         // keep is the sticker left in place; exchanging the other two gives the corner's mirror
         // image, not a turn of it.
         const int keep = std::uniform_int_distribution<int>(0, 2)(r);
         std::swap(c[corner.stickers[(keep + 1) % 3]],
                   c[corner.stickers[(keep + 2) % 3]]);
       },
       {CubeFindingKind::kMirrorImage}},
  };
  return list;
}

class CubeAnalysisFault : public ::testing::TestWithParam<Fault> {};

INSTANTIATE_TEST_SUITE_P(Faults, CubeAnalysisFault,
                         ::testing::ValuesIn(faults()), [](const auto& info) {
                           // Each fault's name becomes its test's name.
                           return std::string(info.param.name);
                         });

// The fault is made in a real cube and then the cube is turned further: the
// moves keep what makes it unsolvable, middle layers included.
TEST_P(CubeAnalysisFault, GivesExactlyItsFindingBeforeAndAfterMoreMoves) {
  const Fault& fault = GetParam();
  std::mt19937 rng(3);
  for (int round = 0; round < kCubes; ++round) {
    Stickers cube = cubes::randomRealCube(rng);
    fault.make(cube, rng);
    // Between 0 and 30 more moves. Each cube is checked before and after them, so the finding must
    // survive every layer's turns.
    const int more = std::uniform_int_distribution<int>(0, 30)(rng);
    for (const Stickers& shown :
         {cube, model::afterMoves(cube, cubes::randomMoves(rng, more))}) {
      const CubeAnalysis analysis = analysed(shown);
      ASSERT_EQ(kindsOf(analysis), fault.expected) << "cube " << round;
      EXPECT_EQ(isSolvablePosition(cubes::positionFromStickers(shown)),
                fault.expected.empty());
      EXPECT_EQ(analysis.verdict, fault.expected.empty()
                                      ? Verdict::kSolvable
                                      : Verdict::kUnsolvable);
      for (const CubeFinding& f : analysis.findings) {
        if (f.kind == CubeFindingKind::kTwistedCorners) {
          // Only twisted-corner findings carry a count to check.
          EXPECT_EQ(f.count, fault.twist);
        }
      }
    }
  }
}

TEST(CubeAnalysis, AMirrorImageCornerIsNamedWithTheRealCornersColours) {
  std::mt19937 rng(4);
  for (int round = 0; round < kCubes; ++round) {
    Stickers cube = cubes::randomRealCube(rng);
    const model::Piece& corner = pick(rng, model::corners());
    const std::vector<int> real = {cube[corner.stickers[0]],
                                   cube[corner.stickers[1]],
                                   cube[corner.stickers[2]]};
    // Sticker 0 keeps its colour while stickers 1 and 2 exchange theirs.
    std::swap(cube[corner.stickers[1]], cube[corner.stickers[2]]);
    const CubeAnalysis analysis = analysed(cube);
    ASSERT_EQ(kindsOf(analysis), Kinds{CubeFindingKind::kMirrorImage});
    const CubeFinding& f = analysis.findings[0];
    // The finding lists the slot's stickers and the real corner's colours
    // clockwise from the colour now on the finding's first sticker.
    ASSERT_EQ(
        std::set<StickerIndex>(f.stickers.begin(), f.stickers.end()),
        std::set<StickerIndex>(corner.stickers.begin(), corner.stickers.end()));
    // at is where the finding's first sticker sits in the corner. realAt is where the colour now
    // shown there sits in the real corner. For example, real {R, G, B} shows {R, B, G}; a finding
    // starting at sticker 1, which shows B, gives realAt 2 and expects {B, R, G}.
    const auto first = std::find(corner.stickers.begin(), corner.stickers.end(),
                                 f.stickers[0]);
    const std::size_t at =
        static_cast<std::size_t>(first - corner.stickers.begin());
    const int shownFirst = cube[corner.stickers[at]];
    const std::size_t realAt = static_cast<std::size_t>(
        std::find(real.begin(), real.end(), shownFirst) - real.begin());
    const std::vector<ColourCode> expected = {
        static_cast<ColourCode>(real[realAt]),
        static_cast<ColourCode>(real[(realAt + 1) % 3]),
        static_cast<ColourCode>(real[(realAt + 2) % 3])};
    EXPECT_EQ(f.colours, expected);
  }
}

// Columns of one face reversed: how the face looks from inside the cube.
Stickers withFaceFromInside(Stickers cube, FaceIndex face) {
  for (int row = 0; row < 3; ++row) {
    // Columns 0 and 2 are exchanged row by row, and the middle column stays put.
    std::swap(cube[model::stickerOf(face, row, 0)],
              cube[model::stickerOf(face, row, 2)]);
  }
  return cube;
}

TEST(CubeAnalysis, AFaceTypedAsSeenFromInsideIsNeverReal) {
  std::mt19937 rng(5);
  int changed = 0;
  for (int round = 0; round < kCubes; ++round) {
    const Stickers cube = cubes::randomRealCube(rng);
    for (FaceIndex face = 0; face < kFaceCount; ++face) {
      const Stickers typed = withFaceFromInside(cube, face);
      // A face that is the same read from either side is skipped, since it changes nothing.
      if (typed == cube) continue;
      ++changed;
      const CubeAnalysis analysis = analysed(typed);
      EXPECT_NE(analysis.verdict, Verdict::kSolvable)
          << "cube " << round << " face " << face;
      EXPECT_FALSE(analysis.findings.empty());
    }
  }
  // More than 200 of the 1,200 faces tried must actually change.
  EXPECT_GT(changed, kCubes);  // the scrambles do change most faces
}

TEST(CubeAnalysis, APieceCopiedOverAnotherIsRepeatedAndTheOtherMissing) {
  std::mt19937 rng(6);
  for (int round = 0; round < kCubes; ++round) {
    Stickers cube = cubes::randomRealCube(rng);
    const auto& list = round % 2 == 0 ? model::corners() : model::edges();
    const auto [a, b] = twoOf(rng, list);
    const Stickers before = cube;
    // After the swap, restoring a's stickers leaves a's piece in both places and b's piece
    // nowhere.
    swapPieces(cube, a, b);  // b's place now shows a's piece...
    for (StickerIndex s : a.stickers)
      cube[s] = before[s];  // ...and so does a's
    const CubeAnalysis analysis = analysed(cube);
    EXPECT_TRUE(has(analysis, CubeFindingKind::kRepeatedPiece)) << round;
    EXPECT_TRUE(has(analysis, CubeFindingKind::kMissingPiece)) << round;
    EXPECT_EQ(analysis.verdict, Verdict::kUnsolvable);
  }
}

TEST(CubeAnalysis, AStickerRecolouredBreaksItsPieceAndTheCounts) {
  // A sticker of a corner or edge given the colour of another sticker of
  // its piece, or of the face opposite one of them.
  std::mt19937 rng(7);
  for (int round = 0; round < kCubes; ++round) {
    Stickers cube = cubes::randomRealCube(rng);
    const model::Piece& piece = round % 2 == 0 ? pick(rng, model::corners())
                                               : pick(rng, model::edges());
    const StickerIndex changed = piece.stickers[0];
    const StickerIndex other = piece.stickers[1];
    const bool opposite = round % 4 < 2;
    // The colour opposite `other`'s colour: the centre opposite its centre.
    int colour = cube[other];
    if (opposite) {
      for (FaceIndex f = 0; f < kFaceCount; ++f) {
        // Finds the face whose centre shows other's colour and takes the colour of the centre
        // opposite it.
        if (cube[model::stickerOf(f, 1, 1)] == cube[other]) {
          colour = cube[model::stickerOf(oppositeFace(f), 1, 1)];
        }
      }
    }
    // One colour now has ten stickers and another eight, which is why kColourCount is expected as
    // well.
    cube[changed] = colour;
    const CubeAnalysis analysis = analysed(cube);
    EXPECT_TRUE(has(analysis, CubeFindingKind::kColourCount)) << round;
    const CubeFindingKind kind = opposite ? CubeFindingKind::kOppositeColours
                                          : CubeFindingKind::kDoubledColour;
    const auto found =
        std::find_if(analysis.findings.begin(), analysis.findings.end(),
                     [&](const CubeFinding& f) { return f.kind == kind; });
    ASSERT_NE(found, analysis.findings.end()) << round;
    EXPECT_EQ(
        std::set<StickerIndex>(found->stickers.begin(), found->stickers.end()),
        std::set<StickerIndex>(piece.stickers.begin(), piece.stickers.end()));
    EXPECT_EQ(analysis.verdict, Verdict::kUnsolvable);
  }
}

TEST(CubeAnalysis, OneColourOnTwoCentres) {
  std::mt19937 rng(8);
  struct Case {
    const char* name;
    int moves;       // random moves after the faces are coloured
    bool countsFit;  // every colour covers nine stickers per centre
    Verdict verdict;
  };
  const Case cases[] = {
      {"two faces of one colour, solved", 0, true, Verdict::kSolvedAsIs},
      {"two faces of one colour, turned", 40, true, Verdict::kUndecided},
      {"one centre recoloured", 40, false, Verdict::kUnsolvable},
  };
  for (const Case& c : cases) {
    cubes::Scheme scheme = cubes::randomScheme(rng);
    Stickers cube;
    if (c.countsFit) {
      // Face 0's colour now covers two centres with eighteen stickers, so the counts still fit.
      scheme[kFaceCount - 1] = scheme[0];  // Right takes Front's colour
      cube = model::afterMoves(cubes::solvedStickers(scheme),
                               cubes::randomMoves(rng, c.moves));
    } else {
      cube = model::afterMoves(cubes::solvedStickers(scheme),
                               cubes::randomMoves(rng, c.moves));
      // Face 1's centre takes face 0's colour, leaving one colour with ten stickers and another
      // with eight.
      cube[centreOf(1)] = cube[centreOf(0)];
    }
    // Random moves can happen to return to a solved look, which would give kSolvedAsIs; such a
    // round is skipped.
    if (c.verdict == Verdict::kUndecided &&
        isSolved(cubes::positionFromStickers(cube)))
      continue;
    const CubeAnalysis analysis = analysed(cube);
    EXPECT_TRUE(has(analysis, CubeFindingKind::kSharedCentre)) << c.name;
    EXPECT_EQ(analysis.verdict, c.verdict) << c.name;
    // With a colour on two centres the pieces are not judged.
    for (const CubeFinding& f : analysis.findings) {
      EXPECT_TRUE(f.kind == CubeFindingKind::kSharedCentre ||
                  f.kind == CubeFindingKind::kColourCount)
          << c.name << ": " << f.kind;
    }
  }
}

}  // namespace
}  // namespace vestrel
