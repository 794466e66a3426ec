#!/usr/bin/env bash
# Builds vestrel and runs it on a cube file (default: examples/cub0.txt) in
# the folder out/run, then shows the exit status and the report.
set -euo pipefail
cd "$(dirname "$0")/.."
cube=${1:-examples/cub0.txt}
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release --target vestrel >/dev/null
mkdir -p out/run
cp "$cube" out/run/cub0.txt
status=0
(cd out/run && ../../build/release/vestrel) || status=$?
echo "exit status: ${status}"
echo "report out/run/outcub.txt:"
cat out/run/outcub.txt
echo
