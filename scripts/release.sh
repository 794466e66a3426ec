#!/usr/bin/env bash
# Builds every release package from the committed tree, in fresh build
# folders under build/release-pkg/ (removed first), gathers them in
# build/release-pkg/packages/, each with the <package>.sha256 file that
# CPack writes beside it, and prints each package's name, size and SHA-256:
#
#   vestrel-<version>-linux-x86_64.tar.gz, vestrel_<version>_amd64.deb
#   vestrel-<version>-win64.zip, vestrel-<version>-win32.zip
#
#   bash scripts/release.sh
#
# A tree with uncommitted changes or untracked files is refused, because its
# packages would hold something no commit holds; ALLOW_DIRTY=1 builds them
# anyway, with a warning, for trying the script out. See docs/releasing.md.
set -euo pipefail
cd "$(dirname "$0")/.."

changes=$(git status --porcelain)
if [ -n "$changes" ]; then
  if [ "${ALLOW_DIRTY:-}" != 1 ]; then
    echo "release: the tree has changes that are not committed:" >&2
    echo "$changes" >&2
    echo "release: commit them first (or ALLOW_DIRTY=1 for packages that are no release)" >&2
    exit 1
  fi
  echo "release: WARNING: the tree has changes that are not committed;" \
    "these packages are no release" >&2
fi

bash scripts/install-deps.sh build windows packages web

out=build/release-pkg
rm -rf "$out"
mkdir -p "$out/packages"

# package PRESET FOLDER: configures PRESET in $out/FOLDER (the programs
# alone, no tests) and makes its packages there.
package() {
  echo "release: building ${2} (preset ${1})"
  cmake --preset "$1" -B "$out/$2" -DVESTREL_BUILD_TESTS=OFF >"$out/$2.log" 2>&1 &&
    cmake --build "$out/$2" --target package >>"$out/$2.log" 2>&1 || {
      tail -n 30 "$out/$2.log" >&2
      echo "release: building ${2} failed; see ${out}/${2}.log" >&2
      exit 1
    }
  find "$out/$2" -maxdepth 1 -type f \( -name '*.zip' -o -name '*.tar.gz' -o -name '*.deb' \
    -o -name '*.sha256' \) -exec cp {} "$out/packages/" \;
}

# Every package holds the web page (out/page/index.html, cmake/install.cmake).
echo "release: building the web page"
bash scripts/build-page.sh >"$out/page.log" 2>&1 || {
  tail -n 30 "$out/page.log" >&2
  echo "release: building the web page failed; see ${out}/page.log" >&2
  exit 1
}

package program linux
package windows-x86_64 win64
package windows-i686 win32

cd "$out/packages"
sha256sum --quiet -c -- *.sha256 || {
  echo "release: a package does not match the SHA-256 CPack wrote for it" >&2
  exit 1
}
echo
echo "release: $(git rev-parse --short HEAD), packages in ${out}/packages:"
for file in *.tar.gz *.deb *.zip; do
  printf '%-40s %10s bytes  %s\n' "$file" "$(stat -c %s "$file")" \
    "$(cut -d ' ' -f 1 "${file}.sha256")"
done
