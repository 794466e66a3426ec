#!/usr/bin/env bash
# The page's JavaScript packages (three.js, esbuild, puppeteer-core, axe-core)
# from web/package-lock.json into build/web-npm/node_modules, installed anew
# only when the lock file changed; no browser is downloaded. The page's build
# and the rendered photo benchmark share them.
set -euo pipefail
cd "$(dirname "$0")/.."
npm_dir=build/web-npm
if ! cmp -s web/package-lock.json "$npm_dir/package-lock.json" ||
   [ ! -d "$npm_dir/node_modules" ]; then
  rm -rf "$npm_dir"
  mkdir -p "$npm_dir"
  cp web/package.json web/package-lock.json "$npm_dir/"
  (cd "$npm_dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund >/dev/null)
fi
