// The nearest real cube, held against the three-dimensional model: in real
// cubes of every colour scheme, each single typing mistake of each kind,
// made at a random place with the model's own geometry, is among the
// changes found, is the change found whenever it is the only one of its
// size, and leads the answer named at its place; a real cube gets no change
// at all.

#include "check/repair.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "check/check_report.h"
#include "check/file_reading.h"
#include "cube/colours.h"
#include "cube/cube_analysis.h"
#include "support/cube_builders.h"
#include "support/cube_model.h"

namespace vestrel::check {
namespace {

using model::Stickers;
using Words = std::vector<ColourCode>;

Words wordsOf(const Stickers& cube) { return Words(cube.begin(), cube.end()); }

// One colour word to a line, so that word i stands on line i + 1.
std::string fileOf(const Words& words) {
  std::string text;
  for (ColourCode c : words) text += std::string(colourText(c)) + '\n';
  return text;
}

// The place of a sticker as the test names it: face, row, column from 1.
std::string placeName(FaceIndex face, int row, int column) {
  return std::string(kFaceNames[face]) + " row " + std::to_string(row + 1) +
         " column " + std::to_string(column + 1);
}

std::string placeName(StickerIndex s) {
  for (FaceIndex face = 0; face < kFaceCount; ++face) {
    for (int row = 0; row < 3; ++row) {
      for (int column = 0; column < 3; ++column) {
        if (model::stickerOf(face, row, column) == s)
          return placeName(face, row, column);
      }
    }
  }
  return "?";
}

std::string withLine(StickerIndex s) {
  return placeName(s) + " (line " + std::to_string(s + 1) + ")";
}

std::string colourOf(int code) {
  return std::string(colourText(static_cast<ColourCode>(code)));
}

// The first finding of the checker's answer for the file.
std::string leadFinding(const std::string& file) {
  FileReading reading;
  readCubeText(file, reading);
  std::ostringstream out;
  writeCheck(out, reading, Colouring::kPlain);
  const std::string answer = out.str();
  const std::string heading =
      "Findings (rows and columns count from 1, as drawn above):\n- ";
  const std::size_t at = answer.find(heading);
  if (at == std::string::npos) return "";
  const std::size_t start = at + heading.size();
  return answer.substr(start, answer.find('\n', start) - start);
}

bool sameChange(const Repair& a, const Repair& b) {
  return a.kind == b.kind && a.first == b.first && a.second == b.second &&
         a.colour == b.colour && a.secondColour == b.secondColour &&
         a.face == b.face && a.otherFace == b.otherFace &&
         a.mirrored == b.mirrored && a.quarterTurns == b.quarterTurns;
}

// A mistake made in a real cube: the colour words then typed, the change
// that undoes it, and how the answer's first finding must begin.
struct Mistake {
  Words words;
  Repair undo;
  std::string lead;
};

// Where a quarter turn clockwise, seen from outside, takes each sticker of
// a face: a turn about the inward normal, by the model's geometry.
StickerIndex turnedClockwise(FaceIndex face, StickerIndex s) {
  const model::Vec axis = -model::outwardNormal(face);
  const model::StickerPlace place = model::placeOf(s);
  const model::Vec turned = model::dot(axis, place.position) * axis +
                            model::cross(axis, place.position);
  return model::stickerAtPlace({turned, place.normal});
}

// Where seeing a face from inside the cube, up still up, takes each sticker
// of it: a reflection across the plane of the normal and the rows.
StickerIndex seenFromInside(FaceIndex face, StickerIndex s) {
  const model::Vec across = model::columnDirection(face);
  const model::StickerPlace place = model::placeOf(s);
  const model::Vec mirrored =
      place.position + (-2 * model::dot(across, place.position)) * across;
  return model::stickerAtPlace({mirrored, place.normal});
}

// The face as typed: its stickers moved by step, the others as they are.
Stickers typedFace(const Stickers& cube, FaceIndex face,
                   const std::function<StickerIndex(StickerIndex)>& step) {
  Stickers typed = cube;
  for (int p = 0; p < kStickersPerFace; ++p) {
    const StickerIndex s = kStickersPerFace * face + p;
    typed[step(s)] = cube[s];
  }
  return typed;
}

// The face as typed turned clockwise by quarter turns.
Stickers turnedFace(Stickers cube, FaceIndex face, int turns) {
  for (int i = 0; i < turns; ++i) {
    cube = typedFace(cube, face,
                     [&](StickerIndex s) { return turnedClockwise(face, s); });
  }
  return cube;
}

std::string faceWithLines(FaceIndex face) {
  return std::string(kFaceNames[face]) + " (lines " +
         std::to_string(kStickersPerFace * face + 1) + " to " +
         std::to_string(kStickersPerFace * face + kStickersPerFace) + ")";
}

int randomIn(std::mt19937& rng, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(rng);
}

// Two numbers below count, different, the smaller first, such that
// keep(first, second) holds.
std::pair<int, int> twoBelow(
    std::mt19937& rng, int count,
    const std::function<bool(int, int)>& keep = [](int, int) { return true; }) {
  int a = 0, b = 0;
  while (a == b || !keep(a, b)) {
    a = randomIn(rng, 0, count - 1);
    b = randomIn(rng, 0, count - 1);
  }
  return {std::min(a, b), std::max(a, b)};
}

ColourCode otherColour(std::mt19937& rng, int colour) {
  int other = colour;
  while (other == colour) other = randomIn(rng, kFirstColour, kLastColour);
  return static_cast<ColourCode>(other);
}

Mistake stickerChanged(const Stickers& cube, std::mt19937& rng) {
  const FaceIndex face = randomIn(rng, 0, 5);
  const int row = randomIn(rng, 0, 2), column = randomIn(rng, 0, 2);
  const StickerIndex s = model::stickerOf(face, row, column);
  Words words = wordsOf(cube);
  words[s] = otherColour(rng, cube[s]);
  Repair undo;
  undo.kind = RepairKind::kStickerChanged;
  undo.first = s;
  undo.colour = static_cast<ColourCode>(cube[s]);
  return {words, undo,
          placeName(face, row, column) + " (line " + std::to_string(s + 1) +
              ") reads " + colourOf(words[s]) + "; with " + colourOf(cube[s]) +
              " there the cube is real."};
}

// Stickers s and t exchanged (s < t); two centres are named by their faces.
Mistake exchanged(const Stickers& cube, StickerIndex s, StickerIndex t) {
  Words words = wordsOf(cube);
  std::swap(words[s], words[t]);
  Repair undo;
  undo.kind = RepairKind::kStickersExchanged;
  undo.first = s;
  undo.second = t;
  const FaceIndex a = s / kStickersPerFace, b = t / kStickersPerFace;
  const bool centres =
      s == model::stickerOf(a, 1, 1) && t == model::stickerOf(b, 1, 1);
  const std::string named =
      centres
          ? "the centres of " + std::string(kFaceNames[a]) + " (line " +
                std::to_string(s + 1) + ") and " + std::string(kFaceNames[b]) +
                " (line " + std::to_string(t + 1) + ") read " +
                colourOf(words[s]) + " and " + colourOf(words[t])
          : withLine(s) + " reads " + colourOf(words[s]) + " and " +
                withLine(t) + " reads " + colourOf(words[t]);
  return {words, undo, named + "; exchanged, the cube is real."};
}

Mistake stickersExchanged(const Stickers& cube, std::mt19937& rng) {
  const auto [s, t] = twoBelow(
      rng, kStickerCount, [&](int a, int b) { return cube[a] != cube[b]; });
  return exchanged(cube, s, t);
}

Mistake centresExchanged(const Stickers& cube, std::mt19937& rng) {
  const auto [a, b] = twoBelow(rng, kFaceCount);
  return exchanged(cube, model::stickerOf(a, 1, 1), model::stickerOf(b, 1, 1));
}

// The first of the places where a word of the colour may be put back in
// words (one short) to give the same cube as at place: every word between
// has that colour.
int firstSamePlace(const Words& words, int place, int colour) {
  while (place > 0 && words[place - 1] == colour) --place;
  return place;
}

Mistake wordMissing(const Stickers& cube, std::mt19937& rng) {
  const int lost = randomIn(rng, 0, kStickerCount - 1);
  Words words = wordsOf(cube);
  words.erase(words.begin() + lost);
  Repair undo;
  undo.kind = RepairKind::kWordMissing;
  undo.first = firstSamePlace(words, lost, cube[lost]);
  undo.colour = static_cast<ColourCode>(cube[lost]);
  return {words, undo,
          "a word is missing where " + placeName(undo.first) + " belongs, " +
              (undo.first == 0 ? std::string("before the first colour word "
                                             "(line 1)")
                               : "just after " + withLine(undo.first - 1)) +
              ": with " + colourOf(cube[lost]) + " there"};
}

// A word lost, and a note after the cube that holds a colour word (such as
// "# Be careful"): the note's word moves up to be read as the last sticker,
// so the file still has 54 colour words.
Mistake wordMissingBeforeANote(const Stickers& cube, std::mt19937& rng) {
  Mistake mistake = wordMissing(cube, rng);
  mistake.words.push_back(
      static_cast<ColourCode>(randomIn(rng, kFirstColour, kLastColour)));
  return mistake;
}

Mistake wordTooMany(const Stickers& cube, std::mt19937& rng) {
  // Not after the last sticker: vestrel would never read it.
  const int extra = randomIn(rng, 0, kStickerCount - 1);
  const ColourCode colour =
      static_cast<ColourCode>(randomIn(rng, kFirstColour, kLastColour));
  Words words = wordsOf(cube);
  words.insert(words.begin() + extra, colour);
  Repair undo;
  undo.kind = RepairKind::kWordTooMany;
  undo.first = firstSamePlace(words, extra, colour);
  undo.colour = colour;
  return {words, undo,
          "line " + std::to_string(undo.first + 1) + ": the " +
              colourOf(colour) + " read as " + placeName(undo.first) +
              " is one word too many;"};
}

Mistake faceTurned(const Stickers& cube, std::mt19937& rng) {
  static constexpr const char* kTurned[] = {"", "a quarter turn clockwise",
                                            "half a turn",
                                            "a quarter turn anticlockwise"};
  const FaceIndex face = randomIn(rng, 0, 5);
  const int turns = randomIn(rng, 1, 3);
  const Stickers typed = turnedFace(cube, face, turns);
  Repair undo;
  undo.kind = RepairKind::kFaceTyped;
  undo.face = face;
  undo.quarterTurns = turns;
  return {wordsOf(typed), undo,
          faceWithLines(face) + " is typed turned " + kTurned[turns] +
              ": turned back, the cube is real."};
}

Mistake faceFromInside(const Stickers& cube, std::mt19937& rng) {
  const FaceIndex face = randomIn(rng, 0, 5);
  const int turns = randomIn(rng, 0, 3);
  const Stickers typed = turnedFace(
      typedFace(cube, face,
                [&](StickerIndex s) { return seenFromInside(face, s); }),
      face, turns);
  Repair undo;
  undo.kind = RepairKind::kFaceTyped;
  undo.face = face;
  undo.mirrored = true;
  undo.quarterTurns = turns;
  return {wordsOf(typed), undo,
          faceWithLines(face) + " is typed as seen from inside the cube"};
}

Mistake facesExchanged(const Stickers& cube, std::mt19937& rng) {
  const auto [a, b] = twoBelow(rng, kFaceCount);
  Words words = wordsOf(cube);
  for (int p = 0; p < kStickersPerFace; ++p) {
    std::swap(words[kStickersPerFace * a + p], words[kStickersPerFace * b + p]);
  }
  Repair undo;
  undo.kind = RepairKind::kFacesExchanged;
  undo.face = a;
  undo.otherFace = b;
  return {words, undo,
          "the words of " + faceWithLines(a) + " and " + faceWithLines(b) +
              " are exchanged"};
}

Mistake twoStickersChanged(const Stickers& cube, std::mt19937& rng) {
  const auto [s, t] = twoBelow(rng, kStickerCount);
  Words words = wordsOf(cube);
  words[s] = otherColour(rng, cube[s]);
  words[t] = otherColour(rng, cube[t]);
  Repair undo;
  undo.kind = RepairKind::kTwoStickersChanged;
  undo.first = s;
  undo.second = t;
  undo.colour = static_cast<ColourCode>(cube[s]);
  undo.secondColour = static_cast<ColourCode>(cube[t]);
  return {words, undo,
          withLine(s) + " reads " + colourOf(words[s]) + " and " + withLine(t) +
              " reads " + colourOf(words[t]) + "; with " + colourOf(cube[s]) +
              " and " + colourOf(cube[t]) + " there the cube is real."};
}

struct MistakeKind {
  const char* name;
  Mistake (*make)(const Stickers&, std::mt19937&);
};

void PrintTo(const MistakeKind& kind, std::ostream* out) { *out << kind.name; }

class CheckRepair : public ::testing::TestWithParam<MistakeKind> {};

INSTANTIATE_TEST_SUITE_P(
    Mistakes, CheckRepair,
    ::testing::Values(MistakeKind{"StickerChanged", stickerChanged},
                      MistakeKind{"StickersExchanged", stickersExchanged},
                      MistakeKind{"CentresExchanged", centresExchanged},
                      MistakeKind{"WordMissing", wordMissing},
                      MistakeKind{"WordMissingBeforeANote",
                                  wordMissingBeforeANote},
                      MistakeKind{"WordTooMany", wordTooMany},
                      MistakeKind{"FaceTurned", faceTurned},
                      MistakeKind{"FaceFromInside", faceFromInside},
                      MistakeKind{"FacesExchanged", facesExchanged},
                      MistakeKind{"TwoStickersChanged", twoStickersChanged}),
    [](const auto& info) { return std::string(info.param.name); });

constexpr int kCubes = 150;

TEST_P(CheckRepair, IsFoundAndNamedAtItsPlace) {
  std::mt19937 rng(21);
  int alone = 0;
  for (int round = 0; round < kCubes; ++round) {
    const Stickers cube = cubes::randomRealCube(rng);
    const Mistake mistake = GetParam().make(cube, rng);
    // A face that looks the same turned, or a word too many after what
    // vestrel reads: no mistake to see. A face typed so that the cube is
    // still real (another real cube): nothing to repair.
    const Words read(
        mistake.words.begin(),
        mistake.words.begin() +
            std::min<std::size_t>(mistake.words.size(), kStickerCount));
    if (read == wordsOf(cube)) continue;
    if (read.size() == kStickerCount && isSolvablePosition(cubeOf(read)))
      continue;
    const std::vector<Repair> found = findRepairs(mistake.words);
    ASSERT_FALSE(found.empty()) << "cube " << round;
    // Two changes are tried only when no single one works.
    if (found[0].size() < mistake.undo.size()) continue;
    // The real cube is among those found. A cube that two changes give
    // (a face that looks the same mirrored and turned, say) is kept once,
    // with the change tried first; the mistake made is then not the one
    // named, which the count below keeps rare.
    const CubeState real = cubes::positionFromStickers(cube);
    const auto undo =
        std::find_if(found.begin(), found.end(),
                     [&](const Repair& r) { return r.cube == real; });
    ASSERT_NE(undo, found.end()) << "cube " << round;
    if (!sameChange(*undo, mistake.undo)) continue;
    if (found.size() > 1) continue;
    ++alone;
    const std::string lead = leadFinding(fileOf(mistake.words));
    EXPECT_EQ(lead.substr(0, mistake.lead.size()), mistake.lead)
        << "cube " << round;
  }
  // Most mistakes are the only change of their size that works, and named
  // as made.
  EXPECT_GT(alone, kCubes / 2);
}

// Two stickers of different pieces exchanged often leave a cube that other
// exchanges make real too: the answer then says how many changes work and
// lists the first, as for any other mistake, rather than only the swap that
// no single piece shows.
TEST(CheckRepair, SeveralChangesOfOneSizeAreCountedAndListed) {
  std::mt19937 rng(24);
  int several = 0;
  for (int round = 0; round < kCubes; ++round) {
    const Stickers cube = cubes::randomRealCube(rng);
    const Mistake mistake = stickersExchanged(cube, rng);
    const std::vector<Repair> found = findRepairs(mistake.words);
    // An edge's own two words exchanged: any edge turned over would do, and
    // the finding of the flipped edge says so for them all.
    const bool edgesTurnedOver =
        std::all_of(found.begin(), found.end(), [](const Repair& r) {
          return r.kind == RepairKind::kStickersExchanged &&
                 std::any_of(model::edges().begin(), model::edges().end(),
                             [&](const model::Piece& edge) {
                               return edge.stickers[0] == r.first &&
                                      edge.stickers[1] == r.second;
                             });
        });
    if (found.size() < 2 || edgesTurnedOver) continue;
    ++several;
    const std::string lead = leadFinding(fileOf(mistake.words));
    EXPECT_EQ(lead,
              std::to_string(found.size()) +
                  " different changes each make the cube real, and the "
                  "colours alone cannot tell which one is the mistake. " +
                  (found.size() > 3 ? "The first 3 follow." : "They follow."))
        << "cube " << round;
  }
  EXPECT_GT(several, 0);  // the exchanges do leave such cubes
}

TEST(CheckRepair, ARealCubeGetsNone) {
  std::mt19937 rng(22);
  for (int round = 0; round < kCubes; ++round) {
    const Stickers cube = cubes::randomRealCube(rng);
    EXPECT_TRUE(findRepairs(wordsOf(cube)).empty()) << "cube " << round;
    Words more = wordsOf(cube);
    more.push_back(otherColour(rng, 0));
    EXPECT_TRUE(findRepairs(more).empty()) << "cube " << round;
    FileReading reading;
    readCubeText(fileOf(more), reading);
    std::ostringstream out;
    EXPECT_EQ(writeCheck(out, reading, Colouring::kPlain),
              tools::kStatusAllGood);
    EXPECT_NE(out.str().find("\nFindings: none.\n"), std::string::npos);
  }
}

// A word lost to a slip that looks like no colour word ("Yel", a word in
// another script, a word too long to be one) is named where it stands.
TEST(CheckRepair, AWordInPlaceOfALostOneIsNamed) {
  struct Case {
    std::string word, shown;
  };
  const Case cases[] = {
      {"Yel", "Yel"},
      {"\xD0\x92\xD0\xB5", "\\xD0\\x92\\xD0\\xB5"},
      {std::string(300, 'Y'), std::string(40, 'Y') + "..."},
  };
  std::mt19937 rng(23);
  for (const Case& c : cases) {
    const Stickers cube = cubes::randomRealCube(rng);
    // Where the words on both sides have other colours, so that the place
    // is the only one.
    int lost = 0;
    do {
      lost = randomIn(rng, 1, kStickerCount - 2);
    } while (cube[lost] == cube[lost + 1] || cube[lost] == cube[lost - 1]);
    std::string file;
    for (StickerIndex s = 0; s < kStickerCount; ++s) {
      file += (s == lost ? c.word : colourOf(cube[s])) + '\n';
    }
    EXPECT_EQ(leadFinding(file),
              "line " + std::to_string(lost + 1) + ": \"" + c.shown +
                  "\" is skipped where " + placeName(lost) + " belongs; with " +
                  colourOf(cube[lost]) +
                  " for it, and every later sticker one place on, the cube "
                  "is real.");
  }
}

}  // namespace
}  // namespace vestrel::check
