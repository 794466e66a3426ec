#!/usr/bin/env bash
# Builds the release vestrel-solve and the solver's benchmark (preset
# "perf", in build/perf), runs the benchmark on uniformly random positions
# from a fixed seed, on one, two and four threads side by side (their
# answers must agree), then on the hard cubes of bench/cubes/, and times the
# real executable from process start to exit, one process per cube file,
# and its giving up under --max-turns 15. Everything lands in
# out/bench-solve/ as well as on the screen. No test runs it.
#
#   bash scripts/bench-solve.sh [benchmark flags...]
#
# CUBES (default 1000): positions the benchmark solves.
# VARIANTS (default 100): on that many of the positions, also run the search
#   with each speed or quality trick switched off beside the default, as
#   ratios from the same run; 0 skips them (they take several minutes).
# RUNS (default 40): runs of the real executable, each on a cube file of its
#   own; the median wall time and the largest peak memory are reported.
# Flags go to the benchmark, e.g. --seed 7 or --scramble 10.
set -euo pipefail
cd "$(dirname "$0")/.."
cubes=${CUBES:-1000}
variants=${VARIANTS:-100}
runs=${RUNS:-40}
build=build/perf
out=out/bench-solve

bash scripts/install-deps.sh build bench
cmake --preset perf >/dev/null
cmake --build --preset perf --target vestrel-solve vestrel_solve_bench \
  >/dev/null
mkdir -p "$out"
bench="$build/bench/vestrel_solve_bench"

echo "=== $(uname -m), $(nproc) cores, $(grep -m1 'model name' /proc/cpuinfo |
  cut -d: -f2 | sed 's/^ *//'), load $(cut -d' ' -f1-3 /proc/loadavg)," \
  "$(date -u '+%Y-%m-%d %H:%M UTC')" | tee "$out/machine.txt"

echo "=== solver benchmark, ${cubes} positions"
flags=(--cubes "$cubes")
if [ "$variants" != 0 ]; then flags+=(--variants "$variants"); fi
"$bench" "${flags[@]}" "$@" | tee "$out/benchmark.txt"

echo
for file in bench/cubes/*.txt; do
  echo "=== $file, 20 solves"
  "$bench" --file "$file" --cubes 20 | tee "$out/$(basename "$file" .txt).txt"
done

echo
echo "=== tables with and without symmetry"
"$bench" --compare-tables | tee "$out/tables.txt"

echo
echo "=== real vestrel-solve, ${runs} runs, one cube file each, start to exit"
cube_dir="$out/cubes"
rm -rf "$cube_dir"
mkdir -p "$cube_dir"
"$bench" --cubes "$runs" --seed 1 --write-cubes "$cube_dir"
exe="$(pwd)/$build/solve/vestrel-solve"
times="$out/process.txt"
: >"$times"
for file in "$cube_dir"/cube-*.txt; do
  # GNU time: wall seconds, peak resident KiB, CPU seconds of the process.
  /usr/bin/time -f "%e %M %U %S" -o "$out/one.txt" "$exe" "$file" >/dev/null
  cat "$out/one.txt" >>"$times"
done
# On a shared machine the wall time holds the time the process waited for a
# core; its CPU time does not.
sort -n "$times" | awk '{ t[NR] = $1; if ($2 > m) m = $2 } END {
  printf "wall seconds: median %.3f, fastest %.3f, slowest %.3f\n",
         t[int((NR + 1) / 2)], t[1], t[NR]
  printf "peak resident memory: largest %d KiB (%.1f MiB)\n", m, m / 1024 }' |
  tee "$out/process-summary.txt"
awk '{ print $3 + $4 }' "$times" | sort -n | awk '{ c[NR] = $1 } END {
  printf "CPU seconds (user and system): median %.3f, slowest %.3f\n",
         c[int((NR + 1) / 2)], c[NR] }' | tee -a "$out/process-summary.txt"

echo
echo "=== real vestrel-solve --max-turns 15 on a cube without such a solution"
for threads in 1 2; do
  /usr/bin/time -f "--threads $threads: %e s wall, %U s user, %S s system" \
    "$exe" --threads "$threads" --max-turns 15 \
    bench/cubes/hard-turned-centres.txt >/dev/null 2>"$out/one.txt" || true
  tail -n 1 "$out/one.txt" | tee -a "$out/give-up.txt"
done
