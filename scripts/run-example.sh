#!/usr/bin/env bash
# Builds vestrel and runs it on a cube file (default: examples/cub0.txt) in
# the folder out/run, then shows the exit status and the report.
set -euo pipefail
cd "$(dirname "$0")/.."
cube=${1:-examples/cub0.txt}
cmake -S . -B build/example -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DVESTREL_BUILD_TESTS=OFF -DVESTREL_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build/example --target vestrel >/dev/null
mkdir -p out/run
cp "$cube" out/run/cub0.txt
status=0
(cd out/run && ../../build/example/vestrel) || status=$?
echo "exit status: ${status}"
echo "report out/run/outcub.txt:"
cat out/run/outcub.txt
echo
