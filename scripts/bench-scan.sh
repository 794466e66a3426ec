#!/usr/bin/env bash
# The photo reader's face finder: builds the benchmarks (preset "perf", in
# build/perf), runs the scan benchmarks (decoding a 1920 x 1080 JPEG and
# finding the face in it, finding it in a 640 x 480 picture, and the steps
# of a find apart), then the sweep over photos rendered at random
# conditions within the finder's limits: at 640 x 480 as PNG and as JPEG,
# and at 1920 x 1080 as JPEG. Everything lands in out/bench-scan/ as well
# as on the screen. No test runs it.
#
#   bash scripts/bench-scan.sh [benchmark flags...]
#
# REPETITIONS (default 5): repetitions of every benchmark; the report shows
#   their mean, median and spread.
# PHOTOS (default 1000): photos of each 640 x 480 sweep; a fifth of it at
#   1920 x 1080.
# Flags go to the benchmarks, e.g. --benchmark_filter=scan/find.
set -euo pipefail
cd "$(dirname "$0")/.."
repetitions=${REPETITIONS:-5}
photos=${PHOTOS:-1000}
build=build/perf
out=out/bench-scan

bash scripts/install-deps.sh build bench
cmake --preset perf >/dev/null
cmake --build --preset perf --target vestrel_bench vestrel_scan_sweep >/dev/null
mkdir -p "$out"

echo "=== $(uname -m), $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo |
  cut -d: -f2 | sed 's/^ *//'), load $(cut -d' ' -f1-3 /proc/loadavg)," \
  "$(date -u '+%Y-%m-%d %H:%M UTC')" | tee "$out/machine.txt"

echo "=== scan benchmarks, repetitions: ${repetitions}"
"$build/bench/vestrel_bench" --benchmark_filter='^scan/' \
  --benchmark_repetitions="$repetitions" \
  --benchmark_report_aggregates_only=true "$@" | tee "$out/benchmarks.txt"

sweep="$build/bench/vestrel_scan_sweep"
echo
echo "=== sweep: ${photos} photos, 640 x 480, PNG"
"$sweep" --photos "$photos" --seed 1 | tee "$out/sweep-640x480-png.txt" |
  sed -n '/^condition/,$p'
echo
echo "=== sweep: ${photos} photos, 640 x 480, JPEG quality 75"
"$sweep" --photos "$photos" --seed 2 --jpeg 75 |
  tee "$out/sweep-640x480-jpeg75.txt" | sed -n '/^condition/,$p'
echo
echo "=== sweep: $((photos / 5)) photos, 1920 x 1080, JPEG quality 90"
"$sweep" --photos "$((photos / 5))" --seed 3 --size 1920x1080 --jpeg 90 |
  tee "$out/sweep-1920x1080-jpeg90.txt" | sed -n '/^condition/,$p'
echo
echo "each photo not found right is listed in $out/sweep-*.txt"
