#include "check/check_report.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "check/finding_text.h"
#include "check/readings.h"
#include "check/repair.h"
#include "check/wording.h"
#include "cube/colours.h"
#include "cube/cube_analysis.h"
#include "cube/pieces.h"
#include "tools/verdict_text.h"

namespace vestrel::check {
namespace {

// Changes listed one by one when several make the cube real.
constexpr std::size_t kListedRepairs = 3;

bool isPieceFinding(CubeFindingKind kind) {
  return kind != CubeFindingKind::kColourCount &&
         kind != CubeFindingKind::kSharedCentre;
}

// The two stickers of one edge exchanged: that edge turned over in place.
bool isEdgeTurnedOver(const Repair& repair) {
  if (repair.kind != RepairKind::kStickersExchanged) return false;
  return std::any_of(kEdgeSlots.begin(), kEdgeSlots.end(),
                     [&](const EdgeSlot& slot) {
                       return std::min(slot[0], slot[1]) == repair.first &&
                              std::max(slot[0], slot[1]) == repair.second;
                     });
}

class Answer {
 public:
  Answer(std::ostream& out, const FileReading& reading, const CheckForm& form)
      : out_(out),
        reading_(reading),
        words_(reading.words),
        form_(form),
        text_(reading, form.lines) {}

  // Writes the findings and returns whether there were any.
  bool findings();
  // For a real cube: the skipped words that look like colour words, and
  // the colour word after the 54th, which it does without.
  void notes();

 private:
  void finding(const std::string& text) {
    if (findings_++ == 0) out_ << heading() << '\n';
    out_ << "- " << text << '\n';
  }
  std::string heading() const;
  // "line 4: " before what is said of a word, when lines are named.
  std::string lineLead(long long line) const {
    return form_.lines ? "line " + std::to_string(line) + ": " : "";
  }
  // How the net shows the stickers a file did not give.
  std::string emptyMark() const { return form_.drawing ? " (..)" : ""; }

  void skippedWords(const SkippedWord* except = nullptr);
  void wordCount();
  std::string wordCountPhrase() const;
  bool slipsReadAsMeant();
  void repairs(const std::vector<Repair>& found);
  void explained(const std::string& change, bool wordCount);
  void cubeFindings();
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
  const CheckForm& form_;
  FindingText text_;
  CubeAnalysis analysis_;
  int findings_ = 0;
};

std::string Answer::heading() const {
  if (form_.drawing)
    return "Findings (rows and columns count from 1, as drawn above):";
  std::string text = "Findings";
  if (!form_.fileName.empty()) text += " for " + std::string(form_.fileName);
  return text +
         (form_.lines ? " (rows, columns and lines count from 1"
                      : " (rows and columns count from 1") +
         ", each face as on the net):";
}

void Answer::skippedWords(const SkippedWord* except) {
  for (const SkippedWord& word : words_.skippedWords()) {
    if (&word == except) continue;
    finding(lineLead(word.line) + quoted(word.text) +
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
    const std::string ends =
        form_.lines ? ": the file ends at line " +
                          std::to_string(words_.lastLine()) + ", and "
                    : ", and ";
    if (words_.lastLine() == 0 && form_.lines) {
      finding(
          "the file is empty: no colour words, and every sticker stays "
          "empty" +
          emptyMark() + '.');
    } else if (count == 0) {
      finding("no colour words" + ends + "every sticker stays empty" +
              emptyMark() + '.');
    } else {
      finding("only " + std::to_string(count) + " of 54 colour words" + ends +
              "from " + stickerName(count) + " on the stickers stay empty" +
              emptyMark() + '.');
    }
  } else if (words_.hasExtraColourWord()) {
    const std::string at =
        form_.lines ? " at line " + std::to_string(words_.line(kStickerCount))
                    : "";
    finding("more than 54 colour words: the 55th, " +
            colour(words_.code(kStickerCount)) + at +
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
  std::vector<std::string> phrases;
  if (wordCount && !wordCountPhrase().empty())
    phrases.push_back(wordCountPhrase());
  for (std::string& phrase : summaryPhrases(analysis_.findings, !pieces))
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

void Answer::repairs(const std::vector<Repair>& found) {
  if (found.size() == 1) {
    const Repair& r = found[0];
    finding(text_.repair(r));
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
  // Several: when they are all an edge turned over in place, the finding of
  // the flipped edge says that any edge would do, which they only repeat.
  if (std::all_of(found.begin(), found.end(), isEdgeTurnedOver)) {
    skippedWords();
    wordCount();
    cubeFindings();
    return;
  }
  // Built up in place: GCC 12 at -O3 on 32-bit machines warns falsely of
  // overlapping copies in a literal added to a temporary string.
  std::string several = std::to_string(found.size());
  several +=
      " different changes each make the cube real, and the colours alone "
      "cannot tell which one is the mistake. ";
  if (found.size() > kListedRepairs) {
    several += "The first ";
    several += std::to_string(kListedRepairs);
    several += " follow.";
  } else {
    several += "They follow.";
  }
  finding(several);
  for (std::size_t i = 0; i < std::min(found.size(), kListedRepairs); ++i)
    finding(text_.repair(found[i]));
  // Changes of one size change the same words: the count is explained by
  // all of them or by none.
  const bool wordsExplained = found[0].kind == RepairKind::kWordMissing ||
                              found[0].kind == RepairKind::kWordTooMany;
  explained("Each of them", wordsExplained);
  skippedWords();
  if (!wordsExplained) wordCount();
}

// The findings about the cube itself, the most precise first: the colour
// counts only when nothing is known about single pieces.
void Answer::cubeFindings() {
  const bool pieces = piecesKnown();
  for (const CubeFinding& f : analysis_.findings) {
    if (f.kind != CubeFindingKind::kColourCount) finding(text_.cubeFinding(f));
  }
  if (pieces) return;
  for (const CubeFinding& f : analysis_.findings) {
    if (f.kind == CubeFindingKind::kColourCount) finding(text_.cubeFinding(f));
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
    lines.push_back(lineLead(word.line) + quoted(word.text) + ": " +
                    whySkipped(word.nearMiss) + '.');
  }
  if (const long long more = words_.unlistedSkippedWords(); more > 0) {
    lines.push_back("and " +
                    plural(more, "more skipped word", "more skipped words") +
                    " like these, not listed.");
  }
  if (words_.hasExtraColourWord()) {
    lines.push_back(lineLead(words_.line(kStickerCount)) +
                    colour(words_.code(kStickerCount)) +
                    ", a colour word after the 54th: vestrel reads no "
                    "further.");
  }
  if (lines.empty()) return;
  out_ << "\nSkipped words that look like colour words (the cube is real "
          "without them, so they are notes):\n";
  for (const std::string& line : lines) out_ << "- " << line << '\n';
}

}  // namespace

int writeCheck(std::ostream& out, const FileReading& reading,
               Colouring colouring, const CheckForm& form) {
  if (form.drawing) {
    out << "The cube as vestrel reads it, each face as in the file:\n\n";
    drawNet(out, reading.record, reading.colourWords(), colouring);
    out << '\n';
  }
  Answer answer(out, reading, form);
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
