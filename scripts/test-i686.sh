#!/usr/bin/env bash
# 32-bit: builds the library, the unit tests, vestrel, vestrel-check,
# vestrel-solve and vestrel-scan as 32-bit Linux programs (g++ -m32, preset
# linux-i686, build/linux-i686) and runs them through QEMU's user-mode
# emulator, qemu-i386, since these machines cannot execute 32-bit code
# directly:
#
# 1. the unit tests, under qemu-i386 through CTest;
# 2. the whole end-to-end suite, a 64-bit program (the one of the release
#    preset, build/release, brought up to date), against the 32-bit vestrel,
#    vestrel-check, vestrel-solve and vestrel-scan through qemu-i386 (test
#    preset e2e-i686): the same expected reports, answers and exit statuses
#    as every other build, byte for byte;
# 3. the files that the programs open, from the emulator's trace: each with
#    large-file support, whose lack the emulator itself would hide;
# 4. the 32-bit and the 64-bit vestrel side by side on every cube file in
#    examples/ (a full table, and a search solved after 94,095 positions):
#    the two reports must be the same bytes and the two statuses the same;
#    so must vestrel-solve's answers and statuses; and vestrel-scan's, on
#    photos and RGB texts made at random conditions (scan_sets), every
#    sentence and least-sure sticker included: the photo reader computes
#    the same bits on both widths (docs/scan.md).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh test-i686
bash scripts/install-deps.sh build tests i686

command -v qemu-i386 >/dev/null || fail "qemu-i386 is missing (Debian package qemu-user)"

# --- The 32-bit build and its unit tests --------------------------------------

cmake --preset linux-i686 >/dev/null
cmake --build --preset linux-i686
header=$(objdump -f build/linux-i686/vestrel)
grep -q 'file format elf32-i386$' <<<"$header" ||
  fail "build/linux-i686/vestrel is not a 32-bit i386 program: ${header}"
step_done "the 32-bit build"

ctest --preset linux-i686
step_done "the unit tests under qemu-i386"

# --- The end-to-end tests, a 64-bit program -----------------------------------

cmake --preset release >/dev/null
cmake --build --preset release --target vestrel vestrel_e2e_tests vestrel_check_e2e_tests \
  vestrel_solve_e2e_tests vestrel_scan_e2e_tests vestrel_make_scan_cases
step_done "building the end-to-end tests"

ctest --preset e2e-i686
step_done "the end-to-end tests against the 32-bit vestrel"

# --- Files of any size ---------------------------------------------------------

# A 32-bit Linux kernel refuses a file of 2 GiB or more (EOVERFLOW) to a
# program that opens it without large-file support (O_LARGEFILE). The
# emulator is a 64-bit process, whose files are always opened with it, so
# the end-to-end tests could not show that fault: the calls the program
# makes are read from the emulator's trace instead.
# opens_of PROGRAM [ARGUMENT...]: the calls that opened cub0.txt or
# outcub.txt in a run of PROGRAM on the example.
opens_of() {
  local folder
  folder=$(mktemp -d "${TMPDIR:-/tmp}/vestrel-i686-files-XXXXXX")
  cp examples/cub0.txt "$folder/"
  (cd "$folder" && qemu-i386 -strace "$@" 2>&1 >/dev/null |
     grep -E '^[0-9]+ open(at)?\(.*"(cub0|outcub)\.txt"') || true
  rm -rf "$folder"
}
# check_opens PROGRAM [--args ARGUMENT...] FILE...: PROGRAM, given the
# arguments, opened each FILE, and every file it opened with large-file
# support.
check_opens() {
  local program=$1 opens file
  local -a arguments=()
  shift
  if [ "${1:-}" = --args ]; then
    shift
    while [ "$1" != -- ]; do arguments+=("$1"); shift; done
    shift
  fi
  opens=$(opens_of "$PWD/$program" "${arguments[@]}")
  for file in "$@"; do
    if ! grep -qF "\"${file}\"" <<<"$opens" || grep -qv O_LARGEFILE <<<"$opens"; then
      echo "test-i686: ${program} must open $* with large-file support;" \
        "it opened:" >&2
      echo "${opens:-nothing}" >&2
      return 1
    fi
  done
}
check_opens build/linux-i686/vestrel cub0.txt outcub.txt
check_opens build/linux-i686/check/vestrel-check cub0.txt
check_opens build/linux-i686/solve/vestrel-solve cub0.txt
# As an RGB text the cube file is refused, once it is read.
check_opens build/linux-i686/scan/vestrel-scan --args --rgb cub0.txt -- cub0.txt
step_done "the files opened with large-file support"

# --- Both widths side by side ---------------------------------------------------

# run_in FOLDER COMMAND...: runs vestrel in FOLDER, prints its exit status.
run_in() {
  local folder=$1 status=0
  shift
  (cd "$folder" && "$@" </dev/null >/dev/null 2>&1) || status=$?
  echo "$status"
}

work=$(mktemp -d "${TMPDIR:-/tmp}/vestrel-i686-XXXXXX")
remove_work() { rm -rf "$work"; }
at_exit remove_work
compared=0
root=$PWD
while IFS= read -r cube; do
  mkdir "$work/64" "$work/32"
  cp "$cube" "$work/64/cub0.txt"
  cp "$cube" "$work/32/cub0.txt"
  status64=$(run_in "$work/64" "$PWD/build/release/vestrel")
  status32=$(run_in "$work/32" qemu-i386 "$PWD/build/linux-i686/vestrel")
  if [ "$status64" != "$status32" ] ||
     ! cmp -s "$work/64/outcub.txt" "$work/32/outcub.txt"; then
    cmp "$work/64/outcub.txt" "$work/32/outcub.txt" >&2 || true
    fail "${cube}: the 32-bit program (status ${status32}) and the" \
      "64-bit one (status ${status64}) disagree"
  fi
  say "${cube}: status ${status32}," \
    "$(wc -c <"$work/32/outcub.txt") report bytes, the same on both widths"
  # vestrel-solve's answer on the same cube, and its exit status.
  answer64=$(cd "$work/64" && "$root/build/release/solve/vestrel-solve" 2>&1 &&
    echo "status 0" || echo "status $?")
  answer32=$(cd "$work/32" && qemu-i386 "$root/build/linux-i686/solve/vestrel-solve" 2>&1 &&
    echo "status 0" || echo "status $?")
  [ "$answer64" = "$answer32" ] ||
    fail "${cube}: the 32-bit vestrel-solve and the 64-bit one answer differently:" \
      "$answer32" "$answer64"
  say "${cube}: vestrel-solve's answer (${answer32##*$'\n'}) the same on both widths"
  rm -rf "$work/64" "$work/32"
  compared=$((compared + 1))
done < <(find examples -name cub0.txt | sort)
[ "$compared" -gt 0 ] || fail "no cube file in examples/"
scan_sets "$work/scan-sets"
scan_answers "$work/scan-sets" "$root/build/release/scan/vestrel-scan" >"$work/scan-64"
scan_answers "$work/scan-sets" qemu-i386 "$root/build/linux-i686/scan/vestrel-scan" \
  >"$work/scan-32"
cmp -s "$work/scan-64" "$work/scan-32" || {
  diff "$work/scan-64" "$work/scan-32" | head -n 40 >&2
  fail "the 32-bit vestrel-scan and the 64-bit one answer differently"
}
say "vestrel-scan: $(grep -c ': status ' "$work/scan-64") answers" \
  "($(grep -c '^Least sure of' "$work/scan-64") with stickers least sure of)," \
  "the same bytes on both widths"
step_done "both widths side by side"
stage_done
