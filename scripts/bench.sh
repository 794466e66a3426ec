#!/usr/bin/env bash
# Builds the release program and the benchmarks (preset "perf", in
# build/perf), runs the benchmarks and times the real executable from process
# start to exit on a cube that fills the table, and vestrel-check on a few
# case files. Everything lands in out/bench/ as well as on the screen.
#
#   bash scripts/bench.sh [benchmark flags...]
#
# REPETITIONS (default 5): repetitions of every benchmark; the report shows
#   their mean, median and spread, and ends with the time of every "/scan"
#   benchmark divided by that of its "/index" twin, medians of the same run.
# RUNS (default 11): runs of the real executable; the median is reported.
# CUBE (default examples/cub0.txt): the cube for the end-to-end runs.
# Flags are passed to the benchmarks, e.g. --benchmark_filter=applyMove.
set -euo pipefail
cd "$(dirname "$0")/.."
repetitions=${REPETITIONS:-5}
runs=${RUNS:-11}
cube=${CUBE:-examples/cub0.txt}
build=build/perf
out=out/bench

bash scripts/install-deps.sh build bench
cmake --preset perf >/dev/null
cmake --build --preset perf --target vestrel vestrel-check vestrel_bench >/dev/null
mkdir -p "$out"

echo "=== benchmarks, repetitions: ${repetitions}"
"$build/bench/vestrel_bench" \
  --benchmark_repetitions="$repetitions" \
  --benchmark_report_aggregates_only=true \
  --benchmark_out="$out/benchmarks.json" --benchmark_out_format=json \
  "$@" | tee "$out/benchmarks.txt"

echo
echo "=== real executable on ${cube}, ${runs} runs, process start to exit"
run_dir="$out/run"
rm -rf "$run_dir"
mkdir -p "$run_dir"
exe="$(pwd)/$build/vestrel"
wall_times="$out/wall-seconds.txt"
: >"$wall_times"
TIMEFORMAT=%R
for _ in $(seq "$runs"); do
  cp "$cube" "$run_dir/cub0.txt"
  # The time builtin writes to the shell's error stream: keep only its line.
  { time (cd "$run_dir" && "$exe"); } 2>>"$wall_times"
done
tr -d '\r' <"$run_dir/outcub.txt" | awk 'END { print "last report line: " $0 }'
sort -n "$wall_times" | awk '{ t[NR] = $1 } END {
  printf "wall seconds: median %.3f, fastest %.3f, slowest %.3f\n",
         t[int((NR + 1) / 2)], t[1], t[NR] }'
if [ -x /usr/bin/time ]; then
  cp "$cube" "$run_dir/cub0.txt"
  /usr/bin/time -f "%M" -o "$out/peak-rss-kib.txt" \
    sh -c "cd '$run_dir' && '$exe'"
  awk '{ printf "peak resident memory: %d KiB (%.1f MiB)\n", $1, $1 / 1024 }' \
    "$out/peak-rss-kib.txt"
fi

echo
echo "=== vestrel-check, ${runs} runs each, process start to exit"
check_exe="$(pwd)/$build/check/vestrel-check"
for case in real-scramble repair-sticker-changed repair-word-missing-named \
  repair-word-missing-before-a-note face-from-inside swapped-corners \
  twisted-corner; do
  check_times="$out/check-$case-seconds.txt"
  : >"$check_times"
  for _ in $(seq "$runs"); do
    # Status 1 (findings) is an answer, not a failure.
    { time ("$check_exe" "tests/cases/check/$case/cub0.txt" >/dev/null ||
      true); } 2>>"$check_times"
  done
  sort -n "$check_times" | awk -v name="$case" '{ t[NR] = $1 } END {
    printf "%-28s median %.3f s, slowest %.3f s\n", name, t[int((NR + 1) / 2)],
           t[NR] }'
done
