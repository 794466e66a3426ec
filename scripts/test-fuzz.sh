#!/usr/bin/env bash
# Builds the two fuzz targets (clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs each for a bounded time, starting from
# the seed corpus in fuzz/seeds. Any finding fails the stage; the input that
# caused it is kept in build/fuzz/findings-<target>/.
#
# VESTREL_FUZZ_SECONDS sets the time per target (default 60).
set -euo pipefail
cd "$(dirname "$0")/.."

build=build/fuzz
seconds=${VESTREL_FUZZ_SECONDS:-60}

cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESTREL_SANITIZE=address,undefined \
  -DVESTREL_BUILD_FUZZERS=ON -DVESTREL_BUILD_TESTS=OFF \
  -DVESTREL_BUILD_BENCHMARKS=OFF -DCMAKE_CXX_FLAGS=-Werror
cmake --build "$build" -j2

# Runs one target. Its corpus grows in the build folder, never in fuzz/seeds,
# and starts empty each time: libFuzzer first runs every input it holds
# before it looks at the clock, and a whole-program run takes up to a second.
run_fuzzer() {
  local target=$1
  local corpus="$build/corpus-$target"
  local findings="$build/findings-$target/"
  local log="$build/$target.log"
  rm -rf "$corpus"
  mkdir -p "$corpus" "$findings"
  echo "fuzzing $target for ${seconds} s"
  # One whole-program run that fills the table takes about a second; the
  # per-input limit is far above that, so only a hang reaches it.
  if ! "$build/fuzz/vestrel_${target}_fuzzer" -max_total_time="$seconds" \
      -timeout=300 -dict=fuzz/cube_words.dict -artifact_prefix="$findings" \
      -print_final_stats=1 "$corpus" fuzz/seeds >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "$target: finding, input kept in $findings"
    return 1
  fi
  grep -E '^Done [0-9]+ runs' "$log"
}

run_fuzzer reader
run_fuzzer program
