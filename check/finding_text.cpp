/*
 * Turns the checker's repairs and findings into English sentences. FindingText builds them from
 * sticker and face names (check/wording.h), adding the line of the file that holds each word when
 * lines_ is set. repair words the single typing slip that makes the cube real, with its own helper
 * for a missing word, an extra word and a face typed turned or mirrored. cubeFinding words what is
 * wrong with colours and pieces, and passes piece-level findings to pieceFinding and whole-cube
 * sums to sumFinding. Colours come from reading_.record, while lines and extra words come from
 * words_.
 */
#include "check/finding_text.h"

#include <algorithm>
#include <string_view>

#include "check/near_miss.h"
#include "check/wording.h"
#include "cube/pieces.h"
#include "tools/file_start.h"

namespace vestrel::check {

// Only stickers read from a colour word have a line, so an index at or past colourWords() is named
// without one.
std::string FindingText::sticker(StickerIndex s) const {
  std::string name = stickerName(s);
  if (lines_ && s < words_.colourWords()) {
    name += " (line " + std::to_string(words_.line(s)) + ')';
  }
  return name;
}

std::string FindingText::stickers(const std::vector<StickerIndex>& list) const {
  std::vector<std::string> names;
  for (StickerIndex s : list) names.push_back(sticker(s));
  return listed(names, ", ");
}

// "line 4" or "lines 2 to 4": where the words of a face stand.
std::string FindingText::faceLines(FaceIndex face) const {
  long long first = words_.line(kStickersPerFace * face), last = first;
  for (int p = 1; p < kStickersPerFace; ++p) {
    const long long line = words_.line(kStickersPerFace * face + p);
    first = std::min(first, line);
    last = std::max(last, line);
  }
  return first == last
             ? "line " + std::to_string(first)
             : "lines " + std::to_string(first) + " to " + std::to_string(last);
}

std::string FindingText::face(FaceIndex f) const {
  if (!lines_) return std::string(kFaceNames[f]);
  return std::string(kFaceNames[f]) + " (" + faceLines(f) + ')';
}

// Empty without lines, so a sentence can begin with it in either form.
std::string FindingText::lineLead(long long line) const {
  return lines_ ? "line " + std::to_string(line) + ": " : "";
}

// r.first is the place where a word is missing, and r.colour is the colour proposed for that
// place.
std::string FindingText::missingWordText(const Repair& r) const {
  const int place = r.first;
  const Gap& gap = words_.gap(place);
  // When the missing word is the last sticker, place 53, no later sticker exists to move.
  const std::string later = place + 1 < kStickerCount
                                ? ", and every later sticker one place on,"
                                : "";
  std::string text;
  // A single skipped word that is not a face label is treated as the missing word and quoted. In
  // every other case (no skipped word, several, or a face label) the sentence only says a word is
  // missing and names the sticker before it, or the first colour word when place is 0.
  if (gap.words == 1 && !isFaceLabel(gap.first.head)) {
    text = lineLead(gap.first.line) + quoted(gap.first.head, gap.first.cut) +
           " is skipped where " + stickerName(place) + " belongs; with " +
           colour(r.colour) + " for it" + later + " the cube is real.";
  } else {
    text = "a word is missing where " + stickerName(place) + " belongs, " +
           (place == 0
                ? "before the first colour word" +
                      (lines_ ? " (line " + std::to_string(words_.line(0)) + ')'
                              : std::string())
                : "just after " + sticker(place - 1)) +
           ": with " + colour(r.colour) + " there" + later +
           " the cube is real.";
  }
  // samePlaces counts the further places where the same colour could go and give the same cube:
  // putting a colour next to a run of that colour changes nothing.
  if (r.samePlaces == 1) {
    text += " With it one place later, after the " + colour(r.colour) +
            " there, the cube is the same.";
  } else if (r.samePlaces > 1) {
    text += " With it up to " + std::to_string(r.samePlaces) +
            " places later, among the " + colour(r.colour) +
            " there, the cube is the same.";
  }
  // When the word missing at place 0 is a lone skipped word that isMarkedColourWord recognises,
  // the byte-order-mark advice is added, with its first character replaced by "T" so that it
  // starts a sentence.
  if (place == 0 && gap.words == 1 &&
      tools::isMarkedColourWord(gap.first.head)) {
    text += " T" + std::string(tools::kByteOrderMarkAdvice.substr(1)) + '.';
  }
  // heardColourWords() counts up to 55, so this holds when the file gave at least 54 colour words,
  // and then the inserted word pushes the one read as sticker 53 off the cube.
  if (words_.heardColourWords() >= kStickerCount) {
    // The last colour word read moves past the cube.
    const int last = kStickerCount - 1;
    text += " The " + colour(words_.code(last)) +
            (lines_ ? " on line " + std::to_string(words_.line(last)) + ","
                    : std::string()) +
            " read as " + stickerName(last) + (lines_ ? "," : "") +
            " is then the colour word after the 54th, which vestrel does "
            "not read.";
  }
  return text;
}

// r.first is the colour word to drop. The colour word after the 54th, entry kStickerCount of
// words_, then fills the last place, so its colour and line are named.
std::string FindingText::tooManyText(const Repair& r) const {
  const int word = r.first;
  const std::string after =
      colour(words_.code(kStickerCount)) +
      (lines_ ? " on line " + std::to_string(words_.line(kStickerCount))
              : std::string());
  std::string text = lineLead(words_.line(word)) + "the " + colour(r.colour) +
                     " read as " + stickerName(word) +
                     " is one word too many; ";
  // When the dropped word is sticker 53 itself, nothing shifts and the extra word simply takes its
  // place.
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
  // Here samePlaces counts the words of the same colour that follow, any one of which could be
  // dropped instead for the same cube.
  if (r.samePlaces == 1) {
    text += " Without the " + colour(r.colour) +
            " just after it instead, the cube is the same.";
  } else if (r.samePlaces > 1) {
    text += " Without any of the " + std::to_string(r.samePlaces) + " " +
            colour(r.colour) + " just after it instead, the cube is the same.";
  }
  return text;
}

std::string FindingText::typedFaceText(const Repair& r) const {
  // Indexed by r.quarterTurns, 0 to 3.
  static constexpr std::string_view kTurned[] = {
      "", "a quarter turn clockwise", "half a turn",
      "a quarter turn anticlockwise"};
  const std::string turned(kTurned[r.quarterTurns]);
  if (!r.mirrored) {
    return face(r.face) + " is typed turned " + turned +
           ": turned back, the cube is real.";
  }
  // A mirror with no turn reverses each row, and a mirror with a half turn amounts to reversing
  // the order of the rows, so these two cases get their own wording; a mirror with a quarter turn
  // is named by its turn.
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

// Each kind of repair becomes one sentence: the colours now read come from the record, and the
// proposed ones from r.
std::string FindingText::repair(const Repair& r) const {
  const CubeState& cube = reading_.record;
  switch (r.kind) {
    case RepairKind::kStickerChanged:
      return sticker(r.first) + " reads " + colour(stickerAt(cube, r.first)) +
             "; with " + colour(r.colour) + " there the cube is real.";
    case RepairKind::kStickersExchanged: {
      const ColourCode a = stickerAt(cube, r.first),
                       b = stickerAt(cube, r.second);
      // When both exchanged stickers are face centres, they are named as the centres of their
      // faces, with the line of each when lines are shown, instead of by row and column.
      if (r.first == centreOf(faceOfSticker(r.first)) &&
          r.second == centreOf(faceOfSticker(r.second))) {
        const auto centre = [&](StickerIndex s) {
          return std::string(kFaceNames[faceOfSticker(s)]) +
                 (lines_ ? " (line " + std::to_string(words_.line(s)) + ')'
                         : std::string());
        };
        return "the centres of " + centre(r.first) + " and " +
               centre(r.second) + " read " + colour(a) + " and " + colour(b) +
               "; exchanged, the cube is real.";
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

// For each colour of the finding, this collects every face whose centre shows it, so a colour
// found on several centres gives several faces.
std::string FindingText::oppositeFaces(const CubeFinding& f) const {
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

// The colours listed as shown follow the order of f.stickers. In the mirror-image sentence that
// order is called clockwise, and f.colours gives the real corner's order.
std::string FindingText::pieceFinding(const CubeFinding& f) const {
  const std::string at =
      "the " + pieceName(f.stickers) + " at " + stickers(f.stickers);
  std::vector<ColourCode> shown;
  for (StickerIndex s : f.stickers)
    shown.push_back(stickerAt(reading_.record, s));
  switch (f.kind) {
    case CubeFindingKind::kDoubledColour:
      return at + " shows " + colourList(shown) +
             ": no piece has one colour twice.";
    case CubeFindingKind::kOppositeColours:
      return at + " shows " + colourList(shown) + ": " + colour(f.colours[0]) +
             " and " + colour(f.colours[1]) +
             " belong to opposite faces (their centres are on " +
             oppositeFaces(f) + "), and no piece has both.";
    case CubeFindingKind::kMirrorImage:
      return at + " shows " + colourList(shown) +
             " clockwise, but the real corner of these colours runs " +
             colourList(f.colours) + ": this one is its mirror image.";
    default: return {};
  }
}

// The three sums belong to no single piece: without a change that points at
// one, the colours cannot tell which piece is wrong, and the finding says so
// rather than name one.
std::string FindingText::sumFinding(const CubeFinding& f) const {
  // f.count is the corners' total twist in thirds of a turn clockwise, and any value but 1 is
  // worded as two thirds. One third clockwise is undone by turning one corner a third
  // anticlockwise; two thirds clockwise is undone by turning one corner a third clockwise.
  switch (f.kind) {
    case CubeFindingKind::kTwistedCorners:
      return std::string(
                 "a corner is twisted: together the corners are "
                 "turned ") +
             (f.count == 1 ? "a third" : "two thirds") +
             " of a turn clockwise, and turning one corner a third of a turn " +
             (f.count == 1 ? "anticlockwise" : "clockwise") +
             " in place would set that right; which corner cannot be known "
             "from the colours alone.";
    case CubeFindingKind::kFlippedEdge:
      return "an edge is flipped: turning one edge over in place would set the "
             "edges right; which edge cannot be known from the colours alone.";
    case CubeFindingKind::kSwappedPieces:
      return "two pieces are swapped: the corners and the edges are arranged "
             "by "
             "permutations of opposite parity, one odd and one even, and "
             "swapping two corners or two edges would set that right; which "
             "two "
             "cannot be known from the colours alone.";
    default: return {};
  }
}

// Findings about colour counts, centres and whole pieces are worded here; piece-level and sum
// findings go to their helpers.
std::string FindingText::cubeFinding(const CubeFinding& f) const {
  switch (f.kind) {
    // f.count is how many stickers show f.colours[0], a count other than 9.
    case CubeFindingKind::kColourCount:
      return colour(f.colours[0]) + " is on " +
             plural(f.count, "sticker", "stickers") + ", not 9.";
    case CubeFindingKind::kSharedCentre: {
      std::vector<std::string> centres;
      for (StickerIndex s : f.stickers) centres.push_back(sticker(s));
      // Two centres are "both", three or more are "all".
      return "the centres " + listed(centres) +
             (f.stickers.size() > 2 ? " are all " : " are both ") +
             colour(f.colours[0]) +
             ": each face's centre needs a colour of its own, so the pieces "
             "are not checked.";
    }
    case CubeFindingKind::kRepeatedPiece: {
      std::vector<std::string> places;
      for (const auto& place : f.places)
        places.push_back("at " + stickers(place));
      // A count of 2 reads "twice"; every other count goes through plural.
      const std::string times = f.count == 2 ? std::string("twice")
                                             : plural(f.count, "time", "times");
      // f.places holds one sticker list for each copy of the piece, and the first list names the
      // kind of piece.
      return "the " + pieceName(f.places[0]) + " of " + colourList(f.colours) +
             " is there " + times + ": " + listed(places, "; and ") + '.';
    }
    case CubeFindingKind::kMissingPiece:
      // Three colours mean a corner; any other count is worded as an edge.
      return "no " + std::string(f.colours.size() == 3 ? "corner" : "edge") +
             " shows " + colourList(f.colours) + ": that piece is missing.";
    case CubeFindingKind::kDoubledColour:
    case CubeFindingKind::kOppositeColours:
    case CubeFindingKind::kMirrorImage: return pieceFinding(f);
    case CubeFindingKind::kTwistedCorners:
    case CubeFindingKind::kFlippedEdge:
    case CubeFindingKind::kSwappedPieces: return sumFinding(f);
  }
  return {};
}

}  // namespace vestrel::check
