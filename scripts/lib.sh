# shellcheck shell=bash
# What the stage scripts share. A stage sources it after its `cd` to the
# top of the tree and names itself for the messages:
#
#   source scripts/lib.sh test-windows
#
# It gives: say and fail (messages), step_done and stage_done (times),
# at_exit (clean-up when the stage ends), windows_program (the objdump check
# of a Windows .exe), wine_start (a fresh Wine prefix and its server),
# ctest_under_wine (a preset's tests under Wine, a failed one run once more),
# wine_run (one program under Wine, run once more if Wine's start fails),
# cpack_value (a setting of a build folder's packages, as CMake computed it),
# scan_sets and scan_answers (vestrel-scan's inputs at random conditions, and
# a build's answers on them, to compare two builds side by side).

stage_name=$1
# The stage's standard output, for a line while a command's is redirected.
exec {stage_output}>&1
stage_start=$SECONDS
step_start=$SECONDS

# say TEXT...: one line on standard output, after the stage's name.
say() {
  echo "${stage_name}: $*"
}

# fail TEXT...: one line on the error stream, and the stage fails.
fail() {
  echo "${stage_name}: $*" >&2
  exit 1
}

# step_done WHAT: how long the step since the last one took.
step_done() {
  say "$1 took $((SECONDS - step_start)) s"
  step_start=$SECONDS
}

# stage_done: how long the whole stage took.
stage_done() {
  say "$((SECONDS - stage_start)) s in all"
}

# at_exit COMMAND: runs COMMAND (one shell word, such as a function's name)
# when the stage ends, however it ends; the last one given runs first.
exit_commands=()
at_exit() {
  exit_commands=("$1" "${exit_commands[@]}")
}
run_exit_commands() {
  local command
  for command in "${exit_commands[@]}"; do
    "$command" || true
  done
}
trap run_exit_commands EXIT

# DLLs that every Windows installation has; anything else (libstdc++-6.dll,
# libgcc_s_*.dll, libwinpthread-1.dll, ...) would have to ship beside the
# .exe.
system_dll='^(kernel32|msvcrt|ntdll|advapi32|user32|ucrtbase|api-ms-win-[a-z0-9-]+)\.dll$'

# windows_program FILE MACHINE: FILE is a Windows console program for
# MACHINE (x86_64 or i686) that needs no DLL beyond those of Windows.
windows_program() {
  local exe=$1 objdump format architecture header imports dll
  case $2 in
    x86_64) objdump=x86_64-w64-mingw32-objdump format=pei-x86-64 architecture=i386:x86-64 ;;
    i686) objdump=i686-w64-mingw32-objdump format=pei-i386 architecture=i386 ;;
    *) fail "windows_program: no machine '$2'" ;;
  esac
  header=$("$objdump" -f "$exe")
  grep -q "file format ${format}\$" <<<"$header" &&
    grep -q "^architecture: ${architecture}," <<<"$header" ||
    fail "${exe} is not ${format} for ${architecture}: ${header}"
  imports=$("$objdump" -p "$exe")
  grep -q 'Subsystem.*(Windows CUI)' <<<"$imports" ||
    fail "${exe} is not a console program"
  while read -r dll; do
    grep -qiE "$system_dll" <<<"$dll" ||
      fail "${exe} needs ${dll}, which Windows does not have"
  done < <(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$imports")
  say "${exe}: ${format} (${architecture}), imports" \
    "$(sed -n 's/^[[:space:]]*DLL Name: //p' <<<"$imports" | tr '\n' ' ')"
}

# Wine's 64-bit loader. /usr/bin/wine starts the 32-bit loader instead as
# soon as 32-bit Wine (wine32:i386) is installed, and that loader runs under
# qemu-i386 here, some 45 s for every process. Started by the 64-bit loader,
# a 64-bit program runs natively, and a 32-bit one is handed on to the
# 32-bit loader by Wine itself.
wine64=/usr/lib/wine/wine64

wine_template=$PWD/build/wine-prefix

# wine_environment: what Wine and the emulator need, exported.
wine_environment() {
  [ -x "$wine64" ] || fail "${wine64} is missing (Debian package wine64)"
  export WINEARCH=win64 WINEDEBUG=-all
  # No Mono or Gecko: a console program needs neither, and nothing is
  # fetched.
  export WINEDLLOVERRIDES='mscoree,mshtml='
  # 32-bit Wine under qemu-i386 cannot map its shared user data without a
  # reserved address space (see scripts/install-deps.sh); native programs
  # never read this.
  export QEMU_RESERVED_VA=0xffff0000
  # Nothing is shown on a screen, whatever the calling shell has.
  unset DISPLAY WAYLAND_DISPLAY
}

# wine_template_ready: makes build/wine-prefix unless it was made for the
# Wine packages installed now; status 1 when Wine cannot make it.
wine_template_ready() {
  local wine_packages
  wine_packages=$(dpkg-query -W -f='${Package}:${Architecture} ${Version}\n' \
    wine64 'wine32:i386' 2>/dev/null || true)
  [ "$(cat "${wine_template}.packages" 2>/dev/null)" != "$wine_packages" ] || return 0
  say "making the Wine prefix ${wine_template#"$PWD/"} for ${wine_packages//$'\n'/, }"
  rm -rf "$wine_template" "${wine_template}.packages"
  mkdir -p "$wine_template"
  WINEPREFIX=$wine_template wine_fill || {
    rm -rf "$wine_template"
    return 1
  }
  echo "$wine_packages" >"${wine_template}.packages"
}

# wine_template_in_background: starts making build/wine-prefix beside what
# the stage does next (one process under emulation, some minutes, while a
# build keeps both cores busy); wine_start waits for it.
wine_template_pid=
wine_template_in_background() {
  wine_environment
  wine_template_ready &
  wine_template_pid=$!
  at_exit wine_template_abandon
}
# A stage that ends before wine_start leaves no half-made prefix running.
wine_template_abandon() {
  [ -n "$wine_template_pid" ] || return 0
  kill "$wine_template_pid" 2>/dev/null || true
  WINEPREFIX=$wine_template wineserver -k 2>/dev/null || true
  rm -rf "$wine_template" "${wine_template}.packages"
}

# wine_start: a fresh Wine prefix in a temporary folder for this stage,
# one Wine server kept for the whole stage so that each program starts at
# once, and the environment that Wine and the emulator need (WINEPREFIX and
# the rest). The prefix is a copy of build/wine-prefix, which is made once
# for the machine's Wine: once 32-bit Wine is installed, filling a prefix
# also registers Wine's 32-bit parts in a 32-bit process under emulation,
# some minutes. The copy and its server go when the stage ends; nothing
# outside the copy is touched.
wine_start() {
  wine_environment
  if [ -n "$wine_template_pid" ]; then
    wait "$wine_template_pid" || fail "Wine could not make its prefix"
    wine_template_pid=
  fi
  wine_template_ready || fail "Wine could not make its prefix"
  WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/vestrel-wine-XXXXXX")
  export WINEPREFIX
  at_exit wine_stop
  cp -a "$wine_template/." "$WINEPREFIX/"
  wineserver -p
  # The first program in the prefix starts Wine's services, which stay for
  # the whole stage holding the standard streams they were given: started
  # here, they hold none that a test reads to its end.
  "$wine64" wineboot </dev/null >/dev/null 2>&1 ||
    fail "Wine could not start in its prefix ${WINEPREFIX}"
}

# ctest_under_wine PRESET: the tests of a preset whose programs run under
# Wine; a test that fails is named and run once more, on its own, and fails
# the stage only if it fails again. Wine's start has been seen, rarely, to
# end a program with status 1 and no output; why a second run is sound is
# in docs/windows.md.
ctest_under_wine() {
  local preset=$1
  ctest --preset "$preset" && return 0
  say "run once more, the tests that failed under Wine:" \
    "$(ctest --preset "$preset" --rerun-failed -N |
      sed -n 's/^ *Test *#[0-9]*: //p' | tr '\n' ' ')"
  ctest --preset "$preset" --rerun-failed --output-on-failure
}

# wine_run COMMAND...: COMMAND, a program under Wine, with its output and
# status; run once more, after a line on the stage's own output (never the
# program's, which the caller may be checking), when it ends with
# status 1 and nothing on either stream, the way Wine's start has been seen
# to fail (see ctest_under_wine).
wine_run() {
  local out err status=0
  out=$(mktemp) err=$(mktemp)
  "$@" >"$out" 2>"$err" || status=$?
  if [ "$status" -eq 1 ] && [ ! -s "$out" ] && [ ! -s "$err" ]; then
    say "status 1 and no output from $*: run once more" >&"$stage_output"
    status=0
    "$@" >"$out" 2>"$err" || status=$?
  fi
  cat "$out"
  cat "$err" >&2
  rm -f "$out" "$err"
  return "$status"
}

# Fills the (empty) prefix WINEPREFIX, then waits until Wine's services and
# server have ended, which writes the registry out.
wine_fill() {
  local status=0
  "$wine64" wineboot -i </dev/null >"${WINEPREFIX}.boot" 2>&1 || status=$?
  wineserver -w 2>/dev/null || true
  [ "$status" -eq 0 ] || cat "${WINEPREFIX}.boot" >&2
  rm -f "${WINEPREFIX}.boot"
  return "$status"
}

# Ends the Windows processes of the prefix and its server, waits for them,
# and removes the prefix.
wine_stop() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  rm -rf "$WINEPREFIX" "${WINEPREFIX}.boot"
}

# cpack_value BUILD_FOLDER VARIABLE: the value CMake gave VARIABLE (such as
# CPACK_PACKAGE_VERSION or CPACK_PACKAGE_FILE_NAME) in the package settings
# of a configured build folder.
cpack_value() {
  cmake -D "config=$1/CPackConfig.cmake" -D "variable=$2" \
    -P scripts/cpack-value.cmake
}

# scan_sets FOLDER: inputs for vestrel-scan at random conditions, the same
# on every run, made by the release build's case maker
# (tests/scan/make_scan_cases.cpp, which the caller builds): six folders of
# six photos (photos-K) and 24 RGB texts (rgb-K.txt) of real cubes, in
# hard light, some photos turned or exchanged.
scan_sets() {
  mkdir -p "$1"
  build/release/tests/scan/vestrel_make_scan_cases --sets "$1" 6
}

# scan_answers FOLDER COMMAND...: the answers of COMMAND, a vestrel-scan, on
# the sets in FOLDER (scan_sets) and on examples/scan: for each, its
# standard output, standard error and exit status, on standard output.
# Two builds that compute alike give the same bytes.
scan_answers() {
  local folder=$1 set text status
  shift
  for set in "$folder"/photos-* "$PWD/examples/scan"; do
    status=0
    (cd "$set" && "$@" front.jpg back.jpg top.jpg bottom.jpg left.jpg right.jpg \
      2>&1 </dev/null) || status=$?
    echo "${set##*/}: status ${status}"
  done
  for text in "$folder"/rgb-*.txt "$PWD/examples/scan/colours.txt"; do
    status=0
    (cd "${text%/*}" && "$@" --rgb "${text##*/}" 2>&1 </dev/null) || status=$?
    echo "${text##*/}: status ${status}"
  done
}
