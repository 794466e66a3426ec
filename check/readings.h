#pragma once
// The skipped words read as the colour words they look like: vestrel-check
// tries each slip (check/near_miss.h) as every colour it may have been
// meant as, and keeps the readings under which the file is a real cube.
// Beside the repairs of check/repair.h, which change the colour words as
// read, this changes which words are read.

#include <vector>

#include "check/file_words.h"
#include "cube/colours.h"

namespace vestrel::check {

// One reading of the listed skipped words: for each, in file order, the
// colours it is read as (one per sticker it stands for).
using SlipReading = std::vector<std::vector<ColourCode>>;

// The colour words as read, the one after the 54th included.
std::vector<ColourCode> heardColours(const FileWords& words);

// The readings of the skipped words that make the file a real cube, in the
// order of their choices (the first word's varying fastest): each word as
// one of the colour words it may have been meant as, the colour words after
// them moved on and those beyond the 54th sticker left out. Nothing when
// there are no skipped words, when some are not listed, or when more than
// 64 readings are possible.
std::vector<SlipReading> workingReadings(const FileWords& words);

}  // namespace vestrel::check
