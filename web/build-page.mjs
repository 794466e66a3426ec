// Makes the page: web/index.html with the style, the WebAssembly module
// (built by the wasm preset, the wasm inside), the solver's worker, the
// photo worker and the page's code, all inline in one file, so that it
// opens from disk.
//
//   node web/build-page.mjs CORE_JS NODE_MODULES OUT_DIR
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';

const [coreFile, nodeModules, outDir] = process.argv.slice(2);
if (!outDir) {
  console.error('usage: node web/build-page.mjs CORE_JS NODE_MODULES OUT_DIR');
  process.exit(2);
}
const esbuild = createRequire(path.resolve(nodeModules) + '/')('esbuild');
const web = path.dirname(new URL(import.meta.url).pathname);

async function bundle(entry) {
  const result = await esbuild.build({
    entryPoints: [path.join(web, 'src', entry)],
    bundle: true,
    minify: true,
    format: 'iife',
    target: 'es2020',
    write: false,
    nodePaths: [path.resolve(nodeModules)],
    logLevel: 'warning',
  });
  return result.outputFiles[0].text;
}

// Inline code must not close its script element early.
const inline = (code) => code.replace(/<\/script/gi, '<\\/script');

const parts = {
  STYLE: fs.readFileSync(path.join(web, 'style.css'), 'utf8'),
  CORE: inline(fs.readFileSync(coreFile, 'utf8')),
  WORKER: inline(await bundle('worker.js')),
  PHOTO_WORKER: inline(await bundle('photo-worker.js')),
  MAIN: inline(await bundle('main.js')),
};
let page = fs.readFileSync(path.join(web, 'index.html'), 'utf8');
for (const [name, text] of Object.entries(parts)) {
  const mark = `/*${name}*/`;
  if (!page.includes(mark)) throw new Error(`index.html lacks ${mark}`);
  page = page.split(mark).join(text);
}
fs.mkdirSync(outDir, { recursive: true });
fs.writeFileSync(path.join(outDir, 'index.html'), page);
console.log(`${path.join(outDir, 'index.html')}: ${page.length} bytes`);
