#!/usr/bin/env bash
# Windows: cross-builds vestrel.exe, vestrel-check.exe and vestrel-solve.exe
# for 64-bit Windows (build/windows-x86_64) and 32-bit Windows
# (build/windows-i686) with MinGW-w64, checks that all six are Windows console
# programs of the right machine that need no DLL beyond those of Windows, and
# runs the end-to-end tests against the 64-bit ones under Wine, in a Wine
# prefix made afresh for this run and removed afterwards.
#
# The 32-bit executables are built and checked but not run: these machines
# cannot execute 32-bit code.
#
# The end-to-end tests are a Linux program: those of the release preset
# (build/release), brought up to date; the test preset "e2e-wine" points them
# at the 64-bit .exe under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh test-windows
bash scripts/install-deps.sh build tests windows

# --- The executables -----------------------------------------------------------

for arch in x86_64 i686; do
  cmake --preset "windows-${arch}" >/dev/null
  cmake --build --preset "windows-${arch}"
  for exe in vestrel.exe check/vestrel-check.exe solve/vestrel-solve.exe; do
    windows_program "build/windows-${arch}/${exe}" "$arch"
  done
done
step_done "building and checking the executables"

# --- The end-to-end tests, a Linux program ------------------------------------

cmake --preset release >/dev/null
cmake --build --preset release --target vestrel_e2e_tests vestrel_check_e2e_tests \
  vestrel_solve_e2e_tests
step_done "building the end-to-end tests"

# --- The tests under Wine -------------------------------------------------------

wine_start
step_done "creating the Wine prefix"

# Each test runs in a process of its own (ctest names them e2e.*), two at a
# time; those that need a fault only Linux can make skip themselves.
ctest --preset e2e-wine
step_done "the end-to-end tests under Wine"
stage_done
