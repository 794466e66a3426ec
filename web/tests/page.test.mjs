// The page in a real browser: Debian's Chromium, headless, driven by
// puppeteer-core, under Node's own test runner. Every answer the page shows
// is held to what the native programs print, or replayed with vestrel's own
// move code (the page's WebAssembly module, loaded here in Node). The
// environment is support.mjs's.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { spawnSync } from 'node:child_process';
import {
  root, nativeBin, problems, startBrowser, stopBrowser, openPage, text, netWords,
  colourWordsOf, exampleWords, applyMoves, everyFaceOneColour, scrambled, waitForSolution,
  uploadFile, findings, marked, kFaces, kColours,
} from './support.mjs';

before(startBrowser);

after(async () => {
  await stopBrowser();
  assert.deepEqual(problems, [], 'no error on any page console');
});

// The cube section of vestrel's report: the colour texts after "Cube 0:".
function reportCube(report) {
  const section = report.slice(report.indexOf('Cube 0:'), report.indexOf('Run Engine'));
  return section.split(/[\t\r\n ]+/).filter((w) => kColours.includes(w));
}

async function saveAndRunNative(page) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vestrel-web-'));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: folder });
  await page.click('#save');
  const saved = path.join(folder, 'cub0.txt');
  for (let i = 0; i < 200 && !fs.existsSync(saved); ++i) await new Promise((r) => setTimeout(r, 50));
  const bytes = fs.readFileSync(saved, 'latin1');
  spawnSync(path.join(nativeBin, 'vestrel'), [], { cwd: folder });
  const report = fs.readFileSync(path.join(folder, 'outcub.txt'), 'latin1');
  const checked = spawnSync(path.join(nativeBin, 'check/vestrel-check'), [saved]);
  fs.rmSync(folder, { recursive: true });
  return { bytes, report, checkStatus: checked.status };
}

test('a cube painted by clicks is on the net, in the address and in the saved file that vestrel reads', async () => {
  const page = await openPage();
  await page.click('#clear');
  // Front by a sticker, then its colour; the rest by a colour, then every
  // sticker it goes on.
  for (let s = 0; s < 9; ++s) {
    await page.click(`#sticker-${s}`);
    await page.click(`#colour-${exampleWords[s]}`);
  }
  for (let s = 9; s < 54; ++s) {
    if (s === 9 || exampleWords[s] !== exampleWords[s - 1]) await page.click(`#colour-${exampleWords[s]}`);
    await page.click(`#sticker-${s}`);
  }
  assert.deepEqual(await netWords(page), exampleWords);
  assert.equal(await page.evaluate(() => location.hash), `#${exampleWords.join('')}`);
  const saved = await saveAndRunNative(page);
  assert.ok(saved.bytes.includes('\r\n') && !/[^\r]\n/.test(saved.bytes), 'CR LF line ends');
  assert.deepEqual(colourWordsOf(saved.bytes), exampleWords);
  assert.deepEqual(reportCube(saved.report), exampleWords);
  assert.equal(saved.checkStatus, 0);
  await page.close();
});

test('a cube painted by keys alone, colour by colour and by arrows', async () => {
  const page = await openPage();
  await page.click('#clear');
  await page.focus('#sticker-0');
  for (const word of exampleWords) await page.keyboard.type(word.toLowerCase());
  assert.deepEqual(await netWords(page), exampleWords);
  // Arrows cross from face to face: right from Front row 1 column 3 is
  // Right row 1 column 1; up from Front row 1 column 1 is Top row 3 column 1.
  await page.focus('#sticker-2');
  await page.keyboard.press('ArrowRight');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'sticker-45');
  await page.focus('#sticker-0');
  await page.keyboard.press('ArrowUp');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'sticker-24');
  await page.keyboard.type('3');
  assert.equal((await netWords(page))[24], 'Gn');
  await page.keyboard.down('Control');
  await page.keyboard.press('z');
  await page.keyboard.up('Control');
  assert.equal((await netWords(page))[24], exampleWords[24], 'undo');
  await page.click('#redo');
  assert.equal((await netWords(page))[24], 'Gn', 'redo');
  assert.match(await text(page, '#check'), /^Findings/);
  await page.close();
});

const checkCases = ['centre-recoloured', 'doubled-colour', 'face-from-inside', 'flipped-edge',
  'notes-and-crlf', 'repair-sticker-changed', 'repair-word-missing', 'repair-stickers-exchanged',
  'repair-face-turned', 'skipped-be', 'swapped-corners', 'twisted-corner', 'too-many', 'real-scramble'];

// vestrel-check's answer as the page gives it for an opened file: from the
// findings on, the heading naming the file (whose lines the findings name)
// and the net beside, and no ".." for empty stickers, which the page's net
// shows as "--".
const pageForm = (stdout, file) => findings(stdout)
  .replace('Findings (rows and columns count from 1, as drawn above):',
    `Findings for ${file} (rows, columns and lines count from 1, each face as on the net):`)
  .replaceAll(' (..)', '');

test('case files of vestrel-check: the page says what vestrel-check prints and marks the first finding', async () => {
  const page = await openPage();
  for (const name of checkCases) {
    const folder = path.join(root, 'tests/cases/check', name);
    await uploadFile(page, path.join(folder, 'cub0.txt'));
    const expected = fs.readFileSync(path.join(folder, 'stdout.txt'), 'utf8');
    assert.equal(await text(page, '#check'), pageForm(expected, 'cub0.txt'), name);
    const first = findings(expected).split('\n').find((l) => l.startsWith('- ')) ?? '';
    const named = first.match(/(Front|Back|Top|Bottom|Left|Right) row (\d) column (\d)/);
    const marks = await marked(page);
    if (named) {
      const face = kFaces.indexOf(named[1]);
      assert.ok(marks.includes(face * 9 + (named[2] - 1) * 3 + (named[3] - 1)), name);
    } else if (!first) {
      assert.deepEqual(marks, [], name);
    }
  }
  await page.close();
});

test('solutions for solve cases and scrambled cubes replay to solved, in at most 20 face turns', async () => {
  const cubes = [];
  for (const name of fs.readdirSync(path.join(root, 'tests/cases/solve'))) {
    const file = path.join(root, 'tests/cases/solve', name, 'cub0.txt');
    if (!fs.existsSync(file)) continue;
    const words = colourWordsOf(fs.readFileSync(file, 'latin1'));
    const status = fs.readFileSync(path.join(root, 'tests/cases/solve', name, 'status'), 'utf8').trim();
    if (words.length === 54 && status === '0') cubes.push(words);
  }
  for (let seed = 1; cubes.length < 20; ++seed) cubes.push(scrambled(seed));
  const page = await openPage();
  for (const cube of cubes) {
    // A new address: the page takes the cube from it and solves it.
    await page.evaluate((address) => { location.hash = address; }, cube.join(''));
    await waitForSolution(page, cube);
    const faceLine = await text(page, '#face-turns');
    const nine = (await text(page, '#nine-moves')).split(' ').filter((m) => m);
    const turns = Number(faceLine.match(/\((\d+)\)/)[1]);
    assert.ok(turns <= 20, faceLine);
    assert.ok(everyFaceOneColour(applyMoves(cube, nine)), `replayed: ${cube.join('')}`);
    const steps = Number(await page.$eval('#step', (e) => e.max));
    for (let i = 0; i < steps; ++i) await page.click('#next');
    assert.ok(everyFaceOneColour(await netWords(page)), 'the net after the last step');
  }
  await page.close();
});

test('bad input gives a clear answer and the page stays usable', async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vestrel-web-bad-'));
  const write = (name, bytes) => {
    fs.writeFileSync(path.join(folder, name), bytes);
    return path.join(folder, name);
  };
  const page = await openPage();
  const cases = [
    [write('empty.txt', ''), /0 of 54 colour words read/, /Incomplete cube file: 0 of 54/],
    [write('binary.bin', Buffer.from([0, 1, 2, 255, 254, 66, 101, 0, 200])), /0 of 54 colour words read/, /Verdict: not a whole cube/],
    [write('53.txt', exampleWords.slice(0, 53).join(' ')), /53 of 54 colour words read/, /Incomplete cube file: 53 of 54/],
    [write('png.png', Buffer.from('89504e470d0a1a0a0000000d49484452', 'hex')), /0 of 54 colour words read/, /Verdict: not a whole cube/],
  ];
  for (const [file, message, check] of cases) {
    await uploadFile(page, file);
    assert.match(await text(page, '#file-message'), message, file);
    assert.match(await text(page, '#check'), check, file);
  }
  const big = path.join(folder, 'big.txt');
  fs.writeFileSync(big, '');
  fs.truncateSync(big, 100 * 1024 * 1024);
  await uploadFile(page, big);
  assert.match(await text(page, '#file-message'), /more than the \d+ bytes the page opens/);
  // Still answering: a sticker painted after the refusal.
  await page.click('#start-solved');
  assert.match(await text(page, '#check'), /Verdict: a real cube/);
  fs.rmSync(folder, { recursive: true });
  await page.close();
});
