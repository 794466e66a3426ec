#pragma once
// The words vestrel-check builds its answer from: stickers, colours and
// skipped words named the same way in every finding, lists and counts in
// plain English, and the short phrases that sum up what a change explains.
//
// Stickers are named by face, row and column, rows and columns counted from
// 1 as the face is drawn (and typed in the file).

#include <string>
#include <string_view>
#include <vector>

#include "check/file_words.h"
#include "check/near_miss.h"
#include "cube/colours.h"
#include "cube/cube_analysis.h"
#include "cube/cube_state.h"

namespace vestrel::check {

// "Front row 2 column 3" for sticker s.
std::string stickerName(StickerIndex s);

// The word in double quotes, bytes outside printable ASCII as \xNN, at most
// its first 40 bytes; "..." after them when it is longer or when cut (the
// word was longer than what was kept of it).
std::string quoted(std::string_view word, bool cut = false);

// "A", "A and B", "A, B and C" (with last for the final " and ").
std::string listed(const std::vector<std::string>& items,
                   std::string_view last = " and ");

// "Be, Gn, Rd".
std::string colourList(const std::vector<ColourCode>& colours);

// "Be".
std::string colour(ColourCode code);

// "1 sticker", "2 stickers".
std::string plural(long long count, std::string_view one,
                   std::string_view many);

// "a corner", "an edge", "2 corners".
std::string counted(long long count, std::string_view one);

// Why a skipped word is taken for a slip.
std::string whySkipped(const NearMiss& miss);

// "corner" or "edge", by the number of a piece's stickers.
std::string pieceName(const std::vector<StickerIndex>& stickers);

// What a skipped word would have been, had it and the skipped words before
// it been read as the colour words they resemble.
std::string meantAs(const SkippedWord& word);

// What the findings say, one short phrase each ("Pk is on 10 stickers, Gn
// on 8", "two pieces swapped", "a corner that no cube has"), pieces counted
// by kind; the colour counts only when withCounts.
std::vector<std::string> summaryPhrases(
    const std::vector<CubeFinding>& findings, bool withCounts);

}  // namespace vestrel::check
