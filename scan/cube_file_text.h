#pragma once
// A resolved cube as a cube file, and vestrel-check's answer for it.
//
// The file is the one the page's "Save cub0.txt" writes: for each face in
// vestrel's order its name on a line of its own, then its three rows of
// three colour words, a space between two words. Every line ends with CR
// LF, as vestrel's own report does, so the file is the same bytes on every
// platform and opens as lines in any editor; vestrel reads LF and CR LF
// alike and skips the face names, so it reads the file as this cube.

#include <string>

#include "cube/cube_state.h"

namespace vestrel::scan {

std::string cubeFileText(const CubeState& cube);

// vestrel-check's whole answer for that file, as it prints it without
// colours.
std::string checkAnswerText(const CubeState& cube);

// The findings of that answer alone: its lines that start with "- ", each
// ending with a line feed; empty for a real cube.
std::string checkFindingsText(const CubeState& cube);

}  // namespace vestrel::scan
