// What the page's browser tests share: the environment, Chromium started
// through puppeteer-core, the page opened with every console error kept,
// vestrel's move code loaded from the page's WebAssembly module in Node,
// and small readers of the page.
//
// Environment: VESTREL_PAGE (out/page/index.html), VESTREL_CORE (the
// module's .js), VESTREL_NODE_MODULES (puppeteer-core, axe-core),
// VESTREL_BIN (the native build folder with vestrel, check/vestrel-check),
// VESTREL_SHOTS (where the screenshots go), VESTREL_PHOTOS (the rendered
// photos of tests/web/write_photo_sets.cpp, for the photo and camera
// tests).
import fs from 'node:fs';
import path from 'node:path';
import { createRequire } from 'node:module';

const env = (name) => {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set`);
  return path.resolve(value);
};
export const pageFile = env('VESTREL_PAGE');
export const coreFile = env('VESTREL_CORE');
export const nativeBin = env('VESTREL_BIN');
export const shots = env('VESTREL_SHOTS');
export const nodeModules = env('VESTREL_NODE_MODULES');
const requireModule = createRequire(nodeModules + '/');
const puppeteer = requireModule('puppeteer-core');
export const root = path.resolve(path.dirname(new URL(import.meta.url).pathname), '../..');

export const kColours = ['Be', 'Bk', 'Gn', 'Yw', 'Pk', 'Rd'];
export const kFaces = ['Front', 'Back', 'Top', 'Bottom', 'Left', 'Right'];
export const kMoves = ['X0', 'X1', 'X2', 'Y0', 'Y1', 'Y2', 'Z0', 'Z1', 'Z2'];
export const desktop = { width: 1280, height: 800 };
export const phone = { width: 390, height: 844 };

// Everything a page logged as an error, or threw: the tests' after() hook
// holds it to be empty.
export const problems = [];

let browser = null;
export let moveSources = null;

// Chromium's flags for every test; a test file may add its own (a fake
// camera). As a hook, it is given the test's context instead.
export async function startBrowser(extraArgs) {
  const extra = Array.isArray(extraArgs) ? extraArgs : [];
  const factory = createRequire(import.meta.url)(coreFile);
  const module = await factory();
  moveSources = [];
  for (let code = 0; code < 9; ++code) {
    moveSources.push(JSON.parse(module.UTF8ToString(module._vestrel_move_sources(code))));
  }
  browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader',
      '--allow-file-access-from-files', ...extra],
  });
}

export async function stopBrowser() {
  if (browser) await browser.close();
}

export async function openPage(hash = '', viewport = desktop) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  page.on('console', (m) => {
    if (m.type() === 'error') problems.push(`console: ${m.text()}`);
  });
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  await page.goto(`file://${pageFile}${hash ? `#${hash}` : ''}`);
  await page.waitForFunction(() => document.body.dataset.ready, { timeout: 60000 });
  return page;
}

// The path of axe-core's script, to add to a page.
export const axeScript = path.join(nodeModules, 'axe-core', 'axe.min.js');

// axe-core's violations on the page as it stands, one line each, its
// experimental rules included.
export async function violations(page) {
  if (!(await page.evaluate(() => typeof window.axe !== 'undefined'))) await page.addScriptTag({ path: axeScript });
  const result = await page.evaluate(() => window.axe.run(document, {
    runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'wcag22aa', 'best-practice', 'experimental'] },
  }));
  return result.violations.map((v) => `${v.id} (${v.nodes.length}): ${v.nodes.slice(0, 3).map((n) => n.target.join(' ')).join(', ')}`);
}

// The rendered photos (tests/web/write_photo_sets.cpp): a set's six files
// in vestrel's face order, and the cube its stickers were painted as.
export const photoDir = () => env('VESTREL_PHOTOS');
export const kPhotoFiles = ['front', 'back', 'top', 'bottom', 'left', 'right'];
export const photoSet = (set) => kPhotoFiles.map((f) => path.join(photoDir(), set, `${f}.jpg`));
export const photoCube = (set) => fs.readFileSync(path.join(photoDir(), set, 'cube.txt'), 'utf8').trim().split(' ');

export const text = (page, selector) => page.$eval(selector, (e) => e.textContent);
export const netWords = (page) => page.$$eval('.sticker', (cells) =>
  cells.sort((a, b) => a.dataset.sticker - b.dataset.sticker).map((c) => c.textContent));
export const marked = (page) => page.$$eval('.sticker.marked', (cells) =>
  cells.map((c) => Number(c.dataset.sticker)).sort((a, b) => a - b));
export const pause = (ms) => new Promise((r) => setTimeout(r, ms));

// The colour words of a file, as a plain split on white space: the test's
// own view of a simple file, for files with nothing but colour words and
// face names.
export function colourWordsOf(fileText) {
  return fileText.split(/[ \t\n\r\v\f]+/).filter((w) => kColours.includes(w));
}

export const exampleWords = colourWordsOf(fs.readFileSync(path.join(root, 'examples/cub0.txt'), 'utf8'));

export function applyMoves(words, moves) {
  let p = words;
  for (const m of moves) {
    const from = moveSources[kMoves.indexOf(m)];
    p = from.map((s) => p[s]);
  }
  return p;
}

export function everyFaceOneColour(words) {
  for (let f = 0; f < 6; ++f) {
    for (let i = 1; i < 9; ++i) if (words[f * 9 + i] !== words[f * 9]) return false;
  }
  return true;
}

// A scrambled cube: solved (the example's colour scheme) and 60 random
// quarter turns of vestrel's nine moves, from a seeded generator.
export function scrambled(seed) {
  let x = seed * 2654435761 % 4294967296;
  const next = () => {
    x = (x * 1664525 + 1013904223) % 4294967296;
    return x / 4294967296;
  };
  const moves = [];
  for (let i = 0; i < 60; ++i) moves.push(kMoves[Math.floor(next() * 9)]);
  return applyMoves(solvedWords(), moves);
}

// The solved cube of the example's colour scheme, as the page's "Start
// from solved" paints it.
export function solvedWords() {
  const solved = [];
  for (const c of ['Pk', 'Rd', 'Bk', 'Be', 'Yw', 'Gn']) for (let i = 0; i < 9; ++i) solved.push(c);
  return solved;
}

// The sticker's number from its face, row and column (each from 1).
export const stickerAt = (face, row, column) => kFaces.indexOf(face) * 9 + (row - 1) * 3 + (column - 1);

export async function waitForSolution(page, cube) {
  await page.waitForFunction((address) => document.body.dataset.solvedCube === address,
    { timeout: 120000 }, cube.join(''));
}

// Uploads a file through the page's file input and waits until the page
// has read it.
export async function uploadFile(page, file) {
  const input = await page.$('#file');
  await input.uploadFile(file);
  await page.waitForFunction(() => !/^Reading/.test(document.getElementById('file-message').textContent) &&
    document.getElementById('file-message').textContent !== '', { timeout: 60000 });
}

// The findings and verdict of vestrel-check's standard output, from the
// findings on (the page draws the net itself).
export const findings = (stdout) => stdout.slice(stdout.indexOf('\nFindings') + 1);
