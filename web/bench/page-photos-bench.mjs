// The page's photo budgets, measured in headless Chromium: the page's size
// gzip-compressed and how soon it is ready to paint, the time from six
// 1920 x 1080 photos given to the photo input to the resolved cube on the
// net (each photo decoded by the browser, its face found in the photo
// worker, the six resolved), and how many times a second the live camera
// reads the guide's nine colours at 640 x 480 (Chromium's fake camera fed
// with a rendered face). Prints the figures; asserts nothing about time.
//
//   node web/bench/page-photos-bench.mjs PAGE NODE_MODULES PHOTOS [RUNS]
//
// PHOTOS is the folder tests/web/write_photo_sets.cpp writes (the web stage
// writes build/web-photos): its bench set and camera frame.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { createRequire } from 'node:module';
import { y4m } from '../tests/y4m.mjs';

const [pageFile, nodeModules, photos, runs = '5'] = process.argv.slice(2);
if (!photos) {
  console.error('usage: node web/bench/page-photos-bench.mjs PAGE NODE_MODULES PHOTOS [RUNS]');
  process.exit(2);
}
const puppeteer = createRequire(path.resolve(nodeModules) + '/')('puppeteer-core');
const pageUrl = `file://${path.resolve(pageFile)}`;
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const launch = (args = []) => puppeteer.launch({
  executablePath: '/usr/bin/chromium',
  headless: true,
  args: ['--no-sandbox', '--use-gl=swiftshader', '--enable-unsafe-swiftshader', ...args],
});

const page = fs.readFileSync(pageFile);
console.log(`page: ${page.length} bytes, ${zlib.gzipSync(page, { level: 9 }).length} bytes gzip-compressed`);

const browser = await launch();
const tab = await browser.newPage();
await tab.setViewport({ width: 1280, height: 800 });
const ready = [];
for (let i = 0; i < 5; ++i) {
  await tab.goto(pageUrl);
  await tab.waitForFunction(() => document.body.dataset.ready, { timeout: 60000 });
  ready.push(await tab.evaluate(() => Number(document.body.dataset.ready)));
}
console.log(`ready to paint after load (ms, median of 5): ${median(ready).toFixed(0)}`);

// From the photo input's change to the resolved cube on the net, on a page
// whose solver is ready (the user has looked at the page first).
const files = ['front', 'back', 'top', 'bottom', 'left', 'right'].map((f) => path.join(photos, 'bench', `${f}.jpg`));
const cube = fs.readFileSync(path.join(photos, 'bench', 'cube.txt'), 'utf8').trim().split(' ').join('');
const times = [];
for (let i = 0; i < Number(runs); ++i) {
  await tab.goto(pageUrl);
  await tab.waitForFunction(() => document.body.dataset.solverReady, { timeout: 60000 });
  await tab.evaluate(() => {
    window.given = 0;
    window.onNet = 0;
    document.getElementById('photos').addEventListener('change', () => { window.given = performance.now(); }, true);
    new MutationObserver(() => {
      if (document.body.dataset.photoResolves && !window.onNet) window.onNet = performance.now();
    }).observe(document.body, { attributes: true });
  });
  await (await tab.$('#photos')).uploadFile(...files);
  await tab.waitForFunction(() => window.onNet, { timeout: 60000 });
  const address = await tab.evaluate(() => location.hash.slice(1));
  if (address !== cube) throw new Error(`read ${address}, painted ${cube}`);
  times.push(await tab.evaluate(() => window.onNet - window.given));
}
console.log(`six 1920x1080 photos to the cube on the net (ms, ${times.length} runs): median ${median(times).toFixed(0)}, ` +
  `slowest ${Math.max(...times).toFixed(0)}; every run read as painted`);
await browser.close();

// The live camera: readings of the guide a second, over five seconds.
const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vestrel-photo-bench-'));
const video = path.join(folder, 'face.y4m');
fs.writeFileSync(video, y4m(fs.readFileSync(path.join(photos, 'camera.rgb')), 640, 480, 3));
const cameraBrowser = await launch(['--use-fake-ui-for-media-stream', '--use-fake-device-for-media-stream',
  `--use-file-for-fake-video-capture=${video}`]);
const cameraTab = await cameraBrowser.newPage();
await cameraTab.setViewport({ width: 1280, height: 800 });
await cameraTab.goto(pageUrl);
await cameraTab.waitForFunction(() => document.body.dataset.solverReady, { timeout: 60000 });
await cameraTab.click('#camera-start');
await cameraTab.waitForFunction(() => document.getElementById('camera').dataset.readingsPerSecond, { timeout: 30000 });
const rates = [];
const costs = [];
for (let i = 0; i < 5; ++i) {
  await new Promise((r) => setTimeout(r, 1000));
  const { readingsPerSecond, readingMs } = await cameraTab.$eval('#camera', (e) => ({ ...e.dataset }));
  rates.push(Number(readingsPerSecond));
  costs.push(Number(readingMs));
}
console.log(`the live camera at 640x480 (readings of the nine colours a second, each of 5 seconds): ${rates.join(', ')}; ` +
  `one reading in the worker (ms, median of the last 30): ${costs.join(', ')}`);
await cameraBrowser.close();
fs.rmSync(folder, { recursive: true });
