#pragma once
// The texts and layout of the report "outcub.txt". Every report starts with
// the banner; then come either the cube and the outcome of its search, or
// the reason why there is no cube to search.

#include <span>

#include "cube/cube_state.h"
#include "cube/move_code.h"
#include "cube/search_outcome.h"
#include "cubefile/report_stream.h"

namespace vestrel {

// The four banner lines.
void printBanner(ReportStream& report);

// The heading "Cube 0:" and the six faces of position, each row line ending in
// a tab, with no line end after the last.
void printCube(ReportStream& report, const CubeState& position);

// "Run Engine quitted" and the outcome: the move list for kSolved, one
// numbered entry per path entry, each ending with a line end; otherwise the
// table-full or no-success notice. path matters only for kSolved.
void printOutcome(ReportStream& report, SearchOutcome outcome,
                  std::span<const MoveCode> path);

// What the report says after the banner when there is no cube to search.
void printIncompleteCubeFile(ReportStream& report, int colourWords);
void printUnreadableCubeFile(ReportStream& report);

}  // namespace vestrel
