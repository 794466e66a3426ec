#pragma once
// Cubes that many end-to-end tests feed the program, each chosen for what
// its report shows.

#include <string>

#include "support/expected_report.h"

namespace vestrel::e2e {

// The solved cube after three X0 turns, one X0 short of solved. Every face
// shows the code of another face in one of its columns, so a sticker read
// into the wrong place changes the report, and the search ends at the first
// move of the first node: one entry, "0)<tab>X0".
const Stickers& oneX0FromSolved();

// The whole report of a run on that cube.
std::string oneX0FromSolvedReport();

// The bytes of examples/cub0.txt, a scrambled cube that fills the table.
std::string exampleCubeFile();

}  // namespace vestrel::e2e
