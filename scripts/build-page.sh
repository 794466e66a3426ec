#!/usr/bin/env bash
# Builds the web page into out/page/index.html, one file that opens from
# disk: the C++ compiled to WebAssembly by Emscripten (preset wasm), the
# page's JavaScript bundled by esbuild with three.js. The npm packages are
# installed into build/web-npm from web/package-lock.json (npm ci), never
# into the source tree. Installs what it lacks first (Debian, as root).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh build web
export NODE_PATH=/usr/share/nodejs
cmake --preset wasm >/dev/null
cmake --build --preset wasm --target vestrel_page_core >/dev/null
npm_dir=build/web-npm
bash scripts/web-npm.sh
node web/build-page.mjs build/wasm/web/vestrel_page_core.js \
  "$npm_dir/node_modules" out/page
