#!/usr/bin/env bash
# Windows: cross-builds vestrel.exe, vestrel-check.exe and vestrel-solve.exe
# for 64-bit Windows (build/windows-x86_64) and 32-bit Windows
# (build/windows-i686, with the library's unit tests) with MinGW-w64, checks
# that all are Windows console programs of the right machine that need no
# DLL beyond those of Windows, and runs them under Wine, in a Wine prefix
# made afresh for this run and removed afterwards:
#
# 1. the end-to-end tests against the 64-bit programs (test preset
#    e2e-wine), each test a process of its own, two at a time;
# 2. the 32-bit unit tests, all in one process (test preset windows-i686),
#    and a chosen set of end-to-end tests against the 32-bit programs (test
#    preset e2e-win32, which names them). 32-bit Wine runs through qemu-i386
#    here, and every 32-bit process takes some 45 s to start, so the 32-bit
#    runs are few and each does much. See docs/windows.md.
#
# The end-to-end tests are a Linux program: those of the release preset
# (build/release), brought up to date.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh test-windows
bash scripts/install-deps.sh build tests windows win32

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
step_done "preparing the Wine prefix"

# Those that need a fault only Linux can make skip themselves.
ctest_under_wine e2e-wine
step_done "the end-to-end tests under 64-bit Wine"

ctest_under_wine windows-i686
step_done "the 32-bit unit tests under 32-bit Wine"

ctest_under_wine e2e-win32
step_done "the chosen end-to-end tests under 32-bit Wine"
stage_done
