#!/usr/bin/env bash
# Builds the four fuzz targets (preset "fuzz": clang, libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer) and runs each for a bounded
# time from the seeds in fuzz/seeds, as the CTest tests fuzz.reader,
# fuzz.program, fuzz.check and fuzz.solve (fuzz/run_fuzzer.sh), two at a time. Any
# finding fails the stage; the input that caused it is kept in
# build/fuzz/fuzz/<target>/findings/.
#
# VESTREL_FUZZ_SECONDS sets the time per target (default 60).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh build fuzz
cmake --preset fuzz
cmake --build --preset fuzz
ctest --preset fuzz
