// The forms a cube file may take: separators, notes between the stickers,
// odd bytes inside words, very long words and files that end too early.

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "run_checks.h"
#include "support/expected_report.h"
#include "support/program_run.h"
#include "support/sample_cubes.h"

namespace vestrel::e2e {
namespace {

using Words = std::vector<std::string>;
using FileBuilder = std::function<std::string(const Words& colourWords)>;

// The words joined, separator i % n after word i (none after the last).
std::string joined(const Words& words, const Words& separators) {
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i) {
    // Each word but the first is preceded by separator (i - 1) % n, so the separators cycle. For
    // example, words {a, b, c} with separators {" ", "\n"} give "a b\nc", with nothing before the
    // first word or after the last.
    if (i > 0) text += separators[(i - 1) % separators.size()];
    text += words[i];
  }
  return text;
}

// The words with the notes put between them in turn, one after each word
// but the last.
std::string withNotesBetween(const Words& words, const Words& notes) {
  Words spaced;
  for (std::size_t i = 0; i < words.size(); ++i) {
    spaced.push_back(words[i]);
    // Note i % n follows word i. For example, words {A, B, C} with notes {x} give "A x B x C" once
    // joined with spaces.
    if (i + 1 < words.size()) spaced.push_back(notes[i % notes.size()]);
  }
  return joined(spaced, {" "});
}

// count must not exceed words.size(). The tests use 27 and 53 of the cube's words.
Words firstWords(const Words& words, std::size_t count) {
  return Words(words.begin(),
               words.begin() + static_cast<std::ptrdiff_t>(count));
}

// from must not exceed words.size(). lastWords(w, 27) is the second half that firstWords(w, 27)
// leaves.
Words lastWords(const Words& words, std::size_t from) {
  return Words(words.begin() + static_cast<std::ptrdiff_t>(from), words.end());
}

// build receives the cube's colour words in order and returns the bytes of the file to write.
struct FormatCase {
  const char* name;
  FileBuilder build;
};

// Makes gtest print the case's name instead of the raw bytes of the struct.
void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.name; }

class ReadableCubeFile : public ::testing::TestWithParam<FormatCase> {};

// Every layout must give the same report, with status 0, as the plain file of the same cube.
TEST_P(ReadableCubeFile, GivesTheSameCube) {
  Workspace workspace;
  workspace.writeFile("cub0.txt",
                      GetParam().build(colourTexts(oneX0FromSolved())));
  runAndCheck(workspace, {0, oneX0FromSolvedReport()});
}

// Built when needed, never kept: whatever the test process holds when it
// starts the program counts in the program's peak memory.
std::string fiftyMegabytesOfE() { return std::string(50u << 20, 'e'); }

// The empty prefix leaves the test names as the suite, test and case name alone; the lambda at the
// end supplies the case names.
INSTANTIATE_TEST_SUITE_P(
    , ReadableCubeFile,
    ::testing::Values(
        FormatCase{
            "FaceNamesAndRowsOfThree",
            [](const Words&) { return cubeFileText(oneX0FromSolved()); }},
        FormatCase{"CarriageReturnLineFeed",
                   [](const Words&) {
                     return cubeFileText(oneX0FromSolved(), "\r\n");
                   }},
        FormatCase{
            "CarriageReturnOnly",
            [](const Words&) { return cubeFileText(oneX0FromSolved(), "\r"); }},
        FormatCase{"AllOnOneLine",
                   [](const Words& w) { return joined(w, {" "}) + "\n"; }},
        FormatCase{"OnePerLine",
                   [](const Words& w) { return joined(w, {"\n"}) + "\n"; }},
        FormatCase{"Tabs", [](const Words& w) { return joined(w, {"\t"}); }},
        FormatCase{"VerticalTabsAndFormFeeds",
                   [](const Words& w) {
                     // \v goes before odd-numbered words and \f before even-numbered ones, and
                     // nothing follows the last word.
                     return joined(w, {"\v", "\f"});
                   }},
        FormatCase{"RunsOfMixedWhiteSpace",
                   [](const Words& w) {
                     // White space also comes before the first word and after the last. The five
                     // separators cycle, so the separator after word 5 is " \t" again.
                     return "\n \t\r\n" +
                            joined(w, {" \t", "\r\n\r\n", "\v \f", "\n\t\t ",
                                       "\r"}) +
                            "\r\n\v \t";
                   }},
        FormatCase{"SeventhWordOfEveryLineStartsTheNext",
                   [](const Words& w) {
                     std::string text;
                     for (std::size_t i = 0; i < w.size(); ++i) {
                       // A newline follows words 6, 13, 20 and so on, giving lines of seven that
                       // cut across rows and faces. For example, the first nine stickers fill line
                       // one and begin line two. The file ends with the 54th word and a space.
                       text += w[i] + (i % 7 == 6 ? "\n" : " ");
                     }
                     return text;
                   }},
        FormatCase{"LastColourWordEndsTheFile",
                   [](const Words& w) { return "Front\n" + joined(w, {" "}); }},
        FormatCase{"NotesBetweenStickersOfOneFace",
                   [](const Words& w) {
                     // The 18 notes cycle over the 53 gaps. They sit close to colour words in
                     // case, punctuation, length and quoting, and the run must still give the same
                     // cube, so none of them may count as a sticker.
                     return withNotesBetween(
                         w, {"Front", "Face", ":", "be", "BE", "bE", "Be,",
                             "Bee", "Blue", "B", "e", "RdRd", "\"Gn\"", "Yw.",
                             "(Pk)", "1)", "-", "Black"});
                   }},
        FormatCase{"MoreThan54ColourWords",
                   [](const Words& w) {
                     std::string rest;
                     // This adds 20 lines of six words, so 120 colour words follow the cube's 54.
                     // The report must not change, so words after the 54th are left unused.
                     for (int i = 0; i < 20; ++i) rest += "Rd Pk Yw Gn Bk Be\n";
                     return joined(w, {" "}) + "\n" + rest +
                            "notes after the cube\n";
                   }},
        FormatCase{"ControlAndHighBytesInsideWords",
                   [](const Words& w) {
                     // The explicit lengths keep the NUL bytes: a plain "Be\0" literal would give
                     // a std::string that stops at the NUL. A colour word with any extra byte
                     // stuck to it must not count.
                     return withNotesBetween(
                         w, {std::string("Be\0", 3), std::string("\0Bk", 3),
                             std::string(1, '\0'), "Gn\x1A", "\x1AYw", "Pk\x80",
                             "\xFFRd", "\xC3\xA9", "B\177e", "R\240d"});
                   }},
        FormatCase{"EndOfFileMarkerByteMidFile",
                   [](const Words& w) {
                     // The byte 0x1A stands on a line of its own between the two halves of 27
                     // words. Reading must go on past it to reach the last 27 stickers.
                     return joined(firstWords(w, 27), {" "}) + "\n\x1A\n" +
                            joined(lastWords(w, 27), {" "});
                   }},
        FormatCase{"FiftyMegabyteWordBetweenTwoStickers",
                   [](const Words& w) {
                     // One word of 52428802 bytes ("Be" and 50 << 20 e's) sits between the halves.
                     // It must count as no sticker and must not stop reading.
                     return joined(firstWords(w, 27), {" "}) + " Be" +
                            fiftyMegabytesOfE() + " " +
                            joined(lastWords(w, 27), {" "});
                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// colourWords is the count that the report must name as found.
struct IncompleteCase {
  const char* name;
  FileBuilder build;
  int colourWords;
};

void PrintTo(const IncompleteCase& c, std::ostream* out) { *out << c.name; }

class IncompleteCubeFile : public ::testing::TestWithParam<IncompleteCase> {};

// Every case must end with status 1 and the incomplete-cube report for exactly the count found.
TEST_P(IncompleteCubeFile, IsReportedWithTheCountFound) {
  Workspace workspace;
  workspace.writeFile("cub0.txt",
                      GetParam().build(colourTexts(oneX0FromSolved())));
  runAndCheck(workspace, {1, incompleteReport(GetParam().colourWords)});
}

INSTANTIATE_TEST_SUITE_P(
    , IncompleteCubeFile,
    ::testing::Values(
        IncompleteCase{"OnlyNotes",
                       [](const Words&) {
                         return std::string("Front Face :\nbe BE Blue\n");
                       },
                       0},
        IncompleteCase{
            "OnlyWhiteSpace",
            [](const Words&) { return std::string(" \t\r\n\v\f\n"); }, 0},
        IncompleteCase{"OneColourWord",
                       [](const Words&) { return std::string("Rd"); }, 1},
        IncompleteCase{"FiftyThreeColourWords",
                       [](const Words& w) {
                         // One word short of the 54 a cube needs.
                         return joined(firstWords(w, 53), {" "}) + "\n";
                       },
                       53},
        IncompleteCase{"FiftyThreeAndANearMiss",
                       [](const Words& w) {
                         // The 54th candidate carries a comma and so must not count.
                         return joined(firstWords(w, 53), {" "}) + " Be,";
                       },
                       53},
        IncompleteCase{"FiftyThreeAndHalfAWordAtTheEnd",
                       [](const Words& w) {
                         // The file ends inside a word, and the partial "B" must not count.
                         return joined(firstWords(w, 53), {" "}) + " B";
                       },
                       53},
        IncompleteCase{"ColourWordsInLowerCase",
                       [](const Words& w) {
                         // Lower-casing every byte leaves no word counted, so colour words must
                         // match in their exact case.
                         std::string text = joined(w, {" "});
                         for (char& c : text)
                           c = static_cast<char>(std::tolower(c));
                         return text;
                       },
                       0},
        IncompleteCase{"ColourWordsWithoutSeparators",
                       [](const Words& w) { return joined(w, {""}); }, 0},
        IncompleteCase{
            "ColourWordsSeparatedByNulBytes",
            [](const Words& w) { return joined(w, {std::string(1, '\0')}); },
            0},
        IncompleteCase{"HalfTheCubeThenAFiftyMegabyteWord",
                       [](const Words& w) {
                         // The 27 words count; the long word after them begins with "Rd", holds no
                         // sticker and runs to the end of the file.
                         return joined(firstWords(w, 27), {" "}) + " Rd" +
                                fiftyMegabytesOfE();
                       },
                       27}),
    [](const auto& info) { return std::string(info.param.name); });

// 100 MB of words that are not colour words, then the cube.
std::string longRunOfNotesThenCube() {
  const std::string note = "Front Face : be BE Blue Bee Be, ---------\n";
  std::string text;
  // 104857600 / 42 rounds up to 2496610 notes of 42 bytes, which is 104857620 bytes, 20 past the
  // mark. The reserve covers that overshoot, so the appends never reallocate.
  text.reserve((100u << 20) + 4096);
  while (text.size() < (100u << 20)) text += note;
  return text + cubeFileText(oneX0FromSolved());
}

// The reader holds a small piece of the file at a time, never the file:
// a run on 100 MiB of notes followed by the cube must peak within a few
// MiB of a run on the cube alone. A reader that held the whole file would
// need 100 MiB more.
TEST(CubeFile, HundredMegabytesOfNotesAreReadInLittleMemory) {
  Workspace alone;
  alone.writeFile("cub0.txt", cubeFileText(oneX0FromSolved()));
  // The run on the cube alone is the baseline: start-up and the cube's own work cancel out of the
  // difference.
  const RunResult cubeAlone = runAndCheck(alone, {0, oneX0FromSolvedReport()});
  Workspace workspace;
  workspace.writeFile("cub0.txt", longRunOfNotesThenCube());
  const RunResult result = runAndCheck(workspace, {0, oneX0FromSolvedReport()});
  if (!runsNatively() || builtWithSanitizer())
    return;  // the figure is another process's
  const long extraKiB = result.peakMemoryKiB - cubeAlone.peakMemoryKiB;
  // The figures go into gtest's recorded test properties as well as to standard output.
  RecordProperty("peakMemoryKiB", std::to_string(result.peakMemoryKiB));
  RecordProperty("extraPeakMemoryKiB", std::to_string(extraKiB));
  std::cout << "peak memory of the run: " << result.peakMemoryKiB << " KiB, "
            << extraKiB << " KiB more than on the cube alone\n";
  // The bound of 16384 KiB is far below the 102400 KiB that the notes alone take up.
  EXPECT_LT(extraKiB, 16L * 1024);
}

}  // namespace
}  // namespace vestrel::e2e
