#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer
# (preset "asan") and runs the whole test suite; the end-to-end tests then run
# the sanitized executable, and any sanitizer report in it reaches the console
# they check. clang, so that this stage also compiles with a second compiler,
# warnings as errors; optimised with debug information, so that the runs that
# fill the whole table stay quick and the reports still name source lines.
# The benchmarks are no tests and are left out. The test preset sets the
# sanitizer options so that every report ends the process with a failure.
# Then the solver's unit tests, whose searches run on two and four threads,
# once more under ThreadSanitizer (preset "tsan": that test program alone).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh build tests sanitizers
cmake --preset asan
cmake --build --preset asan
ctest --preset asan
cmake --preset tsan
cmake --build --preset tsan
ctest --preset tsan
