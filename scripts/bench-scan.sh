#!/usr/bin/env bash
# The photo reader: builds the benchmarks and vestrel-scan (preset "perf",
# in build/perf), runs the scan benchmarks (decoding a 1920 x 1080 JPEG and
# finding the face in it, finding it in a 640 x 480 picture, the steps of a
# find apart, and resolving 54 colours), times the whole vestrel-scan
# process on six 1920 x 1080 JPEGs of a cube's faces (as rendered, and with
# a camera's noise, whose files are four times as large and slower to
# decode), then the sweep over photos rendered at random conditions within
# the finder's limits: at 640 x 480 as PNG and as JPEG, and at 1920 x 1080
# as JPEG. Everything lands in out/bench-scan/ as well as on the screen. No
# test runs it.
#
#   bash scripts/bench-scan.sh [benchmark flags...]
#
# REPETITIONS (default 5): repetitions of every benchmark; the report shows
#   their mean, median and spread.
# PHOTOS (default 1000): photos of each 640 x 480 sweep; a fifth of it at
#   1920 x 1080.
# RUNS (default 20): runs of the whole vestrel-scan on each set of six
#   photos; the median and the fastest are shown.
# Flags go to the benchmarks, e.g. --benchmark_filter=scan/find.
set -euo pipefail
cd "$(dirname "$0")/.."
repetitions=${REPETITIONS:-5}
photos=${PHOTOS:-1000}
runs=${RUNS:-20}
build=build/perf
out=out/bench-scan

bash scripts/install-deps.sh build bench
cmake --preset perf >/dev/null
cmake --build --preset perf --target vestrel_bench vestrel_scan_sweep \
  vestrel_scan_photo_set vestrel-scan >/dev/null
mkdir -p "$out"

echo "=== $(uname -m), $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo |
  cut -d: -f2 | sed 's/^ *//'), load $(cut -d' ' -f1-3 /proc/loadavg)," \
  "$(date -u '+%Y-%m-%d %H:%M UTC')" | tee "$out/machine.txt"

rm -f "$out/process.txt"
echo "=== scan benchmarks, repetitions: ${repetitions}"
"$build/bench/vestrel_bench" --benchmark_filter='^scan/' \
  --benchmark_repetitions="$repetitions" \
  --benchmark_report_aggregates_only=true "$@" | tee "$out/benchmarks.txt"

# The whole process, from its start to its exit, on six photos: wall time
# (what a user waits) and CPU time (user and system, what the machine's load
# leaves out), the median and the fastest of RUNS runs.
scan=$PWD/$build/scan/vestrel-scan
for noise in 1.5 6; do
  set_dir=$out/photos-1920x1080-noise-$noise
  rm -rf "$set_dir"
  "$build/bench/vestrel_scan_photo_set" "$set_dir" --size 1920x1080 --jpeg 90 \
    --noise "$noise"
  (cd "$set_dir" && "$scan" front.jpg back.jpg top.jpg bottom.jpg left.jpg right.jpg |
    cmp -s - cube.txt) || echo "vestrel-scan does not read the cube of $set_dir"
  times=$out/times-$noise.txt
  for ((i = 0; i < runs; i++)); do
    (cd "$set_dir" && /usr/bin/time -f '%e %U %S' "$scan" front.jpg back.jpg top.jpg \
      bottom.jpg left.jpg right.jpg 2>&1 >/dev/null | tail -n 1)
  done >"$times"
  wall=$(cut -d' ' -f1 "$times" | sort -n)
  cpu=$(awk '{ printf "%.2f\n", $2 + $3 }' "$times" | sort -n)
  middle=$(((runs + 1) / 2))
  echo "vestrel-scan, six 1920 x 1080 JPEGs (quality 90, noise ${noise}," \
    "$(du -k "$set_dir" | cut -f1) KiB): wall median $(sed -n "${middle}p" <<<"$wall") s," \
    "fastest $(head -n 1 <<<"$wall") s; CPU median $(sed -n "${middle}p" <<<"$cpu") s," \
    "least $(head -n 1 <<<"$cpu") s" | tee -a "$out/process.txt"
done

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
