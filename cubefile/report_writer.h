#pragma once
// The texts and layout of the report "outcub.txt".

#include <cstdint>

#include "cubefile/report_stream.h"
#include "search/search_context.h"

namespace vestrel {

// The four banner lines.
void printBanner(ReportStream& report);

// The banner, the heading "Cube <index>:" and the six faces of record index
// of the table, each row line ending in a tab and no line end after the last.
void printCube(ReportStream& report, const SearchContext& context,
               std::int32_t index);

// "Pure moves Moves performed" and one numbered entry per path slot, in slot
// order, each ending with a line end.
void printMoves(ReportStream& report, const SearchContext& context);

// "Run Engine quitted" and exactly one outcome: the table-full notice if
// overflowFlag is set, else the move list if solvedFlag is set, else the
// no-success notice.
void printOutcome(ReportStream& report, const SearchContext& context);

// What the report says after the banner when there is no cube to search.
void printIncompleteCubeFile(ReportStream& report, int colourWords);
void printUnreadableCubeFile(ReportStream& report);

}  // namespace vestrel
