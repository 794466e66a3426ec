// Renders photo sets of real cubes with the page's three.js in headless
// Chromium: for each set a folder with the six photos (front.jpg, back.jpg,
// top.jpg, bottom.jpg, left.jpg, right.jpg, each face as vestrel reads it)
// and truth.json (the cube, its colours and every photo's conditions).
// Everything follows from the seed and the cubes file; docs/scan.md tells
// the whole story.
//
//   node bench/photos/render-sets.mjs --node-modules DIR --cubes FILE
//        --out DIR [--seed S] [--within N] [--harder M] [--size WxH]
//        [--first K] [--only NAME,...] [--turn FACE=DEGREES]
//
// --cubes: one real cube a line, 54 digits, vestrel's colour codes 1 to 6
//   in the scheme of examples/cub0.txt (vestrel_scan_photo_bench cubes
//   writes them); set i takes line i.
// --within N, --harder M: N sets within the reader's limits, then M harder
//   ones (set-0000 on). --first K starts at set K; --only renders the sets
//   named. --size renders every photo at that size instead of the set's.
// --turn gives one face's photo turned by that much more (a quarter turn:
//   90, clockwise), against vestrel's way of reading the face; truth.json
//   says so (quarterTurns).
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';

const kFaces = ['front', 'back', 'top', 'bottom', 'left', 'right'];

function options(argv) {
  const o = { seed: 1, within: 0, harder: 0, first: 0 };
  for (let i = 0; i < argv.length; i += 2) {
    const [flag, value] = [argv[i], argv[i + 1]];
    if (value === undefined) throw new Error(`${flag} needs a value`);
    const key = flag.replace(/^--/, '').replace(/-(.)/g, (_, c) => c.toUpperCase());
    o[key] = ['seed', 'within', 'harder', 'first'].includes(key) ? Number(value) : value;
  }
  for (const need of ['nodeModules', 'cubes', 'out']) {
    if (!o[need]) throw new Error(`--${need.replace(/[A-Z]/g, (c) => `-${c.toLowerCase()}`)} is needed`);
  }
  return o;
}

// The seed of set i: the run's seed and the set's number, mixed.
const setSeed = (seed, i) => (Math.imul(seed ^ 0x9e3779b9, 0x85ebca6b) + Math.imul(i + 1, 0xc2b2ae35)) >>> 0;

// vestrel's naming rule (scan/colour_names.h), worked out here on its own
// from the truth's paints: each class the word whose usual colour is
// nearest in CIELAB (CIE76, D65), one to one, of all 720 ways the one of
// least total distance.
const kUsual = { Be: [0, 70, 173], Bk: [25, 25, 25], Gn: [0, 155, 72], Yw: [255, 213, 0], Pk: [255, 105, 180], Rd: [183, 18, 52] };

function lab(rgb) {
  const lin = rgb.map((v) => {
    const c = v / 255;
    return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  });
  const x = (0.4124564 * lin[0] + 0.3575761 * lin[1] + 0.1804375 * lin[2]) / 0.95047;
  const y = 0.2126729 * lin[0] + 0.7151522 * lin[1] + 0.072175 * lin[2];
  const z = (0.0193339 * lin[0] + 0.119192 * lin[1] + 0.9503041 * lin[2]) / 1.08883;
  const f = (t) => (t > 216 / 24389 ? Math.cbrt(t) : (24389 / 27 * t + 16) / 116);
  return [116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))];
}

function permutations(list) {
  if (list.length <= 1) return [list];
  return list.flatMap((item, i) => permutations([...list.slice(0, i), ...list.slice(i + 1)]).map((p) => [item, ...p]));
}

export function namedByRule(paints) {
  const classes = Object.keys(paints);
  const words = Object.keys(kUsual);
  const d = classes.map((c) => words.map((w) => {
    const [p, q] = [lab(paints[c]), lab(kUsual[w])];
    return Math.hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
  }));
  let best = null;
  let least = Infinity;
  for (const order of permutations([0, 1, 2, 3, 4, 5])) {
    const total = order.reduce((sum, w, k) => sum + d[k][w], 0);
    if (total < least) {
      least = total;
      best = order;
    }
  }
  return Object.fromEntries(classes.map((c, k) => [c, words[best[k]]]));
}

// The class of each sticker: the face whose centre shows its colour.
const classesOf = (words) => words.map((w) => [4, 13, 22, 31, 40, 49].findIndex((c) => words[c] === w));

async function main() {
  const o = options(process.argv.slice(2));
  const require = createRequire(path.resolve(o.nodeModules) + '/');
  const esbuild = require('esbuild');
  const puppeteer = require('puppeteer-core');
  const here = path.dirname(new URL(import.meta.url).pathname);
  const bundle = await esbuild.build({
    entryPoints: [path.join(here, 'photo_scene.js')],
    bundle: true,
    format: 'iife',
    target: 'es2020',
    write: false,
    nodePaths: [path.resolve(o.nodeModules)],
    logLevel: 'warning',
  });
  const cubes = fs.readFileSync(o.cubes, 'utf8').split('\n').filter((l) => /^[1-6]{54}$/.test(l))
    .map((l) => [...l].map(Number));
  const total = o.within + o.harder;
  if (cubes.length < total) throw new Error(`${o.cubes} holds ${cubes.length} cubes, ${total} needed`);
  const only = o.only ? new Set(o.only.split(',')) : null;
  const size = o.size ? o.size.split('x').map(Number) : null;

  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    // The software GPU may take long on a busy machine: no watchdog.
    args: ['--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader', '--disable-gpu-watchdog'],
  });
  try {
    const page = await browser.newPage();
    page.on('pageerror', (e) => { throw e; });
    await page.setContent('<!doctype html><html><body></body></html>');
    await page.addScriptTag({ content: bundle.outputFiles[0].text });
    for (let i = o.first; i < total; ++i) {
      const name = `set-${String(i).padStart(4, '0')}`;
      if (only && !only.has(name)) continue;
      const begun = Date.now();
      const klass = i < o.within ? 'within' : 'harder';
      const set = await page.evaluate((s, c, k) => window.photoSets.makeSet(s, c, k), setSeed(o.seed, i), cubes[i], klass);
      if (size) [set.width, set.height] = size;
      if (o.turn) {
        const [face, degrees] = o.turn.split('=');
        const photo = set.photos.find((p) => p.face === face);
        if (!photo) throw new Error(`--turn: no face ${face}`);
        photo.turn += Number(degrees);
        photo.quarterTurns = ((Math.round(Number(degrees) / 90) % 4) + 4) % 4;
      }
      const folder = path.join(o.out, name);
      fs.mkdirSync(folder, { recursive: true });
      for (let k = 0; k < 6; ++k) {
        const shot = await page.evaluate((s, n) => window.photoSets.renderPhoto(s, n, s.width, s.height), set, k);
        fs.writeFileSync(path.join(folder, set.photos[k].file), Buffer.from(shot.jpeg, 'base64'));
        const asked = set.photos[k];
        set.photos[k] = {
          ...asked,
          asked: { share: asked.share, turn: asked.turn, tilt: asked.tilt },
          share: shot.share,
          turn: shot.turn,
          tilt: shot.tilt,
          corners: shot.corners,
        };
      }
      const named = namedByRule(set.paints);
      const truth = {
        name,
        ...set,
        classes: classesOf(set.words),
        named: set.words.map((w) => named[w]),
      };
      fs.writeFileSync(path.join(folder, 'truth.json'), `${JSON.stringify(truth, null, 1)}\n`);
      console.log(`${name} ${klass}${set.harder.length ? ` (${set.harder.join(', ')})` : ''}: ` +
        `${set.scheme}, ${set.body} body, ${set.width}x${set.height}, ${((Date.now() - begun) / 1000).toFixed(1)} s`);
    }
  } finally {
    await browser.close();
  }
}

if (process.argv[1] === new URL(import.meta.url).pathname) {
  main().catch((e) => {
    console.error(e.stack || String(e));
    process.exit(1);
  });
}
