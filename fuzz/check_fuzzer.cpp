// Fuzz target: any bytes as a cube file for vestrel-check. The checker must
// end (no crash, no hang) with one of its defined answers: the header, the
// net of exactly the stickers vestrel's reader took, the findings as one
// line each or "Findings: none.", and one of the verdicts, with status 0
// exactly for a real cube and nothing found, the coloured answer must be
// the plain one with colour codes around the stickers, and the page's form
// without lines must give the same status and name no line. What vestrel's
// reader tells a listener, and so what the checker notes of the words,
// must be what a plain split of the text gives, and listening must change
// nothing of what the reader reads.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "check/check_report.h"
#include "check/file_reading.h"
#include "cube/colours.h"
#include "cubefile/cube_reader.h"
#include "finding.h"
#include "support/plain_words.h"
#include "word_model.h"

namespace vestrel::fuzz {
namespace {

using check::Colouring;
using check::FileReading;

constexpr std::string_view kHeader =
    "The cube as vestrel reads it, each face as in the file:\n\n";
constexpr std::string_view kFindingsHeader =
    "Findings (rows and columns count from 1, as drawn above):\n";
constexpr std::string_view kNone = "Findings: none.\n";
constexpr std::string_view kNotesHeader =
    "Skipped words that look like colour words (the cube is real without "
    "them, so they are notes):\n";
constexpr std::string_view kSolvable =
    "a real cube: the nine moves can solve it.";
constexpr std::array<std::string_view, 4> kOtherVerdicts = {
    "not a real cube: no turning can solve it, and vestrel's search will end "
    "with "
    "StackOverflow or No Sucess, without a solved position.",
    "not a cube of six colours, but every face already shows one colour, so "
    "vestrel takes "
    "it as solved before any move.",
    "not a cube of six colours: with one colour on several centres, "
    "vestrel-check cannot "
    "tell whether the nine moves bring every face to one colour.",
    kSolvable};

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos;
       start = end + 1) {
    lines.push_back(text.substr(start, end - start));
  }
  require(start == text.size(), "the answer does not end with a line feed");
  return lines;
}

// The net: 12 lines of face names and codes; returns the codes drawn.
std::vector<std::string> netCodes(const std::vector<std::string>& lines,
                                  std::size_t first) {
  static constexpr std::array<std::string_view, 3> kNames = {
      "          Top", "Left      Front     Right     Back",
      "          Bottom"};
  require(lines.size() >= first + 12, "the net is cut short");
  std::vector<std::string> codes;
  for (int band = 0; band < 3; ++band) {
    require(lines[first + 4 * band] == kNames[band],
            "a line of face names is wrong");
    const std::size_t indent = band == 1 ? 0 : 10, faces = band == 1 ? 4 : 1;
    for (int row = 1; row <= 3; ++row) {
      const std::string& line = lines[first + 4 * band + row];
      require(line.size() == indent + faces * 10 - 2,
              "a row of the net has the wrong width");
      for (std::size_t at = indent; at < line.size(); at += 3) {
        codes.push_back(line.substr(at, 2));
        if (at + 2 < line.size()) {
          const bool gap = (at - indent) % 10 == 6;
          require(line.substr(at + 2, gap ? 2 : 1) == (gap ? "  " : " "),
                  "codes in the net are not spaced as faces");
          if (gap) ++at;
        }
      }
    }
  }
  return codes;
}

void checkNet(const std::vector<std::string>& codes,
              const FileReading& reading) {
  require(codes.size() == static_cast<std::size_t>(kStickerCount),
          "the net lacks stickers");
  std::vector<std::string> drawn = codes, read;
  for (StickerIndex s = 0; s < kStickerCount; ++s) {
    read.emplace_back(s < reading.colourWords()
                          ? colourText(stickerAt(reading.record, s))
                          : std::string_view(".."));
  }
  std::sort(drawn.begin(), drawn.end());
  std::sort(read.begin(), read.end());
  require(drawn == read, "the net does not show the stickers the reader took");
}

// Findings or notes: one line each.
void checkFindings(const std::vector<std::string>& lines, std::size_t first,
                   std::size_t end, const FileReading& reading) {
  for (std::size_t i = first; i < end; ++i) {
    const std::string& line = lines[i];
    require(
        line.size() > 3 && line.compare(0, 2, "- ") == 0 && line.back() == '.',
        "a finding is not one line starting with \"- \" and ending with '.'");
    require(std::all_of(line.begin(), line.end(),
                        [](char c) { return c >= 0x20 && c < 0x7F; }),
            "a finding holds bytes other than printable ASCII");
  }
  const std::size_t skipped = reading.words.skippedWords().size();
  require(skipped <= static_cast<std::size_t>(check::kListedSkippedWords),
          "more skipped words listed than the limit");
  require(end - first >= skipped, "fewer findings than skipped words listed");
}

std::string withoutColours(const std::string& text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] == '\x1b') {
      const std::size_t end = text.find('m', i);
      require(end != std::string::npos, "an escape code is not closed");
      i = end + 1;
    } else {
      plain += text[i++];
    }
  }
  return plain;
}

void checkAnswer(const std::string& answer, int status,
                 const FileReading& reading) {
  require(status == tools::kStatusAllGood || status == tools::kStatusFindings,
          "a file that was read ended with a status other than 0 or 1");
  require(answer.compare(0, kHeader.size(), kHeader) == 0,
          "the answer lacks its header");
  const std::vector<std::string> lines = linesOf(answer);
  checkNet(netCodes(lines, 2), reading);
  require(lines.size() >= 18 && lines[14].empty(),
          "no empty line after the net");
  const std::string& verdict = lines.back();
  require(lines[lines.size() - 2].empty(), "no empty line before the verdict");
  const bool none = lines[15] + '\n' == kNone;
  if (none) {
    // A real cube, and perhaps notes on words it does without.
    if (lines.size() > 18) {
      require(lines[16].empty() && lines[17] + '\n' == kNotesHeader &&
                  lines.size() > 20,
              "lines between \"Findings: none.\" and the verdict that are "
              "not notes");
      checkFindings(lines, 18, lines.size() - 2, reading);
    }
  } else {
    require(lines[15] + '\n' == kFindingsHeader,
            "the findings lack their heading");
    require(lines.size() > 18, "a findings heading without findings");
    checkFindings(lines, 16, lines.size() - 2, reading);
  }
  require(verdict.compare(0, 9, "Verdict: ") == 0,
          "the last line is not the verdict");
  const std::string_view text = std::string_view(verdict).substr(9);
  const std::string incomplete =
      "not a whole cube: vestrel writes \"Incomplete cube file: " +
      std::to_string(reading.colourWords()) +
      " of 54 colour words\" into outcub.txt and does not search.";
  if (!reading.complete()) {
    require(text == incomplete && !none,
            "an incomplete cube without its verdict and finding");
  } else {
    require(std::find(kOtherVerdicts.begin(), kOtherVerdicts.end(), text) !=
                kOtherVerdicts.end(),
            "a verdict that is none of the defined ones");
  }
  require((status == tools::kStatusAllGood) == (none && text == kSolvable),
          "status 0 other than for a real cube with nothing found");
}

// Feeds the text to a reader in two pieces, split where the text itself
// says, as a file read in chunks.
void readInTwo(std::string_view text, CubeState& record,
               WordListener* listener) {
  const std::size_t split =
      text.empty() ? 0
                   : static_cast<unsigned char>(text[0]) % (text.size() + 1);
  CubeReader reader(record, listener);
  if (reader.consume(text.data(), split) == split)
    reader.consume(text.data() + split, text.size() - split);
  reader.finish();
}

// A listener asking for every word hears each as the model splits it, and
// the end of the file; the reader fills the record as it does unheard.
void checkListener(std::string_view text,
                   const std::vector<model::ListenedWord>& words) {
  model::WordRecorder recorder;
  CubeState heard{};
  readInTwo(text, heard, &recorder);
  require(recorder.words == words,
          "a listener heard words other than the model's");
  require(recorder.endings == 1 && recorder.lastLine == model::lastLineOf(text),
          "a listener did not hear the file end once, at its last line");
  CubeState unheard{};
  readInTwo(text, unheard, nullptr);
  require(heard == unheard, "listening changed the record");
  require(unheard.bytes == packedRecord(modelWords(text).codes),
          "the record differs from the model");
}

// The checker's notes: the colour words it heard, the one after the 54th
// included, with their lines, the skipped words between them, and the last
// line when it read to the end.
void checkNotes(const FileReading& reading,
                const std::vector<model::ListenedWord>& words,
                std::string_view text) {
  const check::FileWords& notes = reading.words;
  int colourWords = 0;
  std::vector<long long> gaps(check::kHeardColourWords, 0);
  for (const model::ListenedWord& word : words) {
    if (colourWords == check::kHeardColourWords) break;
    if (word.colour == 0) {
      ++gaps[static_cast<std::size_t>(colourWords)];
      continue;
    }
    require(notes.code(colourWords) == word.colour &&
                notes.line(colourWords) == word.line,
            "the checker noted a colour word other than the model's");
    ++colourWords;
  }
  require(notes.heardColourWords() == colourWords,
          "the checker heard another number of colour words");
  for (int i = 0; i < check::kHeardColourWords; ++i) {
    require(notes.gap(i).words == gaps[static_cast<std::size_t>(i)],
            "the checker counted other skipped words between colour words");
  }
  require(
      notes.hasExtraColourWord() || notes.lastLine() == model::lastLineOf(text),
      "the checker noted another last line");
}

}  // namespace
}  // namespace vestrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using namespace vestrel;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<model::ListenedWord> words = model::listenedWords(text);
  fuzz::checkListener(text, words);
  check::FileReading reading;
  fuzz::readInTwo(text, reading.record, &reading.words);
  fuzz::checkNotes(reading, words, text);

  std::ostringstream plain, coloured;
  const int status =
      check::writeCheck(plain, reading, check::Colouring::kPlain);
  fuzz::checkAnswer(plain.str(), status, reading);
  const int colouredStatus =
      check::writeCheck(coloured, reading, check::Colouring::kAnsi);
  fuzz::require(colouredStatus == status, "colours change the status");
  fuzz::require(fuzz::withoutColours(coloured.str()) == plain.str(),
                "the coloured answer is not the plain one with colour codes");
  // The page's form for a cube without lines: the same status, and no
  // line named (a quoted word holds no space, so "line 4" is never one).
  check::CheckForm pageForm;
  pageForm.drawing = false;
  pageForm.lines = false;
  std::ostringstream page;
  fuzz::require(check::writeCheck(page, reading, check::Colouring::kPlain,
                                  pageForm) == status,
                "the page's form changes the status");
  const std::string pageText = page.str();
  for (std::size_t at = pageText.find("line "); at != std::string::npos;
       at = pageText.find("line ", at + 1)) {
    fuzz::require(at + 5 >= pageText.size() || pageText[at + 5] < '0' ||
                      pageText[at + 5] > '9',
                  "the page's form without lines names a line");
  }
  return 0;
}
