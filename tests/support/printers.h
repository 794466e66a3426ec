#pragma once
// How test failures and test lists show the library's values: a record as
// its sticker codes face by face, an outcome by its name.

#include <ostream>

#include "cube/cube_state.h"
#include "cube/search_outcome.h"

namespace vestrel {

// "111111111 222222222 ...": the 54 codes as hex digits, a space between
// faces, and byte 27 when it is not 0.
void PrintTo(const CubeState& record, std::ostream* out);
void PrintTo(SearchOutcome outcome, std::ostream* out);

}  // namespace vestrel
