#!/usr/bin/env bash
# Windows: cross-builds vestrel.exe, vestrel-check.exe, vestrel-solve.exe
# and vestrel-scan.exe for 64-bit Windows (build/windows-x86_64) and 32-bit
# Windows (build/windows-i686, with the library's unit tests) with
# MinGW-w64, checks that all are Windows console programs of the right
# machine that need no DLL beyond those of Windows, and runs them under
# Wine, in a Wine prefix made afresh for this run and removed afterwards:
#
# 1. the end-to-end tests against the 64-bit programs (test preset
#    e2e-wine), each test a process of its own, two at a time; then the
#    64-bit vestrel-scan.exe beside the Linux one on photos and RGB texts
#    made at random conditions (scan_sets): the same bytes;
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

# The Wine prefix, the most of it one 32-bit process under emulation, is made
# while the programs build (wine_start waits for it).
wine_template_in_background

# --- The executables -----------------------------------------------------------

for arch in x86_64 i686; do
  cmake --preset "windows-${arch}" >/dev/null
  cmake --build --preset "windows-${arch}"
  for exe in vestrel.exe check/vestrel-check.exe solve/vestrel-solve.exe \
      scan/vestrel-scan.exe; do
    windows_program "build/windows-${arch}/${exe}" "$arch"
  done
done
step_done "building and checking the executables"

# --- The end-to-end tests, a Linux program ------------------------------------

cmake --preset release >/dev/null
cmake --build --preset release --target vestrel_e2e_tests vestrel_check_e2e_tests \
  vestrel_solve_e2e_tests vestrel_scan_e2e_tests vestrel_make_scan_cases
step_done "building the end-to-end tests"

# --- The tests under Wine -------------------------------------------------------

wine_start
step_done "preparing the Wine prefix"

# The 32-bit unit tests are one process under emulation, about a minute and
# a half on one core: they run beside the 64-bit tests and the chosen
# end-to-end tests, their output shown when they end.
units=$(mktemp "${TMPDIR:-/tmp}/vestrel-win32-units-XXXXXX")
remove_units() { rm -f "$units"; }
at_exit remove_units
ctest_under_wine windows-i686 >"$units" 2>&1 &
units_pid=$!

# Those that need a fault only Linux can make skip themselves.
ctest_under_wine e2e-wine
step_done "the end-to-end tests under 64-bit Wine"

sets=$(mktemp -d "${TMPDIR:-/tmp}/vestrel-scan-sets-XXXXXX")
remove_sets() { rm -rf "$sets"; }
at_exit remove_sets
scan_sets "$sets"
scan_answers "$sets" "$PWD/build/release/scan/vestrel-scan" >"$sets/linux"
scan_answers "$sets" wine_run "$wine64" "$PWD/build/windows-x86_64/scan/vestrel-scan.exe" \
  >"$sets/windows"
cmp -s "$sets/linux" "$sets/windows" || {
  diff "$sets/linux" "$sets/windows" | head -n 40 >&2
  fail "vestrel-scan.exe under Wine and the Linux vestrel-scan answer differently"
}
say "vestrel-scan.exe: $(grep -c ': status ' "$sets/linux") answers, the same bytes as on Linux"
step_done "vestrel-scan beside the Linux one under 64-bit Wine"

ctest_under_wine e2e-win32
step_done "the chosen end-to-end tests under 32-bit Wine"

units_status=0
wait "$units_pid" || units_status=$?
cat "$units"
[ "$units_status" -eq 0 ] || fail "the 32-bit unit tests failed under 32-bit Wine"
step_done "the 32-bit unit tests under 32-bit Wine (beside the tests above)"
stage_done
