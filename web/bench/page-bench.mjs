// The page's budgets, measured in headless Chromium: the page's size
// gzip-compressed, how soon it is ready to paint, the solver ready and the
// 3-D view drawn after it loads, solve times over 200 scrambled positions
// (each answer replay-checked, at most 20 face turns) and the check after a
// click. Prints the figures; asserts nothing about time.
//
//   node web/bench/page-bench.mjs PAGE CORE_JS NODE_MODULES [POSITIONS]
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { createRequire } from 'node:module';

const [pageFile, coreFile, nodeModules, count = '200'] = process.argv.slice(2);
const puppeteer = createRequire(path.resolve(nodeModules) + '/')('puppeteer-core');
const factory = createRequire(import.meta.url)(path.resolve(coreFile));
const core = await factory();
const kMoves = ['X0', 'X1', 'X2', 'Y0', 'Y1', 'Y2', 'Z0', 'Z1', 'Z2'];
const sources = kMoves.map((m, code) => JSON.parse(core.UTF8ToString(core._vestrel_move_sources(code))));
const apply = (p, moves) => moves.reduce((q, m) => sources[kMoves.indexOf(m)].map((s) => q[s]), p);
const oneColour = (p) => [0, 1, 2, 3, 4, 5].every((f) => p.slice(f * 9, f * 9 + 9).every((c) => c === p[f * 9]));

let seed = 12345;
const random = () => {
  seed = (seed * 1664525 + 1013904223) % 4294967296;
  return seed / 4294967296;
};
const solved = [];
for (const c of ['Pk', 'Rd', 'Bk', 'Be', 'Yw', 'Gn']) for (let i = 0; i < 9; ++i) solved.push(c);
// 200 quarter turns of random layers mix the cube as well as a uniform
// draw of its positions does, for these figures.
const scramble = () => apply(solved, Array.from({ length: 200 }, () => kMoves[Math.floor(random() * 9)]));

const page = fs.readFileSync(pageFile);
console.log(`page: ${page.length} bytes, ${zlib.gzipSync(page, { level: 9 }).length} bytes gzip-compressed`);

const browser = await puppeteer.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader'],
});
const tab = await browser.newPage();
await tab.setViewport({ width: 1280, height: 800 });
const ready = [];
for (let i = 0; i < 5; ++i) {
  await tab.goto(`file://${path.resolve(pageFile)}`);
  await tab.waitForFunction(() => document.body.dataset.solverReady && document.body.dataset.viewReady,
    { timeout: 60000 });
  ready.push(await tab.evaluate(() => [Number(document.body.dataset.ready),
    Number(document.body.dataset.solverReady), Number(document.body.dataset.viewReady)]));
}
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
console.log(`ready to paint after load (ms, median of 5): ${median(ready.map((r) => r[0])).toFixed(0)}`);
console.log(`solver ready after load (ms, median of 5): ${median(ready.map((r) => r[1])).toFixed(0)}`);
console.log(`3-D view drawn after load (ms, median of 5): ${median(ready.map((r) => r[2])).toFixed(0)}`);

const clicks = [];
const checks = [];
await tab.click('#start-solved');
await tab.click('#colour-Be');
for (let i = 0; i < 30; ++i) {
  const [click, check] = await tab.evaluate((s) => {
    const begun = performance.now();
    document.getElementById(`sticker-${s}`).click();
    return [performance.now() - begun, Number(document.getElementById('check').dataset.ms)];
  }, (i * 7) % 54);
  clicks.push(click);
  checks.push(check);
}
console.log(`a click, painted, checked and the net redrawn (ms): median ${median(clicks).toFixed(2)}, slowest ${Math.max(...clicks).toFixed(2)}`);
console.log(`of which the check (ms): median ${median(checks).toFixed(2)}, slowest ${Math.max(...checks).toFixed(2)}`);

const times = [];
let longest = 0;
for (let i = 0; i < Number(count); ++i) {
  const cube = scramble();
  const address = cube.join('');
  await tab.evaluate((a) => { location.hash = a; }, address);
  await tab.waitForFunction((a) => document.body.dataset.solvedCube === a, { timeout: 120000 }, address);
  const nine = (await tab.$eval('#nine-moves', (e) => e.textContent)).split(' ').filter((m) => m);
  const turns = Number((await tab.$eval('#face-turns', (e) => e.textContent)).match(/\((\d+)\)/)[1]);
  if (!oneColour(apply(cube, nine)) || turns > 20) throw new Error(`bad answer for ${address}`);
  longest = Math.max(longest, turns);
  times.push(Number(await tab.$eval('#solve-text', (e) => e.dataset.ms)));
}
const sorted = [...times].sort((a, b) => a - b);
console.log(`solve over ${times.length} positions (ms, in the worker): median ${median(times).toFixed(1)}, ` +
  `90th percentile ${sorted[Math.floor(sorted.length * 0.9)].toFixed(1)}, slowest ${sorted[sorted.length - 1].toFixed(1)}; ` +
  `longest answer ${longest} face turns, every answer replayed to solved`);
await browser.close();
