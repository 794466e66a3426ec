#include "check/check_report.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "check/repair.h"
#include "cube/colours.h"
#include "cube/cube_analysis.h"
#include "cube/pieces.h"
#include "tools/file_start.h"
#include "tools/verdict_text.h"

namespace vestrel::check {
namespace {

// How much of a skipped word is shown.
constexpr std::size_t kShownWordBytes = 40;

// Changes listed one by one when several make the cube real.
constexpr std::size_t kListedRepairs = 3;

// Readings of the skipped words tried, at most: each unclear word doubles
// them.
constexpr std::size_t kTriedReadings = 64;

// The word in double quotes, bytes outside printable ASCII as \xNN.
std::string quoted(std::string_view word, bool cut = false) {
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
  if (cut || word.size() > kShownWordBytes) text += "...";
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

std::string colour(ColourCode code) { return std::string(colourText(code)); }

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

// "a corner", "an edge", "2 corners".
std::string counted(long long count, std::string_view one) {
  if (count > 1) return std::to_string(count) + ' ' + std::string(one) + 's';
  return (one.front() == 'e' ? "an " : "a ") + std::string(one);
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
    case NearMissKind::kOneLetterAway: {
      const bool oneColour = possibleColours(miss).size() == 1;
      for (std::string& target : targets) {
        if (textOfName(target) != target) {
          target += " (written " + std::string(textOfName(target)) + ')';
        }
      }
      return "it is one letter away from " +
             listed(targets, oneColour ? " and from " : " or ");
    }
    case NearMissKind::kByteOrderMark:
      return std::string(tools::kByteOrderMarkAdvice);
  }
  return {};
}

std::string pieceName(const std::vector<StickerIndex>& stickers) {
  return stickers.size() == 3 ? "corner" : "edge";
}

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

// The colour words as read, the one after the 54th included.
std::vector<ColourCode> heardColours(const FileWords& words) {
  std::vector<ColourCode> colours;
  for (int i = 0; i < words.heardColourWords(); ++i)
    colours.push_back(words.code(i));
  return colours;
}

// The cube the file gives when each listed skipped word is read as the
// colours of one of its readings; nothing when the file still falls short
// of 54 stickers.
std::optional<CubeState> cubeReadAs(
    const FileWords& words, const std::vector<std::vector<ColourCode>>& as) {
  std::vector<ColourCode> codes;
  std::size_t next = 0;
  for (int i = 0; i <= words.colourWords(); ++i) {
    for (; next < words.skippedWords().size() &&
           words.skippedWords()[next].colourWordsBefore == i;
         ++next) {
      codes.insert(codes.end(), as[next].begin(), as[next].end());
    }
    if (i < words.colourWords()) codes.push_back(words.code(i));
  }
  if (codes.size() < static_cast<std::size_t>(kStickerCount))
    return std::nullopt;
  codes.resize(kStickerCount);
  return cubeOf(codes);
}

// The readings of the skipped words that make the file a real cube: each
// word as one of the colour words it may have been meant as. Nothing when
// some of the words are not listed or too many readings are possible.
std::vector<std::vector<std::vector<ColourCode>>> workingReadings(
    const FileWords& words) {
  const auto& skipped = words.skippedWords();
  if (skipped.empty() || words.unlistedSkippedWords() > 0) return {};
  std::vector<std::vector<std::vector<ColourCode>>> choices;
  std::size_t readings = 1;
  for (const SkippedWord& word : skipped) {
    std::vector<std::vector<ColourCode>> options;
    if (const auto meant = meantColours(word.nearMiss)) {
      options.push_back(*meant);
    } else {
      for (ColourCode c : possibleColours(word.nearMiss))
        options.push_back({c});
    }
    readings *= options.size();
    if (readings > kTriedReadings) return {};
    choices.push_back(std::move(options));
  }
  std::vector<std::vector<std::vector<ColourCode>>> working;
  for (std::size_t r = 0; r < readings; ++r) {
    std::vector<std::vector<ColourCode>> reading;
    std::size_t rest = r;
    for (const auto& options : choices) {
      reading.push_back(options[rest % options.size()]);
      rest /= options.size();
    }
    const auto cube = cubeReadAs(words, reading);
    if (cube && isSolvablePosition(*cube))
      working.push_back(std::move(reading));
  }
  return working;
}

// A short name for what a cube finding says, to sum up what a change
// explains.
struct Summary {
  std::vector<std::string> counts;  // "Pk is on 10 stickers", "Gn on 8"
  std::vector<std::string> other;
  long long badCorners = 0, badEdges = 0;
  long long repeatedCorners = 0, repeatedEdges = 0;
  long long missingCorners = 0, missingEdges = 0;

  void add(const CubeFinding& f) {
    switch (f.kind) {
      case CubeFindingKind::kColourCount:
        counts.push_back(
            colour(f.colours[0]) + " " +
            (counts.empty() ? "is on " + plural(f.count, "sticker", "stickers")
                            : "on " + std::to_string(f.count)));
        break;
      case CubeFindingKind::kSharedCentre: {
        std::vector<std::string> faces;
        for (StickerIndex s : f.stickers)
          faces.emplace_back(kFaceNames[faceOfSticker(s)]);
        other.push_back(colour(f.colours[0]) + " is on the centres of " +
                        listed(faces));
      } break;
      case CubeFindingKind::kDoubledColour:
      case CubeFindingKind::kOppositeColours:
      case CubeFindingKind::kMirrorImage:
        ++(f.stickers.size() == 3 ? badCorners : badEdges);
        break;
      case CubeFindingKind::kRepeatedPiece:
        ++(f.places[0].size() == 3 ? repeatedCorners : repeatedEdges);
        break;
      case CubeFindingKind::kMissingPiece:
        ++(f.colours.size() == 3 ? missingCorners : missingEdges);
        break;
      case CubeFindingKind::kTwistedCorners:
        other.emplace_back("the corners twisted");
        break;
      case CubeFindingKind::kFlippedEdge:
        other.emplace_back("an edge flipped");
        break;
      case CubeFindingKind::kSwappedPieces:
        other.emplace_back("two pieces swapped");
        break;
    }
  }

  std::vector<std::string> phrases() const {
    std::vector<std::string> all;
    if (!counts.empty()) all.push_back(listed(counts));
    all.insert(all.end(), other.begin(), other.end());
    const auto pieces = [&](long long corners, long long edges,
                            std::string_view what) {
      std::vector<std::string> kinds;
      if (corners > 0) kinds.push_back(counted(corners, "corner"));
      if (edges > 0) kinds.push_back(counted(edges, "edge"));
      if (!kinds.empty()) all.push_back(listed(kinds) + std::string(what));
    };
    pieces(badCorners, badEdges, " that no cube has");
    pieces(repeatedCorners, repeatedEdges, " there twice");
    pieces(missingCorners, missingEdges, " missing");
    return all;
  }
};

bool isPieceFinding(CubeFindingKind kind) {
  return kind != CubeFindingKind::kColourCount &&
         kind != CubeFindingKind::kSharedCentre;
}

bool isSumFinding(CubeFindingKind kind) {
  return kind == CubeFindingKind::kTwistedCorners ||
         kind == CubeFindingKind::kFlippedEdge ||
         kind == CubeFindingKind::kSwappedPieces;
}

class Answer {
 public:
  Answer(std::ostream& out, const FileReading& reading)
      : out_(out), reading_(reading), words_(reading.words) {}

  // Writes the findings and returns whether there were any.
  bool findings();
  // For a real cube: the skipped words that look like colour words, and
  // the colour word after the 54th, which it does without.
  void notes();

 private:
  // The sticker's name and the line its word stands on.
  std::string sticker(StickerIndex s) const {
    std::string name = stickerName(s);
    if (s < words_.colourWords()) {
      name += " (line " + std::to_string(words_.line(s)) + ')';
    }
    return name;
  }

  std::string stickers(const std::vector<StickerIndex>& list) const {
    std::vector<std::string> names;
    for (StickerIndex s : list) names.push_back(sticker(s));
    return listed(names, ", ");
  }

  // "line 4" or "lines 2 to 4": where the words of a face stand.
  std::string faceLines(FaceIndex face) const {
    long long first = words_.line(kStickersPerFace * face), last = first;
    for (int p = 1; p < kStickersPerFace; ++p) {
      const long long line = words_.line(kStickersPerFace * face + p);
      first = std::min(first, line);
      last = std::max(last, line);
    }
    return first == last ? "line " + std::to_string(first)
                         : "lines " + std::to_string(first) + " to " +
                               std::to_string(last);
  }

  std::string face(FaceIndex f) const {
    return std::string(kFaceNames[f]) + " (" + faceLines(f) + ')';
  }

  void finding(const std::string& text) {
    if (findings_++ == 0) {
      out_ << "Findings (rows and columns count from 1, as drawn above):\n";
    }
    out_ << "- " << text << '\n';
  }

  void skippedWords(const SkippedWord* except = nullptr);
  void wordCount();
  std::string wordCountPhrase() const;
  bool slipsReadAsMeant();
  void repairs(const std::vector<Repair>& found);
  std::string repairText(const Repair& repair) const;
  std::string missingWordText(const Repair& repair) const;
  std::string tooManyText(const Repair& repair) const;
  std::string typedFaceText(const Repair& repair) const;
  void explained(const std::string& change, bool wordCount);
  void cubeFindings();
  void cubeFinding(const CubeFinding& f);
  std::string oppositeFaces(const CubeFinding& f) const;
  void pieceFinding(const CubeFinding& f);
  void sumFinding(const CubeFinding& f);
  // Something is known about single pieces: the colour counts say less.
  bool piecesKnown() const {
    return std::any_of(
        analysis_.findings.begin(), analysis_.findings.end(),
        [](const CubeFinding& f) { return isPieceFinding(f.kind); });
  }
  // The listed skipped word that stands alone before colour word i.
  const SkippedWord* slipBefore(int i) const;

  std::ostream& out_;
  const FileReading& reading_;
  const FileWords& words_;
  CubeAnalysis analysis_;
  int findings_ = 0;
};

void Answer::skippedWords(const SkippedWord* except) {
  for (const SkippedWord& word : words_.skippedWords()) {
    if (&word == except) continue;
    finding("line " + std::to_string(word.line) + ": " + quoted(word.text) +
            " is skipped: " + whySkipped(word.nearMiss) + ". " + meantAs(word));
  }
  if (const long long more = words_.unlistedSkippedWords(); more > 0) {
    finding("and " + plural(more, "more skipped word", "more skipped words") +
            " like these, not listed.");
  }
}

void Answer::wordCount() {
  const int count = words_.colourWords();
  if (count < kStickerCount) {
    if (words_.lastLine() == 0) {
      finding(
          "the file is empty: no colour words, and every sticker stays empty "
          "(..).");
    } else if (count == 0) {
      finding("no colour words: the file ends at line " +
              std::to_string(words_.lastLine()) +
              ", and every sticker stays empty (..).");
    } else {
      finding("only " + std::to_string(count) +
              " of 54 colour words: the file ends at line " +
              std::to_string(words_.lastLine()) + ", and from " +
              stickerName(count) + " on the stickers stay empty (..).");
    }
  } else if (words_.hasExtraColourWord()) {
    finding("more than 54 colour words: the 55th, " +
            colour(words_.code(kStickerCount)) + " at line " +
            std::to_string(words_.line(kStickerCount)) +
            ", and everything after it are not read.");
  }
}

std::string Answer::wordCountPhrase() const {
  const int count = words_.colourWords();
  if (count < kStickerCount) {
    return "only " + std::to_string(count) + " of 54 colour words";
  }
  return words_.hasExtraColourWord() ? "a 55th colour word" : "";
}

void Answer::explained(const std::string& change, bool wordCount) {
  // The colour counts only when nothing is known about single pieces, as
  // in the findings themselves.
  const bool pieces = piecesKnown();
  Summary summary;
  for (const CubeFinding& f : analysis_.findings) {
    if (!pieces || f.kind != CubeFindingKind::kColourCount) summary.add(f);
  }
  std::vector<std::string> phrases;
  if (wordCount && !wordCountPhrase().empty())
    phrases.push_back(wordCountPhrase());
  for (std::string& phrase : summary.phrases())
    phrases.push_back(std::move(phrase));
  if (phrases.empty()) return;
  std::string text = change + " explains everything else found: ";
  for (std::size_t i = 0; i < phrases.size(); ++i)
    text += (i > 0 ? "; " : "") + phrases[i];
  finding(text + '.');
}

bool Answer::slipsReadAsMeant() {
  const auto working = workingReadings(words_);
  if (working.size() != 1) return false;
  std::vector<std::string> readings;
  for (std::size_t i = 0; i < working[0].size(); ++i) {
    readings.push_back(quoted(words_.skippedWords()[i].text) + " as " +
                       colourList(working[0][i]));
  }
  finding("read with " + listed(readings) +
          ", the file gives a real cube that the nine moves can solve.");
  skippedWords();
  wordCount();
  explained("That reading", false);
  return true;
}

const SkippedWord* Answer::slipBefore(int i) const {
  for (const SkippedWord& word : words_.skippedWords()) {
    if (word.colourWordsBefore == i) return &word;
  }
  return nullptr;
}

std::string Answer::missingWordText(const Repair& r) const {
  const int place = r.first;
  const Gap& gap = words_.gap(place);
  const std::string later = place + 1 < kStickerCount
                                ? ", and every later sticker one place on,"
                                : "";
  std::string text;
  if (gap.words == 1 && !isFaceLabel(gap.first.head)) {
    text = "line " + std::to_string(gap.first.line) + ": " +
           quoted(gap.first.head, gap.first.cut) + " is skipped where " +
           stickerName(place) + " belongs; with " + colour(r.colour) +
           " for it" + later + " the cube is real.";
  } else {
    text = "a word is missing where " + stickerName(place) + " belongs, " +
           (place == 0 ? "before the first colour word (line " +
                             std::to_string(words_.line(0)) + ')'
                       : "just after " + sticker(place - 1)) +
           ": with " + colour(r.colour) + " there" + later +
           " the cube is real.";
  }
  if (r.samePlaces == 1) {
    text += " With it one place later, after the " + colour(r.colour) +
            " there, the cube is the same.";
  } else if (r.samePlaces > 1) {
    text += " With it up to " + std::to_string(r.samePlaces) +
            " places later, among the " + colour(r.colour) +
            " there, the cube is the same.";
  }
  if (place == 0 && gap.words == 1 &&
      tools::isMarkedColourWord(gap.first.head)) {
    text += " T" + std::string(tools::kByteOrderMarkAdvice.substr(1)) + '.';
  }
  return text;
}

std::string Answer::tooManyText(const Repair& r) const {
  const int word = r.first;
  const std::string after = colour(words_.code(kStickerCount)) + " on line " +
                            std::to_string(words_.line(kStickerCount));
  std::string text = "line " + std::to_string(words_.line(word)) + ": the " +
                     colour(r.colour) + " read as " + stickerName(word) +
                     " is one word too many; ";
  if (word + 1 < kStickerCount) {
    text +=
        "without it, every later sticker one place back and the colour "
        "word after the 54th (" +
        after + ") as " + stickerName(kStickerCount - 1) +
        ", the cube is real.";
  } else {
    text += "with the colour word after it (" + after +
            ") in its place, the cube is real.";
  }
  if (r.samePlaces == 1) {
    text += " Without the " + colour(r.colour) +
            " just after it instead, the cube is the same.";
  } else if (r.samePlaces > 1) {
    text += " Without any of the " + std::to_string(r.samePlaces) + " " +
            colour(r.colour) + " just after it instead, the cube is the same.";
  }
  return text;
}

std::string Answer::typedFaceText(const Repair& r) const {
  static constexpr std::string_view kTurned[] = {
      "", "a quarter turn clockwise", "half a turn",
      "a quarter turn anticlockwise"};
  const std::string turned(kTurned[r.quarterTurns]);
  if (!r.mirrored) {
    return face(r.face) + " is typed turned " + turned +
           ": turned back, the cube is real.";
  }
  const std::string how =
      r.quarterTurns == 0 ? "as seen from inside the cube, each row the wrong "
                            "way round"
      : r.quarterTurns == 2
          ? "as seen from inside the cube and upside down, its rows in "
            "reverse order"
          : "as seen from inside the cube and turned " + turned;
  return face(r.face) + " is typed " + how +
         ": read from outside, the cube is real.";
}

std::string Answer::repairText(const Repair& r) const {
  const CubeState& cube = reading_.record;
  switch (r.kind) {
    case RepairKind::kStickerChanged:
      return sticker(r.first) + " reads " + colour(stickerAt(cube, r.first)) +
             "; with " + colour(r.colour) + " there the cube is real.";
    case RepairKind::kStickersExchanged: {
      const ColourCode a = stickerAt(cube, r.first),
                       b = stickerAt(cube, r.second);
      if (r.first == centreOf(faceOfSticker(r.first)) &&
          r.second == centreOf(faceOfSticker(r.second))) {
        return "the centres of " +
               std::string(kFaceNames[faceOfSticker(r.first)]) + " (line " +
               std::to_string(words_.line(r.first)) + ") and " +
               std::string(kFaceNames[faceOfSticker(r.second)]) + " (line " +
               std::to_string(words_.line(r.second)) + ") read " + colour(a) +
               " and " + colour(b) + "; exchanged, the cube is real.";
      }
      return sticker(r.first) + " reads " + colour(a) + " and " +
             sticker(r.second) + " reads " + colour(b) +
             "; exchanged, the cube is real.";
    }
    case RepairKind::kWordMissing: return missingWordText(r);
    case RepairKind::kWordTooMany: return tooManyText(r);
    case RepairKind::kFaceTyped: return typedFaceText(r);
    case RepairKind::kFacesExchanged:
      return "the words of " + face(r.face) + " and " + face(r.otherFace) +
             " are exchanged: with each face's nine in the other's place, "
             "the cube is real.";
    case RepairKind::kTwoStickersChanged:
      return sticker(r.first) + " reads " + colour(stickerAt(cube, r.first)) +
             " and " + sticker(r.second) + " reads " +
             colour(stickerAt(cube, r.second)) + "; with " + colour(r.colour) +
             " and " + colour(r.secondColour) + " there the cube is real.";
  }
  return {};
}

void Answer::repairs(const std::vector<Repair>& found) {
  if (found.size() == 1) {
    const Repair& r = found[0];
    finding(repairText(r));
    const bool wordsExplained = r.kind == RepairKind::kWordMissing ||
                                r.kind == RepairKind::kWordTooMany;
    explained("That change", wordsExplained);
    // The rest: skipped words other than the one the change names.
    const SkippedWord* named =
        r.kind == RepairKind::kWordMissing && words_.gap(r.first).words == 1
            ? slipBefore(r.first)
            : nullptr;
    skippedWords(named);
    if (!wordsExplained) wordCount();
    return;
  }
  // Several: when the cube breaks only the three sums, its finding says that
  // any piece would do, which the changes only repeat.
  const bool onlySums =
      std::all_of(analysis_.findings.begin(), analysis_.findings.end(),
                  [](const CubeFinding& f) { return isSumFinding(f.kind); });
  if (onlySums && !analysis_.findings.empty()) {
    skippedWords();
    wordCount();
    cubeFindings();
    return;
  }
  finding(std::to_string(found.size()) +
          " different changes each make the cube real, and the colours "
          "alone cannot tell which one is the mistake. " +
          (found.size() > kListedRepairs
               ? "The first " + std::to_string(kListedRepairs) + " follow."
               : std::string("They follow.")));
  for (std::size_t i = 0; i < std::min(found.size(), kListedRepairs); ++i)
    finding(repairText(found[i]));
  // Changes of one size change the same words: the count is explained by
  // all of them or by none.
  const bool wordsExplained = found[0].kind == RepairKind::kWordMissing ||
                              found[0].kind == RepairKind::kWordTooMany;
  explained("Each of them", wordsExplained);
  skippedWords();
  if (!wordsExplained) wordCount();
}

std::string Answer::oppositeFaces(const CubeFinding& f) const {
  std::vector<std::string> faces;
  for (ColourCode c : f.colours) {
    for (FaceIndex face = 0; face < kFaceCount; ++face) {
      if (stickerAt(reading_.record, centreOf(face)) == c) {
        faces.emplace_back(kFaceNames[face]);
      }
    }
  }
  return listed(faces);
}

void Answer::pieceFinding(const CubeFinding& f) {
  const std::string at =
      "the " + pieceName(f.stickers) + " at " + stickers(f.stickers);
  std::vector<ColourCode> shown;
  for (StickerIndex s : f.stickers)
    shown.push_back(stickerAt(reading_.record, s));
  switch (f.kind) {
    case CubeFindingKind::kDoubledColour:
      finding(at + " shows " + colourList(shown) +
              ": no piece has one colour twice.");
      break;
    case CubeFindingKind::kOppositeColours:
      finding(at + " shows " + colourList(shown) + ": " + colour(f.colours[0]) +
              " and " + colour(f.colours[1]) +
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

// The three sums belong to no single piece: without a change that points at
// one, the colours cannot tell which piece is wrong, and the finding says so
// rather than name one.
void Answer::sumFinding(const CubeFinding& f) {
  switch (f.kind) {
    case CubeFindingKind::kTwistedCorners:
      finding(
          std::string("a corner is twisted: together the corners are "
                      "turned ") +
          (f.count == 1 ? "a third" : "two thirds") +
          " of a turn clockwise, and turning one corner a third of a turn " +
          (f.count == 1 ? "anticlockwise" : "clockwise") +
          " in place would set that right; which corner cannot be known "
          "from the colours alone.");
      break;
    case CubeFindingKind::kFlippedEdge:
      finding(
          "an edge is flipped: turning one edge over in place would set the "
          "edges right; which edge cannot be known from the colours alone.");
      break;
    case CubeFindingKind::kSwappedPieces:
      finding(
          "two pieces are swapped: the corners and the edges are arranged by "
          "permutations of opposite parity, one odd and one even, and "
          "swapping two corners or two edges would set that right; which two "
          "cannot be known from the colours alone.");
      break;
    default: break;
  }
}

void Answer::cubeFinding(const CubeFinding& f) {
  switch (f.kind) {
    case CubeFindingKind::kColourCount:
      finding(colour(f.colours[0]) + " is on " +
              plural(f.count, "sticker", "stickers") + ", not 9.");
      break;
    case CubeFindingKind::kSharedCentre: {
      std::vector<std::string> centres;
      for (StickerIndex s : f.stickers) centres.push_back(sticker(s));
      finding("the centres " + listed(centres) +
              (f.stickers.size() > 2 ? " are all " : " are both ") +
              colour(f.colours[0]) +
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
    case CubeFindingKind::kSwappedPieces: sumFinding(f); break;
  }
}

// The findings about the cube itself, the most precise first: the colour
// counts only when nothing is known about single pieces.
void Answer::cubeFindings() {
  const bool pieces = piecesKnown();
  for (const CubeFinding& f : analysis_.findings) {
    if (f.kind != CubeFindingKind::kColourCount) cubeFinding(f);
  }
  if (pieces) return;
  for (const CubeFinding& f : analysis_.findings) {
    if (f.kind == CubeFindingKind::kColourCount) cubeFinding(f);
  }
}

bool Answer::findings() {
  if (reading_.complete()) analysis_ = analyseCube(reading_.record);
  if (reading_.complete() && analysis_.verdict == Verdict::kSolvable)
    return false;
  // The nearest real cube first: the skipped words read as meant, else the
  // smallest typing mistakes that make the cube real.
  if (slipsReadAsMeant()) return true;
  const std::vector<Repair> found = findRepairs(heardColours(words_));
  if (!found.empty()) {
    repairs(found);
  } else {
    skippedWords();
    wordCount();
    if (reading_.complete()) cubeFindings();
  }
  return findings_ > 0;
}

void Answer::notes() {
  std::vector<std::string> lines;
  for (const SkippedWord& word : words_.skippedWords()) {
    lines.push_back("line " + std::to_string(word.line) + ": " +
                    quoted(word.text) + ": " + whySkipped(word.nearMiss) + '.');
  }
  if (const long long more = words_.unlistedSkippedWords(); more > 0) {
    lines.push_back("and " +
                    plural(more, "more skipped word", "more skipped words") +
                    " like these, not listed.");
  }
  if (words_.hasExtraColourWord()) {
    lines.push_back("line " + std::to_string(words_.line(kStickerCount)) +
                    ": " + colour(words_.code(kStickerCount)) +
                    ", a colour word after the 54th: vestrel reads no "
                    "further.");
  }
  if (lines.empty()) return;
  out_ << "\nSkipped words that look like colour words (the cube is real "
          "without them, so they are notes):\n";
  for (const std::string& line : lines) out_ << "- " << line << '\n';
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
  drawNet(out, reading.record, reading.colourWords(), colouring);
  out << '\n';
  Answer answer(out, reading);
  const bool found = answer.findings();
  if (!found) {
    out << "Findings: none.\n";
    answer.notes();
  }
  const Verdict verdict = reading.complete()
                              ? analyseCube(reading.record).verdict
                              : Verdict::kUndecided;
  out << "\nVerdict: "
      << tools::verdictText(verdict, reading.colourWords(),
                            tools::VerdictDetail::kCubeAndVestrel)
      << '\n';
  return found ? tools::kStatusFindings : tools::kStatusAllGood;
}

}  // namespace vestrel::check
