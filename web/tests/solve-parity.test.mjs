// One cube, one answer: the page's solver, whose phase 1 table reaches only
// 8 turns and whose phase 2 lacks the native programs' largest table, must
// answer every cube byte for byte as the native vestrel-solve does. Random
// real cubes from a fixed seed, and cubes a few face turns from solved
// (where the shortest-first start decides), are solved by the page's
// WebAssembly module in Node and by the native program on the same cube
// file; a few of them also through the page itself in Chromium.
//
// The page's table set is also built natively (preset page-tables), so
// many more cubes are compared there, native against native, in one run of
// each program.
//
// Environment: VESTREL_PAGE (out/page/index.html), VESTREL_CORE (the
// module's .js), VESTREL_NODE_MODULES (puppeteer-core), VESTREL_BIN (the
// native build folder with solve/vestrel-solve), VESTREL_PAGE_TABLES_BIN
// (the native build of the page's table set, with solve/vestrel-solve).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';

const env = (name) => {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set`);
  return path.resolve(value);
};
const pageFile = env('VESTREL_PAGE');
const coreFile = env('VESTREL_CORE');
const nativeSolve = path.join(env('VESTREL_BIN'), 'solve/vestrel-solve');
const pageTablesSolve = path.join(env('VESTREL_PAGE_TABLES_BIN'), 'solve/vestrel-solve');
const require = createRequire(env('VESTREL_NODE_MODULES') + '/');
const puppeteer = require('puppeteer-core');

const kColours = ['Pk', 'Rd', 'Bk', 'Be', 'Yw', 'Gn'];
const kFaces = ['Front', 'Back', 'Top', 'Bottom', 'Left', 'Right'];
const kMoves = ['X0', 'X1', 'X2', 'Y0', 'Y1', 'Y2', 'Z0', 'Z1', 'Z2'];
// The moves that turn an outer layer: a face turn each.
const kOuterMoves = ['X0', 'X2', 'Y0', 'Y2', 'Z0', 'Z2'];

const core = await createRequire(import.meta.url)(coreFile)();
const moveSources = kMoves.map((m, code) => JSON.parse(core.UTF8ToString(core._vestrel_move_sources(code))));
let folder;

function applyMoves(words, moves) {
  let p = words;
  for (const m of moves) {
    const from = moveSources[kMoves.indexOf(m)];
    p = from.map((s) => p[s]);
  }
  return p;
}

// Seeded cubes: `turns` quarter turns, drawn from `moves`, from solved.
function cubes(seed, count, turns, moves) {
  let x = seed;
  const next = () => {
    x = (x * 1664525 + 1013904223) % 4294967296;
    return x / 4294967296;
  };
  const solved = kColours.flatMap((c) => Array(9).fill(c));
  const out = [];
  while (out.length < count) {
    const cube = applyMoves(solved, Array.from({ length: turns }, () => moves[Math.floor(next() * moves.length)]));
    if (cube.some((c, i) => c !== solved[i])) out.push(cube);
  }
  return out;
}

// 200 quarter turns of random layers mix a cube as well as a uniform draw
// of its positions; 6 to 13 face turns leave one near solved.
const randomCubes = cubes(2026, 100, 200, kMoves);
const nearCubes = [6, 7, 8, 9, 10, 11, 12, 13].flatMap((k) => cubes(k, 3, k, kOuterMoves));

function cubeFile(cube) {
  return kFaces.map((face, f) => `${face}\n${[0, 3, 6].map((r) =>
    cube.slice(f * 9 + r, f * 9 + r + 3).join(' ')).join('\n')}\n`).join('');
}

// The native vestrel-solve on cub0.txt holding the cube.
function nativeAnswer(cube) {
  const file = path.join(folder, 'cub0.txt');
  fs.writeFileSync(file, cubeFile(cube));
  const run = spawnSync(nativeSolve, ['cub0.txt'], { cwd: folder, encoding: 'latin1' });
  return { status: run.status, out: run.stdout, err: run.stderr };
}

// The page's module on the same bytes, read in one piece.
function pageAnswer(cube) {
  const bytes = Buffer.from(cubeFile(cube), 'latin1');
  core._vestrel_read_begin();
  const at = core._malloc(bytes.length);
  core.HEAPU8.set(bytes, at);
  core._vestrel_read_feed(at, bytes.length);
  core._free(at);
  core._vestrel_read_finish();
  return JSON.parse(core.UTF8ToString(core._vestrel_solve_read()));
}

before(() => {
  folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vestrel-parity-'));
});

after(() => {
  if (folder) fs.rmSync(folder, { recursive: true });
});

test('the page\'s module answers every cube byte for byte as the native vestrel-solve', () => {
  const differ = [];
  for (const cube of [...randomCubes, ...nearCubes]) {
    const native = nativeAnswer(cube);
    assert.equal(native.status, 0, native.err);
    const page = pageAnswer(cube);
    if (page.out !== native.out || page.status !== native.status || page.err !== native.err) {
      differ.push(`${cube.join('')}\n  native: ${native.out.split('\n')[1]}\n  page:   ${page.out.split('\n')[1]}`);
    }
  }
  assert.deepEqual(differ, [], `${differ.length} of ${randomCubes.length + nearCubes.length} cubes answered differently`);
});

test('the page\'s table set built natively answers 1,000 more cubes byte for byte as vestrel-solve', () => {
  const many = [...cubes(7, 900, 200, kMoves), ...[6, 8, 10, 12, 14].flatMap((k) => cubes(100 + k, 20, k, kOuterMoves))];
  const names = many.map((cube, i) => {
    const name = `cube-${String(i).padStart(4, '0')}.txt`;
    fs.writeFileSync(path.join(folder, name), cubeFile(cube));
    return name;
  });
  const run = (program) => spawnSync(program, names, { cwd: folder, encoding: 'latin1', maxBuffer: 1 << 26 });
  const native = run(nativeSolve);
  const page = run(pageTablesSolve);
  assert.equal(native.status, 0, native.stderr);
  const answers = (out) => out.split('\n\n');
  const nativeAnswers = answers(native.stdout);
  const pageAnswers = answers(page.stdout);
  assert.equal(nativeAnswers.length, many.length);
  const differ = nativeAnswers.filter((a, i) => a !== pageAnswers[i]).map((a) => a.split('\n').slice(0, 2).join(' '));
  assert.deepEqual(differ, [], `${differ.length} of ${many.length} cubes answered differently`);
  assert.equal(page.status, native.status);
});

test('the page in Chromium shows the native vestrel-solve\'s face turns and nine moves', async () => {
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader'],
  });
  try {
    // Three that the page once answered otherwise.
    for (const cube of [randomCubes[2], randomCubes[30], nearCubes[19]]) {
      const lines = nativeAnswer(cube).out.split('\n');
      // A page opened with the cube in its address solves it once its
      // solver is ready.
      const page = await browser.newPage();
      await page.goto(`file://${pageFile}#${cube.join('')}`);
      await page.waitForFunction(() => document.getElementById('nine-moves').textContent !== '',
        { timeout: 120000 });
      const shown = await page.evaluate(() => [document.getElementById('face-turns').textContent,
        document.getElementById('nine-moves').textContent]);
      assert.deepEqual(shown, [lines[1], lines[3]], cube.join(''));
      await page.close();
    }
  } finally {
    await browser.close();
  }
});
