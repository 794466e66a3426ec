#!/usr/bin/env bash
# Builds vestrel (preset "program": the program alone) and runs it on a cube
# file (default: examples/cub0.txt) in the folder out/run, then shows the exit
# status and the report. Installs CMake, Ninja and g++ first if they are
# missing (Debian, as root).
set -euo pipefail
cd "$(dirname "$0")/.."
cube=${1:-examples/cub0.txt}
bash scripts/install-deps.sh build
cmake --preset program >/dev/null
cmake --build --preset program >/dev/null
mkdir -p out/run
cp "$cube" out/run/cub0.txt
status=0
(cd out/run && ../../build/program/vestrel) || status=$?
echo "exit status: ${status}"
echo "report out/run/outcub.txt:"
cat out/run/outcub.txt
echo
