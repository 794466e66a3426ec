#pragma once
// The verdict on a cube file in words, for both companion tools, so that
// they never disagree on what a cube is. vestrel-solve says what the cube
// is, then solves it or points to vestrel-check; vestrel-check, which is
// there to explain vestrel's runs, also says what vestrel will do with it.

#include <string>

#include "cube/cube_analysis.h"

namespace vestrel::tools {

enum class VerdictDetail {
  kCube,            // what the cube is: "not a real cube: no turning can ..."
  kCubeAndVestrel,  // and what vestrel's run on it will end with
};

// The verdict on a file with colourWords colour words (a verdict on the
// cube only when there are 54), one sentence ending in a full stop.
std::string verdictText(Verdict verdict, int colourWords, VerdictDetail detail);

}  // namespace vestrel::tools
