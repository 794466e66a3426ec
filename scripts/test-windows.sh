#!/usr/bin/env bash
# Windows: cross-builds vestrel.exe and vestrel-check.exe for 64-bit Windows
# (build/windows-x86_64) and 32-bit Windows (build/windows-i686) with
# MinGW-w64, checks that all four are Windows console programs of the right
# machine that need no DLL beyond those of Windows, and runs the end-to-end
# tests against the 64-bit ones under Wine, in a Wine prefix made afresh for
# this run and removed afterwards.
#
# The 32-bit executables are built and checked but not run: these machines
# cannot execute 32-bit code.
#
# The end-to-end tests are a Linux program: those of the release preset
# (build/release), brought up to date; the test preset "e2e-wine" points them
# at the 64-bit .exe under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh build tests windows

stage_start=$SECONDS
step_start=$SECONDS
step_done() {
  echo "test-windows: $1 took $((SECONDS - step_start)) s"
  step_start=$SECONDS
}

# --- The two executables -----------------------------------------------------

# DLLs that every Windows installation has; anything else (libstdc++-6.dll,
# libgcc_s_*.dll, libwinpthread-1.dll, ...) would have to ship beside the .exe.
system_dll='^(kernel32|msvcrt|ntdll|advapi32|user32|ucrtbase|api-ms-win-[a-z0-9-]+)\.dll$'

# check_executable FILE OBJDUMP FORMAT ARCHITECTURE
check_executable() {
  local exe=$1 objdump=$2 format=$3 architecture=$4 header imports dll
  header=$("$objdump" -f "$exe")
  if ! grep -q "file format ${format}\$" <<<"$header" ||
     ! grep -q "^architecture: ${architecture}," <<<"$header"; then
    echo "test-windows: ${exe} is not ${format} for ${architecture}:" >&2
    echo "$header" >&2
    return 1
  fi
  imports=$("$objdump" -p "$exe")
  if ! grep -q 'Subsystem.*(Windows CUI)' <<<"$imports"; then
    echo "test-windows: ${exe} is not a console program" >&2
    return 1
  fi
  while read -r dll; do
    if ! grep -qiE "$system_dll" <<<"$dll"; then
      echo "test-windows: ${exe} needs ${dll}, which Windows does not have" >&2
      return 1
    fi
  done < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$imports")
  echo "test-windows: ${exe}: ${format} (${architecture}), imports" \
    "$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$imports" | tr '\n' ' ')"
}

for arch in x86_64 i686; do
  cmake --preset "windows-${arch}" >/dev/null
  cmake --build --preset "windows-${arch}"
done
for exe in vestrel.exe check/vestrel-check.exe; do
  check_executable "build/windows-x86_64/${exe}" x86_64-w64-mingw32-objdump \
    pei-x86-64 i386:x86-64
  check_executable "build/windows-i686/${exe}" i686-w64-mingw32-objdump \
    pei-i386 i386
done
step_done "building and checking both executables"

# --- The end-to-end tests, a Linux program ------------------------------------

cmake --preset release >/dev/null
cmake --build --preset release --target vestrel_e2e_tests vestrel_check_e2e_tests
step_done "building the end-to-end tests"

# --- A fresh Wine prefix --------------------------------------------------------

wine_prefix=$(mktemp -d "${TMPDIR:-/tmp}/vestrel-wine-XXXXXX")
export WINEPREFIX=$wine_prefix WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko: a console program needs neither, and nothing is fetched.
export WINEDLLOVERRIDES='mscoree,mshtml='
# Nothing is shown on a screen, whatever the calling shell has.
unset DISPLAY WAYLAND_DISPLAY

wine_started=false
cleanup() {
  if $wine_started; then
    # Ends the Windows processes of this prefix and its server, and waits
    # for them; nothing outside the prefix is touched.
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
  fi
  rm -rf "$wine_prefix" "${wine_prefix}.boot"
}
trap cleanup EXIT

# One Wine server for the whole stage, kept until the end, so that each
# test's run starts at once instead of starting a server and the Windows
# services anew. It returns once it is ready.
wine_started=true
wineserver -p
# The first start fills the prefix. It prints a few lines of its own (for
# instance that there is no 32-bit Wine); the tests start only afterwards.
if ! wine wineboot -i </dev/null >"${wine_prefix}.boot" 2>&1; then
  cat "${wine_prefix}.boot" >&2
  exit 1
fi
rm -f "${wine_prefix}.boot"
step_done "creating the Wine prefix"

# --- The tests under Wine -------------------------------------------------------

# Each test runs in a process of its own (ctest names them e2e.*), two at a
# time; those that need a fault only Linux can make skip themselves.
ctest --preset e2e-wine
step_done "the end-to-end tests under Wine"
echo "test-windows: $((SECONDS - stage_start)) s in all"
