#!/usr/bin/env bash
# Release build (preset "release", warnings are errors) with the benchmarks;
# unit and end-to-end tests through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh build tests bench
cmake --preset release
cmake --build --preset release
ctest --preset release
