#!/usr/bin/env bash
# Installs the Debian packages that the named purposes need, when any of them
# is missing; the package index is refreshed only then. Every script that
# builds calls it first, so each works on a fresh Debian machine run as root.
#
#   bash scripts/install-deps.sh PURPOSE...
#
# Purposes: build (the program), tests (unit and end-to-end tests), bench
# (Google Benchmark), style (clang-format, clang-tidy), sanitizers and fuzz
# (clang and its run-time), windows (MinGW-w64 cross compilers, their
# objdump, Wine), win32 (32-bit Wine and the emulator it runs under on a
# machine that cannot execute 32-bit code itself), i686 (32-bit Linux code
# and an emulator to run it), packages (what CPack and the package tests use
# beyond those), web (Emscripten, Debian's Chromium for the browser tests,
# Node and npm for the page's JavaScript packages), all (every one of them).
# If a package is missing and cannot be installed, or the machine cannot be
# set up for 32-bit Wine, one line says what and for what, and the script
# fails. Run again, it does only what is still missing.
set -euo pipefail

packages_for() {
  case $1 in
    # libstb-dev: stb_image, the photo reader's PNG and JPEG decoder.
    build) echo cmake ninja-build g++ libstb-dev ;;
    # tmux gives the terminal tests a terminal of their own.
    tests) echo libgtest-dev libgmock-dev googletest tmux ;;
    # time measures a whole process's peak memory.
    bench) echo libbenchmark-dev time ;;
    style) echo clang-format clang-tidy ;;
    sanitizers | fuzz) echo clang libclang-rt-dev ;;
    windows) echo g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix \
                  binutils-mingw-w64-x86-64 binutils-mingw-w64-i686 wine wine64 ;;
    # 32-bit Wine, from Debian's i386 architecture; its programs run through
    # qemu-i386 (see set_up_win32 below).
    win32) echo wine32:i386 qemu-user ;;
    i686) echo g++-multilib qemu-user ;;
    # dpkg-shlibdeps finds the Debian package's dependencies; CPack needs file to
    # look at the programs first.
    packages) echo dpkg-dev unzip file ;;
    # The page's JavaScript packages come from npm, pinned by
    # web/package-lock.json; Chromium is Debian's, never one that npm
    # downloads. A Node that brings its own npm (NodeSource's) conflicts
    # with Debian's npm, so that is asked for only when no npm is found.
    web) echo emscripten chromium nodejs
         command -v npm >/dev/null || echo npm ;;
    *) echo "install-deps: unknown purpose '$1'" >&2; return 1 ;;
  esac
}

if [ $# -eq 0 ]; then
  echo "usage: install-deps.sh PURPOSE... (or all)" >&2
  exit 2
fi
purposes=("$@")
if [ ${#purposes[@]} -eq 1 ] && [ "${purposes[0]}" = all ]; then
  purposes=(build tests bench style sanitizers fuzz windows win32 i686 packages web)
fi

# The kernel of these machines cannot execute 32-bit x86 code, so 32-bit
# Wine's loader runs through QEMU's user-mode emulator: the kernel hands
# every 32-bit x86 ELF program to qemu-i386 (binfmt_misc). Debian's
# qemu-user-binfmt leaves i386 out on a 64-bit machine, so the entry is made
# here: its magic and mask are those of a 32-bit little-endian x86 ELF
# executable or shared object, and F opens the emulator once, now, so that
# it is found whatever the program's root or namespace. The emulator also
# needs QEMU_RESERVED_VA in the environment of each run (scripts/lib.sh
# sets it) to leave Wine room for its shared user data.
binfmt=/proc/sys/fs/binfmt_misc
qemu_i386_entry=':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386:F'
set_up_win32() {
  [ -e "$binfmt/qemu-i386" ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "install-deps: 32-bit programs are not handed to qemu-i386 (binfmt_misc); run as root to set it up (for win32)" >&2
    return 1
  fi
  if [ ! -e "$binfmt/register" ] &&
     ! mount -t binfmt_misc binfmt_misc "$binfmt" 2>/dev/null; then
    echo "install-deps: could not mount binfmt_misc on ${binfmt}, so 32-bit programs cannot run through qemu-i386 (for win32)" >&2
    return 1
  fi
  if ! printf '%s' "$qemu_i386_entry" >"$binfmt/register" 2>/dev/null; then
    echo "install-deps: could not register qemu-i386 for 32-bit programs in ${binfmt} (for win32)" >&2
    return 1
  fi
}
win32_wanted=false
for purpose in "${purposes[@]}"; do
  [ "$purpose" = win32 ] && win32_wanted=true
done

missing=()
for purpose in "${purposes[@]}"; do
  packages=$(packages_for "$purpose")
  for package in $packages; do
    [[ " ${missing[*]} " == *" $package "* ]] && continue
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null |
        grep -q "ok installed"; then
      missing+=("$package")
    fi
  done
done
if [ ${#missing[@]} -eq 0 ]; then
  if $win32_wanted; then set_up_win32; fi
  exit 0
fi

what="${missing[*]} (for ${purposes[*]})"
if ! command -v apt-get >/dev/null; then
  echo "install-deps: missing ${what}, and there is no apt-get to install them" >&2
  exit 1
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: missing ${what}; run as root to install them" >&2
  exit 1
fi
echo "install-deps: installing ${what}"
export DEBIAN_FRONTEND=noninteractive
# A package of another architecture (wine32:i386) needs that architecture
# added to dpkg before the index is refreshed.
foreign=()
for package in "${missing[@]}"; do
  if [[ $package == *:* ]] && ! dpkg --print-foreign-architectures |
      grep -qx "${package##*:}" && [[ " ${foreign[*]} " != *" ${package##*:} "* ]]; then
    foreign+=("${package##*:}")
  fi
done
if ! { for architecture in "${foreign[@]}"; do dpkg --add-architecture "$architecture"; done &&
       apt-get update -q &&
       apt-get install -y -q --no-install-recommends "${missing[@]}"; } \
     >/tmp/vestrel-install-deps.log 2>&1; then
  grep '^E:' /tmp/vestrel-install-deps.log >&2 || true
  echo "install-deps: could not install ${what}; see /tmp/vestrel-install-deps.log" >&2
  exit 1
fi
if $win32_wanted; then set_up_win32; fi
