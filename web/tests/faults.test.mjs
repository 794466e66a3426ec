// The page as a new user finds it: painting in either order, one current
// cube that late answers and overlapping reads cannot replace, addresses of
// every kind, the 3-D view turned as a person turns a face and by the
// user, the phone's screen, the net's marks, the keys, the paste box and
// drops, and the check's words for a cube without a file. Each case here
// failed on the page before the page had one current cube. The
// environment is support.mjs's.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {
  root, shots, problems, startBrowser, stopBrowser, openPage, text, netWords, marked, pause,
  exampleWords, colourWordsOf, solvedWords, stickerAt, waitForSolution, uploadFile, moveSources,
  kFaces, desktop, phone,
} from './support.mjs';

before(startBrowser);

after(async () => {
  await stopBrowser();
  assert.deepEqual(problems, [], 'no error on any page console');
});

const unpainted = new Array(54).fill('--');
const caseFile = (name) => path.join(root, 'tests/cases/check', name, 'cub0.txt');
const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vestrel-web-faults-'));
after(() => fs.rmSync(folder, { recursive: true }));
const writeFile = (name, bytes) => {
  fs.writeFileSync(path.join(folder, name), bytes);
  return path.join(folder, name);
};

// Clicks, in order: a number is that sticker, a word that colour.
async function clickAll(page, clicks) {
  for (const c of clicks) await page.click(typeof c === 'number' ? `#sticker-${c}` : `#colour-${c}`);
}

// ---- Painting in either order ---------------------------------------------

test('a sticker then a colour paints that sticker; a colour then stickers paints each; the page says which', async () => {
  const page = await openPage();
  // The four pairs a new user makes from the header's first way: each
  // sticker takes the colour clicked after it.
  await clickAll(page, [0, 'Rd', 1, 'Pk', 2, 'Gn', 3, 'Gn']);
  assert.deepEqual((await netWords(page)).slice(0, 4), ['Rd', 'Pk', 'Gn', 'Gn']);
  await page.click('#sticker-4');
  assert.equal(await text(page, '#paint-mode'), 'Front row 2 column 2: now click its colour.');
  await page.click('#sticker-4');
  assert.match(await text(page, '#paint-mode'), /^Click a sticker, then its colour/);
  assert.deepEqual(await page.$$eval('.colour[aria-pressed="true"]', (b) => b.length), 0, 'no colour in hand');
  // A colour first: in hand until clicked again, each sticker painted.
  await page.click('#colour-Be');
  assert.equal(await text(page, '#paint-mode'),
    'Painting Be: click each sticker it goes on; click Be again or press Escape to stop.');
  await clickAll(page, [9, 10, 17]);
  await page.click('#colour-Be');
  await page.click('#sticker-18');
  const words = await netWords(page);
  assert.deepEqual([words[9], words[10], words[17], words[18]], ['Be', 'Be', 'Be', '--']);
  assert.equal(await text(page, '#paint-mode'), 'Top row 1 column 1: now click its colour.');
  // Escape puts a colour down.
  await page.click('#sticker-18');
  await page.click('#colour-Yw');
  await page.keyboard.press('Escape');
  await page.click('#sticker-19');
  assert.equal((await netWords(page))[19], '--');
  await page.close();
});

// ---- One current cube ---------------------------------------------------

test('a solution that arrives after the cube was painted is dropped', async () => {
  const painted = [...exampleWords];
  painted[0] = painted[0] === 'Rd' ? 'Gn' : 'Rd';
  // The paint must come before the solver is ready; on a slow start the
  // page is opened again.
  let page = null;
  for (let attempt = 0; attempt < 3 && !page; ++attempt) {
    const tried = await openPage(exampleWords.join(''));
    await clickAll(tried, [0, painted[0]]);
    if (await tried.evaluate(() => !document.body.dataset.solverReady)) page = tried;
    else await tried.close();
  }
  assert.ok(page, 'the sticker was painted before the solver was ready');
  await page.waitForFunction(() => document.body.dataset.solverReady, { timeout: 60000 });
  await pause(1500);
  assert.deepEqual(await netWords(page), painted);
  assert.equal(await page.evaluate(() => location.hash), `#${painted.join('')}`);
  assert.equal(await text(page, '#face-turns'), '');
  assert.equal(await page.$eval('#stepper', (e) => e.hidden), true);
  assert.match(await text(page, '#check'), /Verdict: not a real cube/);
  await page.close();
});

test('painting on a shown step paints the position shown, one sticker, and leaves the solution', async () => {
  const page = await openPage(exampleWords.join(''));
  await waitForSolution(page, exampleWords);
  for (let i = 0; i < 3; ++i) {
    await page.click('#next');
    await pause(350);
  }
  const shown = await netWords(page);
  const said = await page.$eval('#paint-mode', (e) => e.textContent).catch(() => '');
  const s = stickerAt('Right', 2, 1);
  const colour = shown[s] === 'Yw' ? 'Be' : 'Yw';
  await clickAll(page, [s, colour]);
  const after = await netWords(page);
  const changed = after.map((w, i) => (w !== shown[i] ? i : -1)).filter((i) => i >= 0);
  assert.deepEqual(changed, [s], 'only the sticker painted changes');
  assert.match(said, /Painting here starts from the cube as shown at this step\./);
  assert.equal(await page.$eval('#stepper', (e) => e.hidden), true, 'the solution is left');
  assert.equal(await page.evaluate(() => location.hash), `#${after.join('')}`);
  assert.match(await text(page, '#check'), /^Findings/);
  await page.click('#undo');
  assert.deepEqual(await netWords(page), shown, 'undo: the position shown');
  await page.click('#undo');
  assert.deepEqual(await netWords(page), exampleWords, 'undo again: the cube that was solved');
  await page.close();
});

test('inputs in quick succession: the cube shown is always the one the message names, never a file that is not real shown as real', async () => {
  const notReal = fs.readFileSync(caseFile('repair-stickers-exchanged'));
  // Twelve megabytes of notes before the colour words: read in twelve
  // pieces, with time between them for the next input.
  const big = writeFile('big.txt', Buffer.concat([Buffer.from('x '.repeat(6 * 1024 * 1024)), notReal]));
  const realText = fs.readFileSync(caseFile('real-scramble'), 'latin1');
  const small = writeFile('small.txt', realText);
  const realWords = colourWordsOf(realText);
  const cases = [
    ['a small real file', async (page) => (await page.$('#file')).uploadFile(small),
      'small.txt: 54 of 54 colour words read.', realWords, /Verdict: a real cube/],
    ['the text read from the paste box', async (page) => {
      await page.$eval('#paste', (e, t) => { e.value = t; }, realText);
      await page.$eval('#read-text', (e) => e.click());
    }, 'The pasted text: 54 of 54 colour words read.', realWords, /Verdict: a real cube/],
    ['a cube painted from solved', async (page) => page.$eval('#start-solved', (e) => e.click()),
      'big.txt was not read: the cube was changed while it was being read.', solvedWords(), /Verdict: a real cube/],
  ];
  for (const [name, second, message, words, verdict] of cases) {
    const page = await openPage();
    // Every message with the check beside it, as the page showed them.
    await page.evaluate(() => {
      window.seen = [];
      const note = () => window.seen.push([document.getElementById('file-message').textContent,
        document.getElementById('check').textContent]);
      new MutationObserver(note).observe(document.body, { subtree: true, childList: true, characterData: true });
    });
    await (await page.$('#file')).uploadFile(big);
    await page.waitForFunction(() => /^Reading big/.test(document.getElementById('file-message').textContent));
    await second(page);
    await page.waitForFunction(() => !/^Reading/.test(document.getElementById('file-message').textContent),
      { timeout: 60000 });
    // Time for the big file's read to end, were it not stopped (it takes
    // under a second here).
    await pause(1500);
    assert.equal(await text(page, '#file-message'), message, name);
    assert.deepEqual(await netWords(page), words, name);
    assert.match(await text(page, '#check'), verdict, name);
    const seen = await page.evaluate(() => window.seen);
    const realAsBig = seen.filter(([m, c]) => m.startsWith('big.txt:') && /Verdict: a real cube/.test(c));
    assert.deepEqual(realAsBig, [], `${name}: big.txt never shown as real`);
    await page.close();
  }
});

// ---- Addresses ----------------------------------------------------------

const noCube = 'The address holds no cube: 0 of 54 colour words.';
const example = exampleWords.join('');

// Opens the page at each address and holds it to what it should show;
// then a sticker painted writes the page's own form, and a good address
// after it is taken.
async function addressCases(cases) {
  for (const [name, fragment, message, words, checkText, solved] of cases) {
    const page = await openPage(fragment);
    const given = await page.evaluate((f) => new URL(`file:///x#${f}`).hash, fragment);
    assert.equal(await text(page, '#file-message'), message, name);
    assert.deepEqual(await netWords(page), words, name);
    assert.match(await text(page, '#check'), checkText, name);
    await page.waitForFunction(() => document.body.dataset.viewReady, { timeout: 20000 });
    if (solved) await waitForSolution(page, exampleWords);
    assert.equal(await page.evaluate(() => location.hash), given, `${name}: the address kept`);
    await clickAll(page, [53, 'Rd']);
    const painted = await netWords(page);
    assert.equal(await page.evaluate(() => location.hash), `#${painted.join('')}`, `${name}: painted`);
    await page.evaluate((a) => { location.hash = a; }, example);
    await page.waitForFunction((a) => document.getElementById('sticker-53').textContent === a,
      { timeout: 5000 }, exampleWords[53]);
    assert.deepEqual(await netWords(page), exampleWords, `${name}: then a good address`);
    await page.close();
  }
}

test('an address with a broken percent escape is read without throwing, and later addresses are taken', async () => {
  await addressCases([
    // name, fragment, message, the net, the check says, solved
    ['a lone %', '%', noCube, unpainted, /no colour words, and every sticker stays empty\./, false],
    ['a cut escape', '%E0%A4%A', noCube, unpainted, /Verdict: not a whole cube/, false],
  ]);
});

test('an address that is not in the page\'s form is read as vestrel reads a file, what is wrong said in one line, the address kept until the user paints', async () => {
  const more = 'The address holds more than 54 colour words; vestrel reads the first 54.';
  await addressCases([
    ['60 words', example + exampleWords.slice(0, 6).join(''), more, exampleWords,
      new RegExp(`^- ${exampleWords[0]}, a colour word after the 54th: vestrel reads no further\\.$`, 'm'), true],
    ['53 words', exampleWords.slice(0, 53).join(''), 'The address holds only 53 of 54 colour words.',
      [...exampleWords.slice(0, 53), '--'], /Verdict: not a whole cube: vestrel writes "Incomplete cube file: 53 of 54/, false],
    ['lower-case words', example.toLowerCase(), noCube, unpainted,
      new RegExp(`"${exampleWords[0].toLowerCase()}" is skipped: colour words are case-sensitive, write ${exampleWords[0]}\\.`), false],
    ['%20 between words', exampleWords.join('%20'),
      "The address holds 54 colour words, not in the page's form; vestrel reads it as it reads a file.",
      exampleWords, /Findings: none\./, true],
    ['HTML text', '<p>a <b>cube</b></p>', noCube, unpainted, /Verdict: not a whole cube/, false],
    ['100 KB', 'Be'.repeat(51200), more, new Array(54).fill('Be'), /Be is on 54 stickers, not 9\./, false],
  ]);
});

// ---- The 3-D view ---------------------------------------------------------

// Where each sticker of the file order sits on the cube (x right, y up, z
// towards the viewer of Front) and its outward normal, from the file's
// faces: Front seen from the front, Back from behind, Left and Right from
// their sides (each with Top up), Top from above with Back at the top,
// Bottom from below with Front at the top.
function place(s) {
  const f = Math.floor(s / 9);
  const r = Math.floor((s % 9) / 3);
  const c = s % 3;
  return [
    [[c - 1, 1 - r, 1], [0, 0, 1]], [[1 - c, 1 - r, -1], [0, 0, -1]],
    [[c - 1, 1, r - 1], [0, 1, 0]], [[c - 1, -1, 1 - r], [0, -1, 0]],
    [[-1, 1 - r, c - 1], [-1, 0, 0]], [[1, 1 - r, 1 - c], [1, 0, 0]],
  ][f];
}

// A vector turned by whole quarter turns about an axis (right-hand rule).
function rotate(v, axis, degrees) {
  const [i, j] = { x: [1, 2], y: [2, 0], z: [0, 1] }[axis];
  const cos = Math.round(Math.cos((degrees * Math.PI) / 180));
  const sin = Math.round(Math.sin((degrees * Math.PI) / 180));
  const out = [...v];
  out[i] = cos * v[i] - sin * v[j];
  out[j] = sin * v[i] + cos * v[j];
  return out;
}

const kOutward = { R: ['x', 1], L: ['x', -1], U: ['y', 1], D: ['y', -1], F: ['z', 1], B: ['z', -1] };

test('each face turn of a solution turns its layer in the 3-D view as a person turns it', async () => {
  // The example's solution has prime turns of U and R among others.
  const page = await openPage(exampleWords.join(''));
  await waitForSolution(page, exampleWords);
  await page.waitForFunction(() => document.body.dataset.viewReady, { timeout: 20000 });
  const steps = Number(await page.$eval('#step', (e) => e.max));
  const kinds = new Set();
  for (let i = 0; i < steps; ++i) {
    const [, turn, codes] = (await text(page, '#step-text')).match(/next: (\S+) \(([^)]*)\)/);
    await page.click('#next');
    await pause(400);
    const view = await page.$eval('#view', (e) => ({ ...e.dataset }));
    const axis = view.turnAxis;
    const layer = Number(view.turnLayer);
    const degrees = Number(view.turnDegrees);
    // The turn a person makes: about the face's own axis, a quarter turn
    // clockwise seen from the face for U, anticlockwise for U', a half
    // turn for U2 (right-hand rule about the outward normal: clockwise is
    // negative).
    const [outAxis, outSign] = kOutward[turn[0]];
    assert.deepEqual([axis, layer], [outAxis, outSign], turn);
    const aboutNormal = degrees * outSign;
    if (turn.endsWith('2')) assert.equal(Math.abs(degrees), 180, turn);
    else assert.equal(aboutNormal, turn.endsWith("'") ? 90 : -90, turn);
    kinds.add(turn.endsWith("'") ? 'prime' : turn.endsWith('2') ? 'half' : 'quarter');
    // And the layer's stickers end where vestrel's move code puts them.
    let from = [...Array(54).keys()];
    for (const m of codes.split(' ')) from = moveSources[['X0', 'X1', 'X2', 'Y0', 'Y1', 'Y2', 'Z0', 'Z1', 'Z2'].indexOf(m)].map((f) => from[f]);
    const index = new Map();
    for (let s = 0; s < 54; ++s) index.set(JSON.stringify(place(s)), s);
    for (let s = 0; s < 54; ++s) {
      const [p, n] = place(s);
      if (p[{ x: 0, y: 1, z: 2 }[axis]] !== layer) continue;
      const t = index.get(JSON.stringify([rotate(p, axis, degrees), rotate(n, axis, degrees)]));
      assert.equal(from[t], s, `${turn}: sticker ${s} goes to ${t}`);
    }
  }
  assert.ok(kinds.has('prime'), 'a prime turn among the steps');
  await page.close();
});

test('the user turns the 3-D view by dragging, by touch and by the arrow keys', async () => {
  const page = await openPage(exampleWords.join(''));
  // The solution's lines above the view move it: the view once they are in.
  await waitForSolution(page, exampleWords);
  await page.waitForFunction(() => document.body.dataset.viewReady, { timeout: 20000 });
  await pause(300);
  const view = await page.$('#view');
  const picture = async () => view.screenshot();
  const start = await picture();
  const box = await view.boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.down();
  await page.mouse.move(box.x + box.width / 2 + 90, box.y + box.height / 2 + 30, { steps: 6 });
  await page.mouse.up();
  await pause(200);
  const dragged = await picture();
  assert.ok(!dragged.equals(start), 'a drag turns the view');
  // Clicked (its corner, where no drag starts), then the arrow keys.
  await page.mouse.click(box.x + 4, box.y + 4);
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('ArrowUp');
  await pause(200);
  assert.ok(!(await picture()).equals(dragged), 'the arrow keys turn the view');
  assert.match(await text(page, '.view-hint'), /Drag the cube.*arrow keys/);
  await page.close();
  // A finger on a phone's screen.
  const touch = await openPage(exampleWords.join(''), { ...phone, hasTouch: true, isMobile: true });
  await waitForSolution(touch, exampleWords);
  await touch.waitForFunction(() => document.body.dataset.viewReady, { timeout: 20000 });
  const touchView = await touch.$('#view');
  await touchView.scrollIntoView();
  await pause(300);
  const before = await touchView.screenshot();
  const at = await touchView.boundingBox();
  await touch.touchscreen.touchStart(at.x + at.width / 2, at.y + at.height / 2);
  await touch.touchscreen.touchMove(at.x + at.width / 2 + 40, at.y + at.height / 2 + 10);
  await touch.touchscreen.touchMove(at.x + at.width / 2 + 80, at.y + at.height / 2 + 20);
  await touch.touchscreen.touchEnd();
  await pause(200);
  assert.ok(!(await touchView.screenshot()).equals(before), 'a swipe turns the view');
  await touch.close();
});

test('Black stickers stand out from the body of the 3-D cube', async () => {
  const page = await openPage(new Array(54).fill('Bk').join(''));
  await page.waitForFunction(() => document.body.dataset.viewReady, { timeout: 20000 });
  await pause(300);
  // Black stickers on a body of their own colour would be one black
  // shape: the body is a grey that no sticker has.
  const grey = await page.$eval('#view canvas', (canvas) => {
    const copy = document.createElement('canvas');
    copy.width = canvas.width;
    copy.height = canvas.height;
    const context = copy.getContext('2d');
    context.drawImage(canvas, 0, 0);
    const { data } = context.getImageData(0, 0, copy.width, copy.height);
    let count = 0;
    for (let i = 0; i < data.length; i += 4) {
      const [r, g, b] = [data[i], data[i + 1], data[i + 2]];
      if (Math.max(r, g, b) - Math.min(r, g, b) < 12 && r > 80 && r < 170) ++count;
    }
    return count / (data.length / 4);
  });
  assert.ok(grey > 0.02, `the body's grey between the stickers: ${(grey * 100).toFixed(1)}% of the view`);
  await page.close();
});

// ---- The phone's screen ---------------------------------------------------

// Whether the text is on the screen: in the viewport, not covered.
const onScreen = (page, needle) => page.evaluate((wanted) => {
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const at = node.data.toLowerCase().indexOf(wanted.toLowerCase());
    if (at < 0 || !node.parentElement.checkVisibility()) continue;
    const range = document.createRange();
    range.setStart(node, at);
    range.setEnd(node, at + wanted.length);
    const rect = range.getBoundingClientRect();
    if (rect.width === 0 || rect.top < 0 || rect.bottom > window.innerHeight) continue;
    const top = document.elementFromPoint(rect.left + 2, rect.top + rect.height / 2);
    if (top && (top === node.parentElement || node.parentElement.contains(top) || top.contains(node.parentElement))) return true;
  }
  return false;
}, needle);

test('on a phone the verdict and the first finding stay in sight while painting', async () => {
  const page = await openPage('', phone);
  await page.click('#start-solved');
  await clickAll(page, [0, 'Rd']);
  await page.$eval('#sticker-0', (e) => e.scrollIntoView({ block: 'center' }));
  const first = (await text(page, '#check')).split('\n').find((l) => l.startsWith('- ')).slice(2, 40);
  assert.ok(await onScreen(page, 'not a real cube'), 'the verdict');
  assert.ok(await onScreen(page, first), `the first finding: ${first}`);
  await page.close();
});

test('on a phone the net or the 3-D view stays in sight while stepping', async () => {
  const page = await openPage(exampleWords.join(''), phone);
  await waitForSolution(page, exampleWords);
  // The user scrolls until "Next step" shows, at the foot of the screen or
  // at its top, and taps it there.
  for (const [where, at] of [['foot', 0.92], ['top', 0.08]]) {
    await page.$eval('#next', (e, f) => {
      const r = e.getBoundingClientRect();
      window.scrollBy(0, r.top + r.height / 2 - window.innerHeight * f);
    }, at);
    const box = await (await page.$('#next')).boundingBox();
    await page.mouse.click(box.x + box.width / 2, box.y + box.height / 2);
    await pause(400);
    const inView = await page.evaluate(() => {
      const whole = (r) => r.top >= 0 && r.bottom <= window.innerHeight;
      const net = [...document.querySelectorAll('.sticker')].every((c) => whole(c.getBoundingClientRect()));
      return net || whole(document.getElementById('view').getBoundingClientRect());
    });
    assert.ok(inView, `Next step tapped at the ${where} of the screen: the net or the 3-D view whole on it`);
  }
  await page.close();
});

// ---- The net's marks, keys and labels -------------------------------------

test('the net marks every place the finding names', async () => {
  const face = (name) => [...Array(9).keys()].map((i) => kFaces.indexOf(name) * 9 + i);
  const cases = [
    ['repair-stickers-exchanged', [stickerAt('Left', 1, 3), stickerAt('Left', 3, 2)]],
    ['repair-two-stickers-changed', [stickerAt('Bottom', 2, 1), stickerAt('Right', 3, 2)]],
    ['repair-faces-exchanged', [...face('Top'), ...face('Bottom')]],
    ['repair-centres-exchanged', [stickerAt('Back', 2, 2), stickerAt('Right', 2, 2)]],
    ['several-repairs-opposite-centres', [stickerAt('Front', 2, 2), stickerAt('Back', 2, 2)]],
    ['skipped-be', [stickerAt('Right', 2, 1)]],
    ['skipped-pnk', [stickerAt('Bottom', 2, 2)]],
    ['repair-word-too-many', [stickerAt('Bottom', 1, 1)]],
    ['repair-word-missing', [stickerAt('Left', 2, 2)]],
  ];
  const page = await openPage();
  for (const [name, expected] of cases) {
    await uploadFile(page, caseFile(name));
    assert.deepEqual(await marked(page), [...expected].sort((a, b) => a - b), name);
    assert.match(await text(page, '#mark'), /^Marked: /, name);
  }
  // A painted cube: two stickers of different pieces exchanged.
  await page.click('#start-solved');
  const [a, b] = [stickerAt('Front', 1, 2), stickerAt('Right', 2, 1)];
  const words = solvedWords();
  await clickAll(page, [a, words[b], b, words[a]]);
  assert.deepEqual(await marked(page), [a, b]);
  await page.close();
});

test('the keys are shown; a lone b asks Be or Bk; Front is labelled on the net', async (t) => {
  const page = await openPage();
  await t.test('each colour shows its keys, in palette order', async () => {
    const keys = await page.$$eval('.colour', (buttons) => buttons.map((b) => getComputedStyle(b, '::after').content));
    assert.deepEqual(keys, ['"1 be"', '"2 bk"', '"3 g"', '"4 y"', '"5 p"', '"6 r"']);
  });
  await t.test('a lone b asks Be or Bk, and k gives Bk', async () => {
    await page.focus('#sticker-4');
    await page.keyboard.type('b');
    assert.match(await page.$eval('#paint-mode', (e) => e.textContent).catch(() => ''), /^Be or Bk\?/);
    await page.keyboard.type('k');
    assert.equal((await netWords(page))[4], 'Bk');
  });
  await t.test('a label "Front" just above Front', async () => {
    const front = await page.evaluate(() => {
      const label = [...document.querySelectorAll('#net *')].find((e) => e.textContent === 'Front' && !e.id.startsWith('sticker'));
      if (!label) return null;
      const l = label.getBoundingClientRect();
      const first = document.getElementById('sticker-0').getBoundingClientRect();
      const third = document.getElementById('sticker-2').getBoundingClientRect();
      return l.bottom <= first.top + 1 && first.top - l.bottom < 20 && l.left >= first.left - 1 && l.left < third.right;
    });
    assert.equal(front, true);
  });
  await page.close();
});

// ---- The paste box and drops ----------------------------------------------

test('the paste box takes at most 16 MiB, and text dropped on the page or the paste box is read like a file', async (t) => {
  const page = await openPage();
  await page.click('#start-solved');
  await t.test('a paste of 17 MiB is refused', async () => {
    const prevented = await page.evaluate(() => {
      const data = new DataTransfer();
      data.setData('text/plain', 'x'.repeat(17 * 1024 * 1024));
      const e = new ClipboardEvent('paste', { clipboardData: data, bubbles: true, cancelable: true });
      document.getElementById('paste').dispatchEvent(e);
      return e.defaultPrevented;
    });
    assert.equal(prevented, true);
    assert.match(await text(page, '#file-message'), /^The pasted text: \d+ bytes, more than the 16777216 bytes the page opens/);
  });
  await t.test('18 MiB in the paste box are not read', async () => {
    await page.$eval('#paste', (e) => { e.value = 'Be '.repeat(6 * 1024 * 1024); });
    await page.$eval('#read-text', (e) => e.click());
    assert.match(await text(page, '#file-message'), /^The pasted text: 18874368 bytes, more than the 16777216 bytes/);
    assert.deepEqual(await netWords(page), solvedWords(), 'the cube is kept');
  });
  const fileText = fs.readFileSync(path.join(root, 'examples/cub0.txt'), 'latin1');
  for (const target of ['body', '#paste']) {
    await t.test(`text dropped on ${target}`, async () => {
      await page.click('#clear');
      await page.$eval('#paste', (e) => { e.value = ''; });
      await page.$eval(target, (e, dropped) => {
        const data = new DataTransfer();
        data.setData('text/plain', dropped);
        e.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
      }, fileText);
      assert.deepEqual(await netWords(page), exampleWords);
      assert.equal(await text(page, '#file-message'), 'The dropped text: 54 of 54 colour words read.');
      assert.equal(await page.$eval('#paste', (e) => e.value), '', 'read, not pasted');
    });
  }
  await page.close();
});

// ---- The check's words ----------------------------------------------------

test('a painted cube is named by face, row and column; an opened file by its name, in the check and the solution', async () => {
  const page = await openPage();
  await page.click('#start-solved');
  const [a, b] = [stickerAt('Front', 1, 2), stickerAt('Right', 2, 1)];
  const words = solvedWords();
  await clickAll(page, [a, words[b], b, words[a]]);
  const painted = await text(page, '#check');
  assert.equal(painted.split('\n')[0], 'Findings (rows and columns count from 1, each face as on the net):');
  assert.match(painted, new RegExp(`^- Front row 1 column 2 reads ${words[b]} and Right row 2 column 1 reads ${words[a]}; exchanged, the cube is real\\.$`, 'm'));
  assert.doesNotMatch(painted, /\bline|as drawn above|\(\.\.\)/);

  const mine = writeFile('my cube.txt', fs.readFileSync(caseFile('repair-stickers-exchanged')));
  await uploadFile(page, mine);
  const opened = await text(page, '#check');
  assert.equal(opened.split('\n')[0], 'Findings for my cube.txt (rows, columns and lines count from 1, each face as on the net):');
  assert.match(opened, /Left row 1 column 3 \(line 18\)/);

  const scramble = writeFile('scramble.txt', fs.readFileSync(caseFile('real-scramble')));
  await uploadFile(page, scramble);
  await page.waitForFunction(() => !document.getElementById('solve').disabled);
  await page.click('#solve');
  await page.waitForFunction(() => document.getElementById('face-turns').textContent !== '', { timeout: 60000 });
  assert.match(await text(page, '#solve-text'), /^scramble\.txt: a real cube, solved in \d+ face turns\./);
  await page.close();
});

// ---- Screenshots ------------------------------------------------------------

test('screenshots at 1280x800 and 390x844: painting, a marked exchange, a step in the 3-D view', async () => {
  fs.mkdirSync(shots, { recursive: true });
  const take = async (page, name, size) => {
    // The stickers' colours fade in: the picture once they have.
    await pause(500);
    const file = path.join(shots, `${name}-${size.width}x${size.height}.png`);
    await page.screenshot({ path: file });
    assert.ok(fs.statSync(file).size > 0);
  };
  for (const size of [desktop, phone]) {
    const painting = await openPage('', size);
    await paintWithMistakes(painting);
    await take(painting, 'painting', size);
    await painting.close();

    const exchange = await openPage('', size);
    await uploadFile(exchange, caseFile('repair-stickers-exchanged'));
    await exchange.$eval('#net', (e) => e.scrollIntoView({ block: 'start' }));
    await take(exchange, 'exchange', size);
    await exchange.close();

    const step = await openPage(exampleWords.join(''), size);
    await waitForSolution(step, exampleWords);
    await step.waitForFunction(() => document.body.dataset.viewReady, { timeout: 20000 });
    for (let i = 0; i < 3; ++i) {
      await step.click('#next');
      await pause(450);
    }
    await take(step, 'step', size);
    await step.close();
  }
});

// Paints a solved cube with two mistakes and takes Rd in hand.
async function paintWithMistakes(page) {
  await page.click('#start-solved');
  await clickAll(page, [stickerAt('Front', 1, 2), 'Gn', 'Rd']);
  await page.$eval('#net', (e) => e.scrollIntoView({ block: 'start' }));
}
