/*
 * Builds the English of vestrel-check's answer: quoting words, naming stickers and colours,
 * joining lists and counting things. Summary gathers cube findings into short phrases. Colour
 * counts come first as one phrase, then centre and sum findings in the order met, then corners and
 * edges tallied by what is wrong with them. summaryPhrases feeds it the findings, leaving out the
 * colour counts on request. whySkipped and meantAs turn a skipped word's NearMiss and shift into
 * sentences.
 */
#include "check/wording.h"

#include <algorithm>
#include <cstddef>

#include "cube/pieces.h"
#include "tools/file_start.h"

namespace vestrel::check {
namespace {

// How much of a skipped word is shown.
constexpr std::size_t kShownWordBytes = 40;

// Maps a full colour name to its two-letter text; any other string comes back unchanged, which
// whySkipped uses to tell names from texts.
std::string_view textOfName(std::string_view name) {
  for (int i = 0; i < kColourCount; ++i) {
    if (kColourNames[i] == name) return kColourTexts[i];
  }
  return name;
}

// A short name for what each cube finding says, gathered to sum up what a
// change explains: pieces are counted by kind, not named.
struct Summary {
  std::vector<std::string> counts;  // "Pk is on 10 stickers", "Gn on 8"
  std::vector<std::string> other;
  long long badCorners = 0, badEdges = 0;
  long long repeatedCorners = 0, repeatedEdges = 0;
  long long missingCorners = 0, missingEdges = 0;

  void add(const CubeFinding& f) {
    switch (f.kind) {
      case CubeFindingKind::kColourCount:
        // Only the first count says "is on" and names stickers; later ones shorten to "on N", so
        // the list reads "Pk is on 10 stickers and Gn on 8".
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
        // The kind is told by sticker count, 3 for a corner; a repeated piece is judged by its
        // first place's size, a missing one by its number of colours.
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
    // Every colour count joins into a single phrase. Corners then edges of one kind form one
    // phrase: one bad corner and two missing edges give "a corner that no cube has" and "2 edges
    // missing".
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

}  // namespace

std::string quoted(std::string_view word, bool cut) {
  // Only bytes 0x21 to 0x7E show as themselves. A quote or backslash gets a backslash before it,
  // and spaces, control bytes and bytes past ASCII become \x with two upper-case hex digits.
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
  // The dots appear when the word was cut on reading or runs past the 40 shown bytes.
  if (cut || word.size() > kShownWordBytes) text += "...";
  return text + '"';
}

std::string listed(const std::vector<std::string>& items,
                   std::string_view last) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // The last separator goes only before the final item: one item gets none, three get ", " then
    // last, and an empty list gives an empty string.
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

std::string plural(long long count, std::string_view one,
                   std::string_view many) {
  // Only exactly 1 takes the singular; 0 takes the plural.
  return std::to_string(count) + ' ' + std::string(count == 1 ? one : many);
}

std::string counted(long long count, std::string_view one) {
  if (count > 1) return std::to_string(count) + ' ' + std::string(one) + 's';
  // A count of 1 or less gets "a", or "an" when one starts with e, as for "edge"; one must not be
  // empty, since its first byte is read.
  return (one.front() == 'e' ? "an " : "a ") + std::string(one);
}

std::string whySkipped(const NearMiss& miss) {
  std::vector<std::string> targets(miss.targets.begin(), miss.targets.end());
  switch (miss.kind) {
    case NearMissKind::kOtherCase:
      // Both this case and kColourName read only the first target, so at least one must be
      // present.
      return "colour words are case-sensitive, write " + targets[0];
    case NearMissKind::kColourName:
      return "only the two-letter colour words count, write " +
             std::string(textOfName(targets[0])) + " for " + targets[0];
    case NearMissKind::kGlued:
      return "a colour word must stand alone between white space, and this "
             "word holds " +
             listed(targets);
    case NearMissKind::kOneLetterAway: {
      // When the targets leave a single possible colour they join with " and from ", otherwise
      // with " or ".
      const bool oneColour = possibleColours(miss).size() == 1;
      for (std::string& target : targets) {
        // A full colour name gains its text in brackets, Blue becoming "Blue (written Be)"; a
        // target already written as a text stays as it is.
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
  // Reached only for a kind outside the cases above, which gives an empty reason.
  return {};
}

std::string pieceName(const std::vector<StickerIndex>& stickers) {
  return stickers.size() == 3 ? "corner" : "edge";
}

std::string meantAs(const SkippedWord& word) {
  const int count = word.nearMiss.stickers;
  // The word's sticker equals the colour words before it only when no earlier skipped word added
  // stickers.
  const bool alone =
      word.sticker == word.colourWordsBefore;  // no slip before it
  std::string text =
      !alone ? "If it and the skipped words above were meant as stickers"
      : count == 1
          ? "If it was meant as a sticker"
          : "If it was meant as " + plural(count, "sticker", "stickers");
  // A starting place at or past 54 lies outside the cube, so no sticker is named.
  if (word.sticker >= kStickerCount)
    return text + ", the file holds more than 54 stickers.";
  // With 10 colour words before it, no earlier slip and a word standing for 2, this gives "If it
  // was meant as 2 stickers, they start at", then the name of sticker 10 and a shift of "2
  // places".
  text += count == 1 ? ", it is "
          : alone    ? ", they start at "
                     : ", its " + std::to_string(count) + " start at ";
  // A shift of 1 is written "one place" rather than "1 place".
  const std::string places = word.shift == 1
                                 ? std::string("one place")
                                 : plural(word.shift, "place", "places");
  return text + stickerName(word.sticker) +
         ", and every later sticker has shifted by " + places + '.';
}

std::string stickerName(StickerIndex s) {
  // Positions run row by row within the face: position 5 is row 2 column 3.
  const int position = s % kStickersPerFace;
  return std::string(kFaceNames[faceOfSticker(s)]) + " row " +
         std::to_string(position / 3 + 1) + " column " +
         std::to_string(position % 3 + 1);
}

std::vector<std::string> summaryPhrases(
    const std::vector<CubeFinding>& findings, bool withCounts) {
  Summary summary;
  for (const CubeFinding& f : findings) {
    // Without withCounts the colour-count findings are dropped before summing, so no counts phrase
    // appears.
    if (withCounts || f.kind != CubeFindingKind::kColourCount) summary.add(f);
  }
  return summary.phrases();
}

}  // namespace vestrel::check
