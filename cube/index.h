#pragma once
// Faces, slots, turns and table entries are counted with ints, which take
// part in arithmetic with negative values and -1 markers; the standard
// containers take std::size_t. at(i) is the one conversion between them.

#include <cstddef>

namespace vestrel {

// The container index of a count that is known not to be negative.
constexpr std::size_t at(int i) { return static_cast<std::size_t>(i); }

}  // namespace vestrel
