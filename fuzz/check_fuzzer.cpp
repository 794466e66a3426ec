// Fuzz target: any bytes as a cube file for vestrel-check. The checker must
// end (no crash, no hang) with one of its defined answers: the header, the
// net of exactly the stickers vestrel's reader took, the findings as one
// line each or "Findings: none.", and one of the verdicts, with status 0
// exactly for a real cube and nothing found. Its word scan must agree with
// vestrel's reader, and the coloured answer must be the plain one with
// colour codes around the stickers.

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
#include "finding.h"

namespace vestrel::fuzz {
namespace {

using check::Colouring;
using check::FileReading;

constexpr std::string_view kHeader =
    "The cube as vestrel reads it, each face as in the file:\n\n";
constexpr std::string_view kFindingsHeader =
    "Findings (rows and columns count from 1, as drawn above):\n";
constexpr std::string_view kNone = "Findings: none.\n";
constexpr std::string_view kSolvable =
    "a real cube: the nine moves can solve it.";
constexpr std::array<std::string_view, 5> kOtherVerdicts = {
    "as read, a real cube that the nine moves can solve; but see the findings: "
    "it may not "
    "be the cube you meant.",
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
                          ? colourText(stickerAt(reading.record(), s))
                          : std::string_view(".."));
  }
  std::sort(drawn.begin(), drawn.end());
  std::sort(read.begin(), read.end());
  require(drawn == read, "the net does not show the stickers the reader took");
}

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
  const std::size_t skipped = reading.words().skippedWords().size();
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
  require(status == check::kStatusSolvable || status == check::kStatusFindings,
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
    require(lines.size() == 18,
            "lines between \"Findings: none.\" and the verdict");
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
  require((status == check::kStatusSolvable) == (none && text == kSolvable),
          "status 0 other than for a real cube with nothing found");
}

// The scanner's colour words are those the reader put in the record.
void checkScanAgainstReader(const FileReading& reading) {
  require(reading.words().colourWords() == reading.colourWords(),
          "the scanner and the reader count different colour words");
  for (StickerIndex s = 0; s < reading.colourWords(); ++s) {
    require(reading.words().code(s) == stickerAt(reading.record(), s),
            "the scanner and the reader differ on a sticker");
  }
}

}  // namespace
}  // namespace vestrel::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  using namespace vestrel;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  check::FileReading reading;
  // In two pieces, split where the text itself says, as a file read in chunks.
  const std::size_t split = size == 0 ? 0 : data[0] % (size + 1);
  if (reading.consume(text.data(), split))
    reading.consume(text.data() + split, size - split);
  reading.finish();
  fuzz::checkScanAgainstReader(reading);

  std::ostringstream plain, coloured;
  const int status =
      check::writeCheck(plain, reading, check::Colouring::kPlain);
  fuzz::checkAnswer(plain.str(), status, reading);
  const int colouredStatus =
      check::writeCheck(coloured, reading, check::Colouring::kAnsi);
  fuzz::require(colouredStatus == status, "colours change the status");
  fuzz::require(fuzz::withoutColours(coloured.str()) == plain.str(),
                "the coloured answer is not the plain one with colour codes");
  return 0;
}
