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
# objdump, Wine), i686 (32-bit Linux code and an emulator to run it),
# packages (what CPack and the package tests use beyond those), all (every
# one of them).
# If a package is missing and cannot be installed, one line says which and
# for what, and the script fails.
set -euo pipefail

packages_for() {
  case $1 in
    build) echo cmake ninja-build g++ ;;
    # tmux gives the terminal tests a terminal of their own.
    tests) echo libgtest-dev libgmock-dev googletest tmux ;;
    # time measures a whole process's peak memory.
    bench) echo libbenchmark-dev time ;;
    style) echo clang-format clang-tidy ;;
    sanitizers | fuzz) echo clang libclang-rt-dev ;;
    windows) echo g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix \
                  binutils-mingw-w64-x86-64 binutils-mingw-w64-i686 wine wine64 ;;
    i686) echo g++-multilib qemu-user ;;
    # dpkg-shlibdeps finds the Debian package's dependencies; CPack needs file to
    # look at the programs first.
    packages) echo dpkg-dev unzip file ;;
    *) echo "install-deps: unknown purpose '$1'" >&2; return 1 ;;
  esac
}

if [ $# -eq 0 ]; then
  echo "usage: install-deps.sh PURPOSE... (or all)" >&2
  exit 2
fi
purposes=("$@")
if [ ${#purposes[@]} -eq 1 ] && [ "${purposes[0]}" = all ]; then
  purposes=(build tests bench style sanitizers fuzz windows i686 packages)
fi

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
[ ${#missing[@]} -eq 0 ] && exit 0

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
if ! { apt-get update -q && apt-get install -y -q --no-install-recommends \
         "${missing[@]}"; } >/tmp/vestrel-install-deps.log 2>&1; then
  grep '^E:' /tmp/vestrel-install-deps.log >&2 || true
  echo "install-deps: could not install ${what}; see /tmp/vestrel-install-deps.log" >&2
  exit 1
fi
