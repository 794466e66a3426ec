// The cube read from photos: rendered photos of real cubes
// (tests/web/write_photo_sets.cpp, whose truth is known) given to the
// page's photo input, each face on the net as it is read, the resolved
// cube in its place with the address, the check and the solution; a photo
// given turned, fewer photos than six, a face placed by hand on the grid,
// the colours renamed, every kind of bad input, a read overtaken by
// painting, axe-core with the photo controls shown, and the screenshots
// of a misread sticker marked. The environment is support.mjs's.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import {
  shots, problems, startBrowser, stopBrowser, openPage, text, netWords, pause, waitForSolution,
  violations, photoDir, photoSet, photoCube, solvedWords, stickerAt, desktop, phone, kColours,
} from './support.mjs';

before(startBrowser);

after(async () => {
  await stopBrowser();
  assert.deepEqual(problems, [], 'no error on any page console');
});

const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vestrel-web-photos-'));
after(() => fs.rmSync(folder, { recursive: true }));
const writeFile = (name, bytes) => {
  fs.writeFileSync(path.join(folder, name), bytes);
  return path.join(folder, name);
};
const unpainted = new Array(54).fill('--');

const counted = (page, name) => page.evaluate((n) => Number(document.body.dataset[n] ?? 0), name);

// Gives the files to the photo input and waits until the page has read
// them (and, with resolve, until it has resolved the six faces).
async function givePhotos(page, files, { resolve = false } = {}) {
  const [reads, resolves] = [await counted(page, 'photoReads'), await counted(page, 'photoResolves')];
  await (await page.$('#photos')).uploadFile(...files);
  await page.waitForFunction((n) => Number(document.body.dataset.photoReads ?? 0) > n, { timeout: 60000 }, reads);
  if (resolve) {
    await page.waitForFunction((n) => Number(document.body.dataset.photoResolves ?? 0) > n, { timeout: 60000 },
      resolves);
  }
}

const photoMessage = (page) => page.$eval('#photo-message', (e) => [...e.children].map((p) => p.textContent));
const classed = (page, name) => page.$$eval(`.sticker.${name}`, (cells) =>
  cells.map((c) => Number(c.dataset.sticker)).sort((a, b) => a - b));
const all = [...Array(54).keys()];

// The same cube whatever its colours are called: one word of a for one
// word of b throughout.
function sameUpToNames(a, b) {
  const there = new Map();
  const back = new Map();
  return a.length === b.length && a.every((w, i) => {
    if ((there.get(w) ?? b[i]) !== b[i] || (back.get(b[i]) ?? w) !== w) return false;
    there.set(w, b[i]);
    back.set(b[i], w);
    return true;
  });
}

// ---- Six photos ------------------------------------------------------------

test('six photos of a real cube: each face on the net as it is read, then the cube, in the address, checked and solved', async () => {
  const page = await openPage();
  // The count of stickers painted and marked as read from a photo each time
  // the net changes.
  await page.evaluate(() => {
    window.photoCounts = [];
    new MutationObserver(() => {
      const n = document.querySelectorAll('.sticker.photo').length;
      if (window.photoCounts[window.photoCounts.length - 1] !== n) window.photoCounts.push(n);
    }).observe(document.getElementById('net'), { subtree: true, attributes: true, attributeFilter: ['class'] });
  });
  const cube = photoCube('real');
  await givePhotos(page, photoSet('real'), { resolve: true });
  const counts = await page.evaluate(() => window.photoCounts);
  assert.deepEqual(counts.slice(0, 6), [9, 18, 27, 36, 45, 54], 'one face after another');
  assert.deepEqual(await netWords(page), cube);
  assert.deepEqual(await classed(page, 'photo'), all, 'every sticker marked as read from a photo');
  assert.deepEqual(await classed(page, 'unsure'), [], 'sure of every sticker');
  assert.equal(await text(page, '#least-sure'), '');
  assert.deepEqual(await photoMessage(page), ['The six photos make a real cube.']);
  assert.equal(await page.evaluate(() => location.hash), `#${cube.join('')}`);
  assert.match(await text(page, '#check'), /Verdict: a real cube/);
  await waitForSolution(page, cube);
  assert.match(await page.$eval('#sticker-0', (e) => e.getAttribute('aria-label')), /, read from a photo$/);
  await page.close();
});

test('a photo given turned is said and read turned back', async () => {
  const page = await openPage();
  await givePhotos(page, photoSet('turned'), { resolve: true });
  assert.deepEqual(await netWords(page), photoCube('turned'));
  assert.deepEqual(await photoMessage(page), ['The six photos make a real cube.',
    'Top was given turned a quarter turn clockwise; read as turned back.']);
  await page.close();
});

test('the usual colours are read up to their names, and renaming a colour exchanges two words everywhere', async () => {
  const page = await openPage();
  const truth = photoCube('usual');
  await givePhotos(page, photoSet('usual'), { resolve: true });
  const read = await netWords(page);
  assert.ok(sameUpToNames(read, truth), `${read.join(' ')} against ${truth.join(' ')}`);
  assert.equal(await page.$eval('#swatches', (e) => e.hidden), false);
  const words = await page.$$eval('#swatch-list select', (s) => s.map((e) => e.value));
  assert.deepEqual([...words].sort(), [...kColours].sort(), 'six classes, six words');
  // The class read as words[0] is renamed words[3]: the two exchange.
  const [a, b] = [words[0], words[3]];
  await page.select('#swatch-0', b);
  const exchanged = read.map((w) => (w === a ? b : w === b ? a : w));
  assert.deepEqual(await netWords(page), exchanged);
  assert.deepEqual(await page.$$eval('#swatch-list select', (s) => s.map((e) => e.value)),
    words.map((w) => (w === a ? b : w === b ? a : w)));
  assert.equal(await page.evaluate(() => location.hash), `#${exchanged.join('')}`);
  assert.match(await text(page, '#check'), /Verdict: a real cube/);
  assert.deepEqual(await photoMessage(page), [`${a} and ${b} were exchanged everywhere on the cube.`]);
  await waitForSolution(page, exchanged);
  await page.close();
});

// ---- Fewer photos ------------------------------------------------------------

test('fewer photos fill the faces from the one asked for next; a sticker painted meanwhile stays as painted', async () => {
  const page = await openPage();
  const [front, back, top, bottom, left, right] = photoSet('real');
  const cube = photoCube('real');
  await page.select('#photo-face', '2');
  assert.match(await text(page, '#photo-next'), /Next: Show Top to the camera, with Back up\.$/);
  await givePhotos(page, [top, bottom]);
  const words = await netWords(page);
  const faces = (w) => [0, 1, 2, 3, 4, 5].map((f) => w.slice(f * 9, f * 9 + 9).join(' '));
  assert.deepEqual(faces(words), faces([...unpainted.slice(0, 18), ...cube.slice(18, 36), ...unpainted.slice(36)]));
  assert.equal(await text(page, '#photo-next'), '2 of 6 faces read. Next: Show Left to the camera, with Top up.');
  // Three more from Left: Left, Right, Front.
  await givePhotos(page, [left, right, front]);
  assert.match(await text(page, '#photo-next'), /^5 of 6 faces read\. Next: Show Back /);
  // A sticker painted by hand is the user's: the resolved cube leaves it.
  const s = stickerAt('Front', 1, 2);
  const painted = cube[s] === 'Rd' ? 'Gn' : 'Rd';
  await page.click(`#sticker-${s}`);
  await page.click(`#colour-${painted}`);
  assert.equal((await classed(page, 'photo')).includes(s), false, 'no longer marked as read from a photo');
  await givePhotos(page, [back], { resolve: true });
  const expected = [...cube];
  expected[s] = painted;
  assert.deepEqual(await netWords(page), expected);
  assert.deepEqual(await classed(page, 'photo'), all.filter((t) => t !== s));
  assert.match(await text(page, '#check'), /Verdict: not a real cube/);
  await page.close();
});

// ---- A face placed by hand ---------------------------------------------------

test('a face not found shows its photo with a grid; its corners moved by keys and a drag, the grid used, the cube read', async () => {
  const page = await openPage();
  await givePhotos(page, photoSet('hidden'));
  const message = await photoMessage(page);
  assert.match(message[1], /^back\.jpg: no cube face found.*\. Place the grid on the face by hand, below\.$/);
  assert.equal(await page.$eval('#grid-editor', (e) => e.hidden), false);
  assert.match(await text(page, '#grid-title'), /back\.jpg, read as Back with Top up/);
  assert.deepEqual((await netWords(page)).slice(9, 18), unpainted.slice(0, 9), 'Back not read');
  const truth = fs.readFileSync(path.join(photoDir(), 'hidden', 'corners.txt'), 'utf8').trim().split('\n')
    .map((l) => l.split(' ').map(Number));
  const corner = async (i) => page.$eval(`#grid-corner-${i}`, (e) => [Number(e.dataset.x), Number(e.dataset.y), Number(e.dataset.step)]);
  // Three corners by the arrow keys, Shift for ten steps.
  for (let i = 0; i < 3; ++i) {
    await page.focus(`#grid-corner-${i}`);
    for (const [axis, minus, plus] of [[0, 'ArrowLeft', 'ArrowRight'], [1, 'ArrowUp', 'ArrowDown']]) {
      for (const shift of [true, false]) {
        const [x, y, step] = await corner(i);
        const by = step * (shift ? 10 : 1);
        const presses = Math.round((truth[i][axis] - [x, y][axis]) / by);
        if (shift) await page.keyboard.down('Shift');
        for (let k = 0; k < Math.abs(presses); ++k) await page.keyboard.press(presses < 0 ? minus : plus);
        if (shift) await page.keyboard.up('Shift');
      }
    }
    const [x, y, step] = await corner(i);
    assert.ok(Math.abs(x - truth[i][0]) <= step && Math.abs(y - truth[i][1]) <= step, `corner ${i} at ${x}, ${y}`);
  }
  // The fourth by a drag.
  const handle = await (await page.$('#grid-corner-3')).boundingBox();
  const photo = await (await page.$('#grid-photo')).boundingBox();
  const width = await page.$eval('#grid-photo', (e) => e.width);
  const to = [photo.x + (truth[3][0] / width) * photo.width, photo.y + (truth[3][1] / width) * photo.width];
  await page.mouse.move(handle.x + handle.width / 2, handle.y + handle.height / 2);
  await page.mouse.down();
  await page.mouse.move(to[0], to[1], { steps: 8 });
  await page.mouse.up();
  const [x, y] = await corner(3);
  const pixel = width / photo.width;
  assert.ok(Math.abs(x - truth[3][0]) <= 2 * pixel + 1 && Math.abs(y - truth[3][1]) <= 2 * pixel + 1, `corner 3 at ${x}, ${y}`);
  assert.deepEqual(await violations(page), [], 'axe-core with the grid shown');
  const resolves = await counted(page, 'photoResolves');
  await page.click('#grid-use');
  await page.waitForFunction((n) => Number(document.body.dataset.photoResolves ?? 0) > n, { timeout: 60000 }, resolves);
  assert.equal(await page.$eval('#grid-editor', (e) => e.hidden), true);
  assert.deepEqual(await netWords(page), photoCube('hidden'));
  await page.close();
});

// ---- Bad input -----------------------------------------------------------------

// A PNG file of a picture width x height, its pixels deflated from a
// little data: the header says the size, and nothing decodes it.
function pngOfSize(width, height) {
  const crcTable = [...Array(256).keys()].map((n) => {
    let c = n;
    for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (bytes) => {
    let c = 0xffffffff;
    for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type, data) => {
    const body = Buffer.concat([Buffer.from(type, 'latin1'), data]);
    const out = Buffer.alloc(8 + data.length + 4);
    out.writeUInt32BE(data.length, 0);
    body.copy(out, 4);
    out.writeUInt32BE(crc(body), 8 + data.length);
    return out;
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8; // bit depth
  header[9] = 2; // RGB
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(Buffer.alloc(1024))), chunk('IEND', Buffer.alloc(0))]);
}

test('bad photos each get a clear sentence; nothing is read from them, nothing hangs, and the page goes on', async () => {
  const front = fs.readFileSync(photoSet('real')[0]);
  const damaged = Buffer.from(front);
  damaged[3] = 0x00; // the first segment's marker is no marker
  const big = path.join(folder, 'big.jpg');
  fs.writeFileSync(big, '');
  fs.truncateSync(big, 64 * 1024 * 1024 + 1);
  const limit = 'larger than the 8000 x 6000 (either way round) that vestrel reads';
  const cases = [
    // name, files, the lines said, the grid offered
    ['not an image', [writeFile('notes.txt', 'Front Pk Pk Pk\n')], ['notes.txt: the file is not a PNG or JPEG image.'], false],
    ['0 bytes', [writeFile('empty.jpg', '')], ['empty.jpg: the image file is empty (0 bytes).'], false],
    ['cut short', [writeFile('cut.jpg', front.subarray(0, front.length / 2))],
      ['cut.jpg: the JPEG file ends before its picture does: it was cut short.'], false],
    ['a wrong header', [writeFile('wrong.jpg', damaged)], ["wrong.jpg: the JPEG file's header is damaged."], false],
    ['30,000 x 30,000 pixels', [writeFile('bomb.png', pngOfSize(30000, 30000))],
      [`bomb.png: the picture is 30000 x 30000 pixels, ${limit}.`], false],
    ['8001 pixels high', [writeFile('tall.png', pngOfSize(100, 8001))],
      [`tall.png: the picture is 100 x 8001 pixels, ${limit}.`], false],
    ['picture data short of its size', [writeFile('short.png', pngOfSize(300, 300))],
      ['short.png: the browser cannot decode this image.'], false],
    ['over 64 MiB', [big], ['big.jpg: the image file is larger than 64 MiB, the most vestrel reads.'], false],
    ['six copies of one photo', [1, 2, 3, 4, 5, 6].map((n) => writeFile(`copy${n}.jpg`, front)),
      ['copy1.jpg and copy2.jpg are the same photo: each face needs a photo of its own. No photo was read.'], false],
    ['seven photos', [...photoSet('real'), path.join(photoDir(), 'nocube.jpg')],
      ['7 photos: give at most six at once, one of each face.'], false],
    ['no cube', [path.join(photoDir(), 'nocube.jpg')],
      [/^nocube\.jpg: no cube face found\b.*\. Place the grid on the face by hand, below\.$/], true],
    ['another puzzle', [path.join(photoDir(), 'puzzle.png')],
      [/^puzzle\.png: no cube face found\b.*\. Place the grid on the face by hand, below\.$/], true],
  ];
  const page = await openPage();
  await page.click('#start-solved');
  for (const [name, files, lines, grid] of cases) {
    await givePhotos(page, files);
    const said = await photoMessage(page);
    assert.equal(said.length, lines.length, `${name}: ${said.join(' / ')}`);
    lines.forEach((line, i) => (typeof line === 'string' ? assert.equal(said[i], line, name) : assert.match(said[i], line, name)));
    assert.deepEqual(await netWords(page), solvedWords(), `${name}: the cube is kept`);
    assert.deepEqual(await classed(page, 'photo'), [], `${name}: nothing marked as read`);
    assert.equal(await page.$eval('#grid-editor', (e) => e.hidden), !grid, `${name}: the grid ${grid ? '' : 'not '}offered`);
    assert.match(await text(page, '#photo-next'), /^0 of 6 faces read/, name);
  }
  // Six photos of one face, each taken anew: read face by face, then
  // found to be no six faces.
  await page.click('#clear');
  await givePhotos(page, photoSet('copies'), { resolve: true });
  assert.deepEqual(await photoMessage(page), ['Two of the photos show one colour on their centres, so they are not six different faces: read again the faces whose photos are alike. No cube was read.']);
  assert.match(await text(page, '#check'), /Verdict: not a real cube/);
  assert.equal(await page.$eval('#swatches', (e) => e.hidden), true, 'no colours named');
  // The page goes on: a good photo is read.
  await page.click('#clear');
  await givePhotos(page, [photoSet('real')[0]]);
  assert.deepEqual((await netWords(page)).slice(0, 9), photoCube('real').slice(0, 9));
  await page.close();
});

// ---- One current cube ------------------------------------------------------------

test('a photo read when the user paints meanwhile is dropped, and said to be', async () => {
  // The paint must come while the photo is read; on a quick read, the page
  // is opened again.
  let done = false;
  for (let attempt = 0; attempt < 3 && !done; ++attempt) {
    const page = await openPage();
    const reads = await counted(page, 'photoReads');
    await (await page.$('#photos')).uploadFile(photoSet('bench')[0]);
    await page.waitForFunction(() => /^Reading front\.jpg/.test(document.getElementById('photo-message').textContent));
    await page.click('#sticker-4');
    await page.click('#colour-Rd');
    await page.waitForFunction((n) => Number(document.body.dataset.photoReads ?? 0) > n, { timeout: 60000 }, reads);
    const words = await netWords(page);
    if (words[0] !== '--') {
      await page.close();
      continue;
    }
    assert.deepEqual(await photoMessage(page), ['front.jpg was not read: the cube was changed while it was being read.']);
    const expected = [...unpainted];
    expected[4] = 'Rd';
    assert.deepEqual(words, expected);
    assert.deepEqual(await classed(page, 'photo'), []);
    done = true;
    await page.close();
  }
  assert.ok(done, 'the sticker was painted while the photo was read');
});

// ---- Marks, access and screenshots -------------------------------------------------

test('a misread sticker is marked on the net and named; axe-core finds no violation; screenshots at 1280x800 and 390x844', async () => {
  fs.mkdirSync(shots, { recursive: true });
  const glared = stickerAt('Front', 1, 3);
  for (const size of [desktop, phone]) {
    const page = await openPage('', size);
    await givePhotos(page, photoSet('glare'), { resolve: true });
    assert.deepEqual(await netWords(page), photoCube('glare'));
    const unsure = await classed(page, 'unsure');
    assert.ok(unsure.includes(glared), `the glared sticker marked: ${unsure.join(' ')}`);
    assert.match(await text(page, '#least-sure'), /^Least sure of \(marked \?\): .*Front row 1 column 3 \(read as \w\w(, else \w\w)?\)/);
    assert.match(await page.$eval(`#sticker-${glared}`, (e) => e.getAttribute('aria-label')), /, not sure$/);
    assert.match((await photoMessage(page))[0], /not sure of every sticker/);
    for (const words of [false, true]) {
      if (words) await page.click('#words');
      assert.deepEqual(await violations(page), [], `${size.width}x${size.height}, words ${words ? 'on' : 'off'}`);
    }
    await page.click('#words');
    await page.$eval('#net', (e) => e.scrollIntoView({ block: 'start' }));
    await pause(500);
    await page.screenshot({ path: path.join(shots, `photo-unsure-${size.width}x${size.height}.png`) });
    // Painting a marked sticker takes its mark away.
    const cube = photoCube('glare');
    await page.click(`#sticker-${glared}`);
    await page.click(`#colour-${cube[glared] === 'Rd' ? 'Gn' : 'Rd'}`);
    assert.equal((await classed(page, 'unsure')).includes(glared), false);
    assert.doesNotMatch(await text(page, '#least-sure'), /Front row 1 column 3/);
    await page.close();
  }
});
