#!/usr/bin/env bash
# Packages: makes every package with CPack in the build trees the other
# stages build (build/release for Linux, build/windows-x86_64 and
# build/windows-i686), then treats each as a user would, from the outside:
#
# - each archive is unpacked into an empty folder; it must hold one folder
#   named like the archive with exactly the programs, README.md, LICENSE,
#   the example cub0.txt and vestrel-scan's examples (examples/scan), the
#   documents and examples byte for byte those of this tree;
# - the packaged vestrel runs on the packaged example (the Windows ones
#   under Wine, the 32-bit one under 32-bit Wine through qemu-i386, in a
#   Wine prefix made afresh and removed afterwards) and must write the
#   report of the golden case that holds the same cube, exit with 0, stay
#   silent and leave cub0.txt as it was; the packaged vestrel-check must show
#   the version that CMake took from CMakeLists.txt; the packaged
#   vestrel-solve (the 64-bit one under Wine) must solve the packaged example
#   with the answer that the build's own vestrel-solve gives, which replays
#   its solution on vestrel's move code before it shows it; the packaged
#   vestrel-scan (the 64-bit one under Wine) must read the packaged photos
#   and RGB text as the golden cases that hold them expect;
# - the Windows programs are console programs for their machine that need
#   no DLL beyond those of Windows;
# - the Debian package is installed on this machine with apt-get, vestrel is
#   run from the PATH in a temporary folder, then the package is purged and
#   every file it brought must be gone (folders may stay only where another
#   package owns them). It needs root, and stops when a vestrel package is
#   installed already, since removing it would not be this stage's to do.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh test-packages
bash scripts/install-deps.sh build tests windows win32 packages

[ "$(id -u)" -eq 0 ] || fail "installing the Debian package needs root"
deb_installed() {
  dpkg-query -W -f='${Status}' vestrel 2>/dev/null | grep -q ' installed$'
}

work=$(mktemp -d "${TMPDIR:-/tmp}/vestrel-packages-XXXXXX")
we_installed=false
cleanup() {
  if $we_installed; then
    apt-get remove -y -q --purge vestrel >/dev/null 2>&1 || true
  fi
  rm -rf "$work"
}
at_exit cleanup

# --- The expected report --------------------------------------------------------

# The golden case that holds the example cube byte for byte gives the report
# every package must write; its bytes come from the rules, not from a run.
expected=
for case_dir in tests/cases/report/*/; do
  if cmp -s "${case_dir}cub0.txt" examples/cub0.txt && [ ! -e "${case_dir}status" ]; then
    expected=$(pwd)/${case_dir}outcub.txt
  fi
done
[ -n "$expected" ] ||
  fail "no golden case in tests/cases/report holds examples/cub0.txt"
say "expected report ${expected#"$(pwd)/"}"

# The golden cases of tests/cases/scan whose inputs are vestrel-scan's
# examples give what every packaged vestrel-scan must answer.
scan_photos_case=tests/cases/scan/photos-jpeg
scan_rgb_case=tests/cases/scan/rgb-photo-turned
scan_photos=(front.jpg back.jpg top.jpg bottom.jpg left.jpg right.jpg)
for photo in "${scan_photos[@]}"; do
  cmp -s "examples/scan/${photo}" "${scan_photos_case}/${photo}" ||
    fail "examples/scan/${photo} is not the photo of ${scan_photos_case}"
done
cmp -s examples/scan/colours.txt "${scan_rgb_case}/colours.txt" ||
  fail "examples/scan/colours.txt is not the text of ${scan_rgb_case}"
scan_files=("${scan_photos[@]/#/scan/}" scan/colours.txt)

# --- Making the packages ----------------------------------------------------------

# Every package holds the web page.
bash scripts/build-page.sh
cmake --preset release >/dev/null
cmake --build --preset release --target package
for arch in x86_64 i686; do
  cmake --preset "windows-${arch}" >/dev/null
  cmake --build --preset "windows-${arch}" --target package
done
# The version as CMake took it from project(vestrel VERSION ...).
version=$(cpack_value build/release CPACK_PACKAGE_VERSION)
[ -n "$version" ] || fail "build/release has no package version"
say "version ${version}"
deb_arch=$(dpkg --print-architecture)
tgz=build/release/vestrel-${version}-linux-$(uname -m).tar.gz
deb=build/release/vestrel_${version}_${deb_arch}.deb
win64=build/windows-x86_64/vestrel-${version}-win64.zip
win32=build/windows-i686/vestrel-${version}-win32.zip
# Beside each package CPack writes its SHA-256 (CPACK_PACKAGE_CHECKSUM),
# the line that sha256sum -c reads.
for package in "$tgz" "$deb" "$win64" "$win32"; do
  [ -f "$package" ] || fail "${package} was not made"
  [ -f "${package}.sha256" ] || fail "${package}.sha256 was not made"
  (cd "$(dirname "$package")" && sha256sum --quiet -c "$(basename "$package").sha256") ||
    fail "${package}.sha256 does not hold the package's SHA-256"
  say "${package}: $(stat -c %s "$package") bytes, SHA-256 $(cut -d ' ' -f 1 "${package}.sha256")"
done
step_done "making the packages"

# The answer every packaged vestrel-solve must give for the example: the one
# of the build it was packed from, the same on every platform.
expected_answer=$work/expected-answer
(cd examples && ../build/release/solve/vestrel-solve) >"$expected_answer" ||
  fail "build/release/solve/vestrel-solve does not solve examples/cub0.txt"
grep -q '^cub0.txt: a real cube, solved in ' "$expected_answer" ||
  fail "build/release/solve/vestrel-solve gives no solution for examples/cub0.txt"

# --- Checks shared by every package -----------------------------------------------

# unpacked ARCHIVE_NAME FOLDER FILE...: FOLDER, where the archive was
# unpacked, holds one folder ARCHIVE_NAME with exactly the FILEs in it.
unpacked() {
  local name=$1 folder=$2
  shift 2
  [ "$(ls -A "$folder")" = "$name" ] ||
    fail "${name}: the archive should hold the one folder ${name}, it holds:" \
      "$(ls -A "$folder" | tr '\n' ' ')"
  local found wanted
  found=$(cd "$folder/$name" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
  wanted=$(printf '%s\n' "$@" | LC_ALL=C sort)
  [ "$found" = "$wanted" ] ||
    fail "${name}: holds [$(echo $found)], should hold [$(echo $wanted)]"
}

# same_documents FOLDER: README.md, LICENSE, cub0.txt and scan/ in FOLDER
# are those of this tree.
same_documents() {
  local file
  cmp README.md "$1/README.md" || fail "$1/README.md differs from README.md"
  cmp LICENSE "$1/LICENSE" || fail "$1/LICENSE differs from LICENSE"
  cmp examples/cub0.txt "$1/cub0.txt" || fail "$1/cub0.txt differs from examples/cub0.txt"
  for file in "${scan_files[@]}"; do
    cmp "examples/${file}" "$1/${file}" || fail "$1/${file} differs from examples/${file}"
  done
}

# runs_example WHAT FOLDER COMMAND...: COMMAND, run in FOLDER, which holds
# the example cub0.txt, writes the expected report, exits with 0, writes
# nothing to the console and leaves cub0.txt as it was.
runs_example() {
  local what=$1 folder=$2 status=0
  shift 2
  rm -f "$folder/outcub.txt"
  (cd "$folder" && "$@") >"$work/stdout" 2>"$work/stderr" </dev/null || status=$?
  [ "$status" -eq 0 ] || fail "${what}: exit status ${status}, should be 0"
  if [ -s "$work/stdout" ] || [ -s "$work/stderr" ]; then
    fail "${what}: wrote to the console: $(head -c 300 "$work/stdout" "$work/stderr")"
  fi
  cmp examples/cub0.txt "$folder/cub0.txt" || fail "${what}: cub0.txt changed"
  cmp "$expected" "$folder/outcub.txt" || fail "${what}: the report differs from ${expected}"
  say "${what}: the expected report"
}

# solves_example WHAT FOLDER COMMAND...: COMMAND, run in FOLDER, which holds
# the example cub0.txt, prints the expected answer, nothing on standard
# error, and exits with 0.
solves_example() {
  local what=$1 folder=$2 status=0
  shift 2
  (cd "$folder" && "$@") >"$work/stdout" 2>"$work/stderr" </dev/null || status=$?
  [ "$status" -eq 0 ] || fail "${what}: exit status ${status}, should be 0"
  if [ -s "$work/stderr" ]; then
    fail "${what}: wrote to standard error: $(head -c 300 "$work/stderr")"
  fi
  cmp "$expected_answer" "$work/stdout" || fail "${what}: the answer differs from the build's"
  say "${what}: $(head -n 1 "$work/stdout")"
}

# scans_example WHAT FOLDER COMMAND...: COMMAND, run in FOLDER, which holds
# the scan examples, reads the six photos and the RGB text as their golden
# cases expect: the cube on standard output, the notes on standard error,
# status 0.
scans_example() {
  local what=$1 folder=$2 status=0
  shift 2
  (cd "$folder" && "$@" "${scan_photos[@]}") >"$work/stdout" 2>"$work/stderr" </dev/null ||
    status=$?
  [ "$status" -eq 0 ] || fail "${what} on the photos: exit status ${status}, should be 0"
  cmp "${scan_photos_case}/stdout.txt" "$work/stdout" ||
    fail "${what}: the cube read from the photos differs from ${scan_photos_case}/stdout.txt"
  cmp "${scan_photos_case}/stderr.txt" "$work/stderr" ||
    fail "${what}: standard error differs from ${scan_photos_case}/stderr.txt"
  status=0
  (cd "$folder" && "$@" --rgb colours.txt) >"$work/stdout" 2>"$work/stderr" </dev/null ||
    status=$?
  [ "$status" -eq 0 ] || fail "${what} --rgb: exit status ${status}, should be 0"
  cmp "${scan_rgb_case}/stdout.txt" "$work/stdout" ||
    fail "${what} --rgb: the cube differs from ${scan_rgb_case}/stdout.txt"
  cmp "${scan_rgb_case}/stderr.txt" "$work/stderr" ||
    fail "${what} --rgb: standard error differs from ${scan_rgb_case}/stderr.txt"
  say "${what}: the photos and the RGB text read as their cases expect"
}

# shows_version WHAT COMMAND...: COMMAND prints "vestrel-check <version>"
# and exits with 0.
shows_version() {
  local what=$1 output status=0
  shift
  output=$("$@" --version 2>&1) || status=$?
  [ "$status" -eq 0 ] && [ "$output" = "vestrel-check ${version}" ] ||
    fail "${what} --version: status ${status}, printed '${output}'," \
      "should print 'vestrel-check ${version}'"
  say "${what} --version: ${output}"
}

# --- The Linux archive ----------------------------------------------------------

name=vestrel-${version}-linux-$(uname -m)
mkdir "$work/tgz"
tar -xzf "$tgz" -C "$work/tgz"
unpacked "$name" "$work/tgz" bin/vestrel bin/vestrel-check bin/vestrel-solve bin/vestrel-scan \
  share/doc/vestrel/README.md share/doc/vestrel/LICENSE share/doc/vestrel/cub0.txt \
  "${scan_files[@]/#/share/doc/vestrel/}" share/vestrel/web/index.html
top=$work/tgz/$name
cmp -s "$top/share/vestrel/web/index.html" out/page/index.html ||
  fail "${name}: share/vestrel/web/index.html is not the page just built"
same_documents "$top/share/doc/vestrel"
mkdir "$work/tgz-run"
cp "$top/share/doc/vestrel/cub0.txt" "$work/tgz-run/"
runs_example "${name}: bin/vestrel" "$work/tgz-run" "$top/bin/vestrel"
shows_version "${name}: bin/vestrel-check" "$top/bin/vestrel-check"
solves_example "${name}: bin/vestrel-solve" "$work/tgz-run" "$top/bin/vestrel-solve"
scans_example "${name}: bin/vestrel-scan" "$top/share/doc/vestrel/scan" "$top/bin/vestrel-scan"
step_done "the Linux archive"

# --- The Windows archives -------------------------------------------------------

windows_files=(vestrel.exe vestrel-check.exe vestrel-solve.exe vestrel-scan.exe README.md
               LICENSE cub0.txt "${scan_files[@]}" web/index.html)

# windows_zip ZIP MACHINE: the zip for MACHINE (i686 or x86_64) unpacks
# into one folder with exactly the Windows files; its programs are Windows
# console programs for that machine. Sets top to the unpacked folder.
windows_zip() {
  local zip=$1 machine=$2 name exe
  name=$(basename "$zip" .zip)
  mkdir "$work/$name"
  unzip -q "$zip" -d "$work/$name"
  unpacked "$name" "$work/$name" "${windows_files[@]}"
  top=$work/$name/$name
  same_documents "$top"
  for exe in vestrel.exe vestrel-check.exe vestrel-solve.exe vestrel-scan.exe; do
    windows_program "$top/$exe" "$machine"
  done
}

wine_start
# A user unpacks the zip and starts vestrel.exe in its folder, where the
# example cub0.txt is.
windows_zip "$win64" x86_64
runs_example "$(basename "$win64"): vestrel.exe under Wine" "$top" wine_run "$wine64" "$top/vestrel.exe"
shows_version "$(basename "$win64"): vestrel-check.exe under Wine" wine_run "$wine64" "$top/vestrel-check.exe"
solves_example "$(basename "$win64"): vestrel-solve.exe under Wine" "$top" wine_run "$wine64" "$top/vestrel-solve.exe"
scans_example "$(basename "$win64"): vestrel-scan.exe under Wine" "$top/scan" wine_run "$wine64" "$top/vestrel-scan.exe"
# The 32-bit one under 32-bit Wine, through qemu-i386: some 45 s.
windows_zip "$win32" i686
runs_example "$(basename "$win32"): vestrel.exe under 32-bit Wine" "$top" wine_run "$wine64" "$top/vestrel.exe"
step_done "the Windows archives"

# --- The Debian package ------------------------------------------------------------

# The dpkg lock may be held by another installation for a while: wait.
apt_get() {
  DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=300 "$@"
}
# Two runs of this stage on one machine (two checkouts) take turns here, so
# that neither removes the package the other is trying.
exec 9>/var/lock/vestrel-test-packages.lock
flock -w 900 9 || fail "another run of the package stage held the machine's package for 15 minutes"
if deb_installed; then
  fail "a vestrel package is installed on this machine already;" \
    "remove it first (apt-get remove --purge vestrel)"
fi
we_installed=true
apt_get install "$(pwd)/$deb" >"$work/apt.log" 2>&1 ||
  fail "apt-get install ${deb} failed: $(tail -n 10 "$work/apt.log")"
deb_installed || fail "${deb}: apt-get finished, but vestrel is not installed"
installed_version=$(dpkg-query -W -f='${Version}' vestrel)
[ "$installed_version" = "$version" ] ||
  fail "${deb}: installed version ${installed_version}, should be ${version}"
dpkg -L vestrel >"$work/deb-files"
for file in /usr/bin/vestrel /usr/bin/vestrel-check /usr/bin/vestrel-solve /usr/bin/vestrel-scan \
    /usr/share/doc/vestrel/README.md /usr/share/doc/vestrel/LICENSE /usr/share/doc/vestrel/cub0.txt \
    "${scan_files[@]/#//usr/share/doc/vestrel/}" /usr/share/vestrel/web/index.html; do
  grep -qx "$file" "$work/deb-files" || fail "${deb} does not hold ${file}"
done
same_documents /usr/share/doc/vestrel
[ "$(command -v vestrel)" = /usr/bin/vestrel ] ||
  fail "vestrel on the PATH is '$(command -v vestrel)', not the installed /usr/bin/vestrel"
mkdir "$work/deb-run"
cp /usr/share/doc/vestrel/cub0.txt "$work/deb-run/"
runs_example "${deb}: vestrel from the PATH" "$work/deb-run" vestrel
shows_version "${deb}: vestrel-check from the PATH" vestrel-check
solves_example "${deb}: vestrel-solve from the PATH" "$work/deb-run" vestrel-solve
scans_example "${deb}: vestrel-scan from the PATH" /usr/share/doc/vestrel/scan vestrel-scan

apt_get remove --purge vestrel >"$work/apt.log" 2>&1 ||
  fail "apt-get remove --purge vestrel failed: $(tail -n 10 "$work/apt.log")"
we_installed=false
if dpkg-query -W vestrel >/dev/null 2>&1; then
  fail "vestrel is still known to dpkg after the purge"
fi
# Every file of the package is gone; a folder may stay only where another
# package still owns it (/usr/bin, /usr/share/doc, ...).
while read -r path; do
  [ "$path" = /. ] && continue
  [ -e "$path" ] || [ -L "$path" ] || continue
  if [ -d "$path" ] && [ ! -L "$path" ] && dpkg-query -S "$path" >/dev/null 2>&1; then
    continue
  fi
  fail "${path} of the vestrel package is left after the purge"
done <"$work/deb-files"
say "${deb}: installed, run from the PATH, purged without a trace"
step_done "the Debian package"
stage_done
