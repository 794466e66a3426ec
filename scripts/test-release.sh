#!/usr/bin/env bash
# Release build with warnings as errors; unit and end-to-end tests.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS=-Werror
cmake --build build/release
ctest --test-dir build/release --output-on-failure -j2
