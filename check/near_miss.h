#pragma once
// Words that vestrel skips although they look like colour words.
//
// vestrel takes a word as a sticker only when it is exactly one of the six
// two-letter colour words; anything else is a note. A note that is a colour
// word in another case, a colour word with other characters glued on, a
// word one letter away from a colour word, or a full colour name is far more
// likely a slip than a note: each such word, skipped, moves every later
// sticker. Face names and other words that merely resemble a colour word
// ("Back" is one letter from "Black") are ordinary notes.

#include <optional>
#include <string_view>
#include <vector>

#include "cube/colours.h"
#include "cubefile/cube_reader.h"

namespace vestrel::check {

enum class NearMissKind {
  kOtherCase,      // "be", "BE": a colour word in another case
  kColourName,     // "Blue", "red": a full colour name
  kGlued,          // "Be,", "(Rd)", "BeBk": colour words with more in the word
  kOneLetterAway,  // "Bl", "Blu": one letter added, lost, changed or swapped
  kByteOrderMark,  // the file's first word: a byte order mark, then a colour
                   // word (tools/file_start.h)
};

struct NearMiss {
  NearMissKind kind;
  // The colour words or names the word resembles or holds, in order; for
  // kGlued, one entry per colour word it holds.
  std::vector<std::string_view> targets;
  // How many stickers the word stands for: the number of colour words
  // glued into it, else 1.
  int stickers = 1;
};

// Longest word that is examined; a longer one is taken as a note.
inline constexpr std::size_t kLongestExaminedWord = kHeardWordBytes;

// How word (non-empty, free of white space, and not itself a colour word)
// resembles colour words, or nothing when it is an ordinary note;
// firstInFile for the file's first word, where a byte order mark may stand.
std::optional<NearMiss> nearMiss(std::string_view word,
                                 bool firstInFile = false);

// A face name or "Face" in any case, perhaps with a colon after it: a label
// people write beside the stickers, never a sticker typed wrong.
bool isFaceLabel(std::string_view word);

// The colours the word was most likely meant as, one per sticker it stands
// for; nothing when that is not clear: one letter away from two colours, as
// "Bl" from Be and Bk ("Pnk", one letter from Pk and from Pink, is clear).
std::optional<std::vector<ColourCode>> meantColours(const NearMiss& miss);

// For a word that stands for one sticker, every colour it may have been
// meant as, each once, in the order of its targets.
std::vector<ColourCode> possibleColours(const NearMiss& miss);

}  // namespace vestrel::check
