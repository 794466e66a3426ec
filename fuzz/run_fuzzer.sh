#!/usr/bin/env bash
# Runs one fuzz target for a bounded time, starting from its seeds; CTest
# calls it (tests fuzz.reader, fuzz.program, fuzz.check, fuzz.solve,
# fuzz.image and fuzz.rgb).
#
#   run_fuzzer.sh FUZZER WORK_DIR SEEDS DICTIONARY SECONDS
#
# VESTREL_FUZZ_SECONDS, when set, overrides SECONDS (the target's share of
# the stage's time, fuzz/CMakeLists.txt). The corpus grows in
# WORK_DIR/corpus, never among the seeds, and starts empty each time:
# libFuzzer first runs every input it holds before it looks at the clock,
# and a whole-program run takes up to a second. A finding fails the run;
# its input is kept in WORK_DIR/findings/ and the end of the log is shown.
set -euo pipefail
fuzzer=$1 work=$2 seeds=$3 dictionary=$4
seconds=${VESTREL_FUZZ_SECONDS:-$5}

rm -rf "$work/corpus"
mkdir -p "$work/corpus" "$work/findings"
log=$work/fuzz.log
echo "fuzzing $(basename "$fuzzer") for ${seconds} s"
# One whole-program run that fills the table takes about a second, and a
# picture of 8000 x 6000 a few seconds under the sanitizers; the per-input
# limit is far above that, so only a hang reaches it.
if ! "$fuzzer" -max_total_time="$seconds" -timeout=300 \
    -dict="$dictionary" -artifact_prefix="$work/findings/" \
    -print_final_stats=1 "$work/corpus" "$seeds" >"$log" 2>&1; then
  tail -n 60 "$log"
  echo "finding: input kept in $work/findings/"
  exit 1
fi
grep -E '^Done [0-9]+ runs' "$log"
