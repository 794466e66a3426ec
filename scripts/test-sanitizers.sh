#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs the whole test suite; the end-to-end tests then run the sanitized
# executable, and any sanitizer report in it reaches the console they check.
# clang, so that this stage also compiles with a second compiler, warnings as
# errors; optimised with debug information, so that the runs that fill the
# whole table stay quick and the reports still name source lines. The
# benchmarks are no tests and are left out.
set -euo pipefail
cd "$(dirname "$0")/.."

# Every report ends the process with a failure; the options reach the
# executable through the tests, which pass their environment on.
export ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_init_order=1:detect_stack_use_after_return=1:halt_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

cmake -S . -B build/asan -G Ninja -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVESTREL_SANITIZE=address,undefined \
  -DVESTREL_BUILD_BENCHMARKS=OFF -DCMAKE_CXX_FLAGS=-Werror
cmake --build build/asan -j2
ctest --test-dir build/asan --output-on-failure -j2
