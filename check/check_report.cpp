#include "check/check_report.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "cube/cube_analysis.h"
#include "cube/colours.h"
#include "cube/pieces.h"

namespace vestrel::check {
namespace {

// How much of a skipped word is shown.
constexpr std::size_t kShownWordBytes = 40;

// The word in double quotes, bytes outside printable ASCII as \xNN.
std::string quoted(std::string_view word) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text = "\"";
  for (std::size_t i = 0; i < std::min(word.size(), kShownWordBytes); ++i) {
    const auto c = static_cast<unsigned char>(word[i]);
    if (c == '"' || c == '\\') {
      text += '\\';
      text += static_cast<char>(c);
    } else if (c < 0x21 || c > 0x7E) {
      text += "\\x";
      text += kHex[c >> 4];
      text += kHex[c & 0xF];
    } else {
      text += static_cast<char>(c);
    }
  }
  if (word.size() > kShownWordBytes) text += "...";
  return text + '"';
}

// "A", "A and B", "A, B and C".
std::string listed(const std::vector<std::string>& items,
                   std::string_view last = " and ") {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0)
      text += i + 1 == items.size() ? std::string(last) : std::string(", ");
    text += items[i];
  }
  return text;
}

std::string colourList(const std::vector<ColourCode>& colours) {
  std::string text;
  for (std::size_t i = 0; i < colours.size(); ++i) {
    if (i > 0) text += ", ";
    text += colourText(colours[i]);
  }
  return text;
}

std::string_view textOfName(std::string_view name) {
  for (int i = 0; i < kColourCount; ++i) {
    if (kColourNames[i] == name) return kColourTexts[i];
  }
  return name;
}

std::string plural(long long count, std::string_view one,
                   std::string_view many) {
  return std::to_string(count) + ' ' + std::string(count == 1 ? one : many);
}

// Why a skipped word is taken for a slip.
std::string whySkipped(const NearMiss& miss) {
  std::vector<std::string> targets(miss.targets.begin(), miss.targets.end());
  switch (miss.kind) {
    case NearMissKind::kOtherCase:
      return "colour words are case-sensitive, write " + targets[0];
    case NearMissKind::kColourName:
      return "only the two-letter colour words count, write " +
             std::string(textOfName(targets[0])) + " for " + targets[0];
    case NearMissKind::kGlued:
      return "a colour word must stand alone between white space, and this "
             "word holds " +
             listed(targets);
    case NearMissKind::kOneLetterAway:
      for (std::string& target : targets) {
        if (textOfName(target) != target) {
          target += " (written " + std::string(textOfName(target)) + ')';
        }
      }
      return "it is one letter away from " + listed(targets, " or ");
  }
  return {};
}

std::string pieceName(const std::vector<StickerIndex>& stickers) {
  return stickers.size() == 3 ? "corner" : "edge";
}

class ReportWriter {
 public:
  ReportWriter(std::ostream& out, const FileReading& reading)
      : out_(out), reading_(reading) {}

  // The sticker's name and the line its word stands on.
  std::string sticker(StickerIndex s) const {
    std::string name = stickerName(s);
    if (s < reading_.words().colourWords()) {
      name += " (line " + std::to_string(reading_.words().line(s)) + ')';
    }
    return name;
  }

  std::string stickers(const std::vector<StickerIndex>& list) const {
    std::vector<std::string> names;
    for (StickerIndex s : list) names.push_back(sticker(s));
    return listed(names, ", ");
  }

  void finding(const std::string& text) {
    if (findings_++ == 0) {
      out_ << "Findings (rows and columns count from 1, as drawn above):\n";
    }
    out_ << "- " << text << '\n';
  }

  int findings() const { return findings_; }

  void skippedWords();
  void wordCount();
  void wordsAsMeant();
  void cubeFinding(const CubeFinding& f);

 private:
  std::string oppositeFaces(const CubeFinding& f) const;
  void pieceFinding(const CubeFinding& f);
  void invariantFinding(const CubeFinding& f);

  std::ostream& out_;
  const FileReading& reading_;
  int findings_ = 0;
};

// What a skipped word would have been, had it and the skipped words before
// it been read as the colour words they resemble.
std::string meantAs(const SkippedWord& word) {
  const int count = word.nearMiss.stickers;
  const bool alone =
      word.sticker == word.colourWordsBefore;  // no slip before it
  std::string text =
      !alone ? "If it and the skipped words above were meant as stickers"
      : count == 1
          ? "If it was meant as a sticker"
          : "If it was meant as " + plural(count, "sticker", "stickers");
  if (word.sticker >= kStickerCount)
    return text + ", the file holds more than 54 stickers.";
  text += count == 1 ? ", it is "
          : alone    ? ", they start at "
                     : ", its " + std::to_string(count) + " start at ";
  const std::string places = word.shift == 1
                                 ? std::string("one place")
                                 : plural(word.shift, "place", "places");
  return text + stickerName(word.sticker) +
         ", and every later sticker has shifted by " + places + '.';
}

// The cube the file gives when every skipped word is read as the colours it
// was meant as; nothing when a word is unclear or not listed, or when the
// file still falls short of 54 stickers.
std::optional<CubeState> cubeAsMeant(const WordScanner& words) {
  if (words.skippedWords().empty() || words.unlistedSkippedWords() > 0)
    return std::nullopt;
  std::vector<ColourCode> codes;
  auto skipped = words.skippedWords().begin();
  for (int i = 0; i <= words.colourWords(); ++i) {
    for (; skipped != words.skippedWords().end() &&
           skipped->colourWordsBefore == i;
         ++skipped) {
      const auto meant = meantColours(skipped->nearMiss);
      if (!meant) return std::nullopt;
      codes.insert(codes.end(), meant->begin(), meant->end());
    }
    if (i < words.colourWords()) codes.push_back(words.code(i));
  }
  if (codes.size() < static_cast<std::size_t>(kStickerCount))
    return std::nullopt;
  CubeState cube{};
  for (StickerIndex s = 0; s < kStickerCount; ++s)
    setSticker(cube, s, codes[s]);
  return cube;
}

void ReportWriter::skippedWords() {
  for (const SkippedWord& word : reading_.words().skippedWords()) {
    finding("line " + std::to_string(word.line) + ": " + quoted(word.text) +
            " is skipped: " + whySkipped(word.nearMiss) + ". " + meantAs(word));
  }
  if (const long long more = reading_.words().unlistedSkippedWords();
      more > 0) {
    finding("and " + plural(more, "more skipped word", "more skipped words") +
            " like these, not listed.");
  }
}

void ReportWriter::wordsAsMeant() {
  const auto cube = cubeAsMeant(reading_.words());
  if (!cube || analyseCube(*cube).verdict != Verdict::kSolvable) return;
  const auto& skipped = reading_.words().skippedWords();
  std::vector<std::string> readings;
  for (const SkippedWord& word : skipped) {
    readings.push_back(quoted(word.text) + " as " +
                       colourList(*meantColours(word.nearMiss)));
  }
  finding("read with " + listed(readings) +
          ", the file gives a real cube that the nine "
          "moves can solve.");
}

void ReportWriter::wordCount() {
  const WordScanner& words = reading_.words();
  const int count = words.colourWords();
  if (count < kStickerCount) {
    if (words.lastLine() == 0) {
      finding(
          "the file is empty: no colour words, and every sticker stays empty "
          "(..).");
    } else if (count == 0) {
      finding("no colour words: the file ends at line " +
              std::to_string(words.lastLine()) +
              ", and every sticker stays empty (..).");
    } else {
      finding("only " + std::to_string(count) +
              " of 54 colour words: the file ends at line " +
              std::to_string(words.lastLine()) + ", and from " +
              stickerName(count) + " on the stickers stay empty (..).");
    }
  } else if (const auto& extra = words.extraColourWord()) {
    finding("more than 54 colour words: the 55th, " +
            std::string(colourText(extra->code)) + " at line " +
            std::to_string(extra->line) +
            ", and everything after it are not read.");
  }
}

std::string ReportWriter::oppositeFaces(const CubeFinding& f) const {
  std::vector<std::string> faces;
  for (ColourCode colour : f.colours) {
    for (FaceIndex face = 0; face < kFaceCount; ++face) {
      if (stickerAt(reading_.record(), centreOf(face)) == colour) {
        faces.emplace_back(kFaceNames[face]);
      }
    }
  }
  return listed(faces);
}

void ReportWriter::pieceFinding(const CubeFinding& f) {
  const std::string at =
      "the " + pieceName(f.stickers) + " at " + stickers(f.stickers);
  std::vector<ColourCode> shown;
  for (StickerIndex s : f.stickers)
    shown.push_back(stickerAt(reading_.record(), s));
  switch (f.kind) {
    case CubeFindingKind::kDoubledColour:
      finding(at + " shows " + colourList(shown) +
              ": no piece has one colour twice.");
      break;
    case CubeFindingKind::kOppositeColours:
      finding(at + " shows " + colourList(shown) + ": " +
              colourList({f.colours[0]}) + " and " +
              colourList({f.colours[1]}) +
              " belong to opposite faces (their centres are on " +
              oppositeFaces(f) + "), and no piece has both.");
      break;
    case CubeFindingKind::kMirrorImage:
      finding(at + " shows " + colourList(shown) +
              " clockwise, but the real corner of these colours runs " +
              colourList(f.colours) + ": this one is its mirror image.");
      break;
    default: break;
  }
}

void ReportWriter::invariantFinding(const CubeFinding& f) {
  switch (f.kind) {
    case CubeFindingKind::kTwistedCorners:
      finding(
          std::string("a corner is twisted: together the corners are turned ") +
          (f.count == 1 ? "a third" : "two thirds") +
          " of a turn clockwise. Turning any one corner a third of a turn " +
          (f.count == 1 ? "anticlockwise" : "clockwise") +
          " in place, such as the one at " + stickers(f.stickers) +
          ", would make them right.");
      break;
    case CubeFindingKind::kFlippedEdge:
      finding(
          "an edge is flipped: turning any one edge over in place, such as the "
          "one at " +
          stickers(f.stickers) + ", would make the edges right.");
      break;
    case CubeFindingKind::kSwappedPieces:
      finding(
          "two pieces are swapped: the corners and the edges are arranged by "
          "permutations of opposite parity, one odd and one even. Swapping any "
          "two "
          "corners or any two edges, such as the edges at " +
          stickers(f.places[0]) + " and at " + stickers(f.places[1]) +
          ", would make it right.");
      break;
    default: break;
  }
}

void ReportWriter::cubeFinding(const CubeFinding& f) {
  switch (f.kind) {
    case CubeFindingKind::kColourCount:
      finding(std::string(colourText(f.colours[0])) + " is on " +
              plural(f.count, "sticker", "stickers") + ", not 9.");
      break;
    case CubeFindingKind::kSharedCentre: {
      std::vector<std::string> centres;
      for (StickerIndex s : f.stickers) centres.push_back(sticker(s));
      finding("the centres " + listed(centres) +
              (f.stickers.size() > 2 ? " are all " : " are both ") +
              std::string(colourText(f.colours[0])) +
              ": each face's centre needs a colour of its own, so the pieces "
              "are not checked.");
    } break;
    case CubeFindingKind::kRepeatedPiece: {
      std::vector<std::string> places;
      for (const auto& place : f.places)
        places.push_back("at " + stickers(place));
      const std::string times = f.count == 2 ? std::string("twice")
                                             : plural(f.count, "time", "times");
      finding("the " + pieceName(f.places[0]) + " of " + colourList(f.colours) +
              " is there " + times + ": " + listed(places, "; and ") + '.');
      break;
    }
    case CubeFindingKind::kMissingPiece:
      finding("no " + std::string(f.colours.size() == 3 ? "corner" : "edge") +
              " shows " + colourList(f.colours) + ": that piece is missing.");
      break;
    case CubeFindingKind::kDoubledColour:
    case CubeFindingKind::kOppositeColours:
    case CubeFindingKind::kMirrorImage: pieceFinding(f); break;
    case CubeFindingKind::kTwistedCorners:
    case CubeFindingKind::kFlippedEdge:
    case CubeFindingKind::kSwappedPieces: invariantFinding(f); break;
  }
}

std::string verdictText(const FileReading& reading, Verdict verdict,
                        bool otherFindings) {
  if (!reading.complete()) {
    return "not a whole cube: vestrel writes \"Incomplete cube file: " +
           std::to_string(reading.colourWords()) +
           " of 54 colour words\" into outcub.txt and does not search.";
  }
  switch (verdict) {
    case Verdict::kSolvable:
      return otherFindings ? "as read, a real cube that the nine moves can "
                             "solve; but see the "
                             "findings: it may not be the cube you meant."
                           : "a real cube: the nine moves can solve it.";
    case Verdict::kUnsolvable:
      return "not a real cube: no turning can solve it, and vestrel's search "
             "will end "
             "with StackOverflow or No Sucess, without a solved position.";
    case Verdict::kSolvedAsIs:
      return "not a cube of six colours, but every face already shows one "
             "colour, so "
             "vestrel takes it as solved before any move.";
    case Verdict::kUndecided: break;
  }
  return "not a cube of six colours: with one colour on several centres, "
         "vestrel-check "
         "cannot tell whether the nine moves bring every face to one colour.";
}

}  // namespace

std::string stickerName(StickerIndex s) {
  const int position = s % kStickersPerFace;
  return std::string(kFaceNames[faceOfSticker(s)]) + " row " +
         std::to_string(position / 3 + 1) + " column " +
         std::to_string(position % 3 + 1);
}

int writeCheck(std::ostream& out, const FileReading& reading,
               Colouring colouring) {
  out << "The cube as vestrel reads it, each face as in the file:\n\n";
  drawNet(out, reading.record(), reading.colourWords(), colouring);
  out << '\n';
  ReportWriter report(out, reading);
  report.skippedWords();
  report.wordCount();
  report.wordsAsMeant();
  CubeAnalysis analysis;
  if (reading.complete()) {
    analysis = analyseCube(reading.record());
    for (const CubeFinding& f : analysis.findings) report.cubeFinding(f);
  }
  const bool otherFindings = report.findings() > 0;
  if (!otherFindings) out << "Findings: none.\n";
  out << "\nVerdict: " << verdictText(reading, analysis.verdict, otherFindings)
      << '\n';
  const bool solvable =
      reading.complete() && analysis.verdict == Verdict::kSolvable;
  return solvable && !otherFindings ? kStatusSolvable : kStatusFindings;
}

}  // namespace vestrel::check
