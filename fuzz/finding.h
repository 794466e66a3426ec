#pragma once
// How a fuzz target reports a broken rule: a line on the error stream and an
// abort, which libFuzzer records as a crash together with the input.

#include <cstdio>
#include <cstdlib>

namespace vestrel::fuzz {

[[noreturn]] inline void reportFinding(const char* what) {
  std::fprintf(stderr, "FINDING: %s\n", what);
  std::fflush(stderr);
  std::abort();
}

inline void require(bool holds, const char* what) {
  if (!holds) reportFinding(what);
}

}  // namespace vestrel::fuzz
