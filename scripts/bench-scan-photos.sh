#!/usr/bin/env bash
# The photo reader's rendered benchmark: renders photo sets of random real
# cubes with the page's three.js in headless Chromium (bench/photos/), then
# reads every set through the photo reader's library (decoding, finding
# each face, resolving the cube) and holds it to the set's truth
# (vestrel_scan_photo_bench, preset "perf"). The sets land in
# build/scan-photos/, the report in out/bench-scan-photos/ as well as on the
# screen. No test runs it; docs/scan.md gives the figures.
#
#   bash scripts/bench-scan-photos.sh
#
# WITHIN (default 200): sets within the reader's limits.
# HARDER (default 100): sets with conditions beyond them.
# SEED (default 1): the seed everything follows from; the same seed and
#   counts render the same sets, so a second run only reads them again
#   (RENDER=1 renders them anew).
set -euo pipefail
cd "$(dirname "$0")/.."
within=${WITHIN:-200}
harder=${HARDER:-100}
seed=${SEED:-1}
build=build/perf
sets=build/scan-photos/seed-$seed-$within-$harder
out=out/bench-scan-photos

bash scripts/install-deps.sh build bench web
cmake --preset perf >/dev/null
cmake --build --preset perf --target vestrel_scan_photo_bench >/dev/null
bench="$build/bench/vestrel_scan_photo_bench"

# three.js, esbuild and puppeteer-core from web/package-lock.json
# (scripts/web-npm.sh, as the page's build installs them).
npm_dir=build/web-npm
bash scripts/web-npm.sh

mkdir -p "$out"
if [ "${RENDER:-0}" = 1 ] || [ ! -f "$sets/done" ]; then
  rm -rf "$sets"
  mkdir -p "$sets"
  "$bench" cubes "$((within + harder))" "$seed" >"$sets/cubes.txt"
  start=$SECONDS
  node bench/photos/render-sets.mjs --node-modules "$npm_dir/node_modules" \
    --cubes "$sets/cubes.txt" --out "$sets" --seed "$seed" \
    --within "$within" --harder "$harder" | tee "$out/render.txt"
  echo "rendered $((within + harder)) sets in $((SECONDS - start)) s" |
    tee -a "$out/render.txt"
  touch "$sets/done"
fi

echo "=== $(uname -m), $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)," \
  "$(date -u '+%Y-%m-%d %H:%M UTC'), sets in $sets" | tee "$out/report.txt"
"$bench" read "$sets" | tee -a "$out/report.txt" | sed -n '/^=== /,$p'
echo
echo "every set not read right and sure is listed in $out/report.txt"
