#!/usr/bin/env bash
# The web page: builds it (scripts/build-page.sh: the WebAssembly module of
# the wasm preset and the bundle, into out/page), then
#
# 1. runs the core's and the photo reader's unit tests built for
#    WebAssembly under Node, each program in one process (32-bit pointers,
#    another C library): the same answers there, and the solver's unit tests
#    natively on the page's table set (preset page-tables), which the native
#    programs never use;
# 2. drives the page in Debian's Chromium, headless, through puppeteer-core
#    under Node's own test runner (web/tests/*.test.mjs): painting by clicks
#    and keys, vestrel-check's case files, solutions replayed, bad input,
#    the page as a new user finds it (one current cube against late answers
#    and overlapping reads, addresses of every kind, the 3-D view, a phone's
#    screen, the net's marks, keys, pastes and drops), the cube read from
#    rendered photos (tests/web/write_photo_sets.cpp, into build/web-photos)
#    and from Chromium's fake camera fed with a rendered face, bad photos,
#    axe-core's audit and visible focus, no console error; the saved
#    cub0.txt is given to the native vestrel and vestrel-check (preset
#    release). Screenshots at 1280x800 and 390x844 go to out/web/ for a
#    person to look at;
# 3. holds the page's solutions to the native vestrel-solve's, byte for
#    byte, on random cubes (web/tests/solve-parity.test.mjs): the module in
#    Node, the page in Chromium, and the page's table set built natively.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib.sh test-web
bash scripts/install-deps.sh build tests web

bash scripts/build-page.sh
step_done "building the page"

export NODE_PATH=/usr/share/nodejs
cmake --build --preset wasm --target vestrel_unit_tests vestrel_scan_unit_tests \
  >/dev/null
ctest --preset wasm
step_done "the core's and the photo reader's unit tests under Node"

cmake --preset page-tables >/dev/null
cmake --build --preset page-tables --target vestrel_solve_unit_tests \
  vestrel-solve >/dev/null
ctest --preset page-tables
step_done "the solver's unit tests on the page's table set"

cmake --preset release >/dev/null
cmake --build --preset release --target vestrel vestrel-check vestrel-solve \
  vestrel_write_photo_sets >/dev/null
step_done "the native vestrel, vestrel-check and vestrel-solve"

# The rendered photos the photo and camera tests read, each set read back
# natively before it is written.
photos=build/web-photos
rm -rf "$photos"
build/release/tests/web/vestrel_write_photo_sets "$photos"
step_done "the rendered photos"

VESTREL_PAGE=out/page/index.html \
VESTREL_CORE=build/wasm/web/vestrel_page_core.js \
VESTREL_NODE_MODULES=build/web-npm/node_modules \
VESTREL_BIN=build/release \
VESTREL_PAGE_TABLES_BIN=build/page-tables \
VESTREL_SHOTS=out/web \
VESTREL_PHOTOS="$photos" \
  node --test --test-reporter=tap web/tests/
step_done "the page in Chromium"
say "screenshots: out/web/{painting,exchange,step,camera,photo-unsure}-{1280x800,390x844}.png"
stage_done
