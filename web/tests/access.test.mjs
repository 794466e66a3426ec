// The page for everyone: axe-core (npm, pinned in web/package-lock.json)
// finds no violation, its experimental rules included, with the page empty
// and with a cube solved, on a desktop and a phone screen, colour words on
// and off; focus is plainly visible on every control, a focused sticker
// distinct from a chosen one; the step slider and the stepper's buttons
// say what they are. The environment is support.mjs's.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import {
  problems, startBrowser, stopBrowser, openPage, exampleWords, waitForSolution, violations,
  desktop, phone, pause,
} from './support.mjs';

before(startBrowser);

after(async () => {
  await stopBrowser();
  assert.deepEqual(problems, [], 'no error on any page console');
});

test('axe-core finds no violation, empty and solved, desktop and phone, colour words on and off', async () => {
  for (const size of [desktop, phone]) {
    for (const address of ['', exampleWords.join('')]) {
      const page = await openPage(address, size);
      if (address) await waitForSolution(page, exampleWords);
      await page.waitForFunction(() => document.body.dataset.viewReady, { timeout: 20000 });
      if (address) await page.click('#next');
      for (const words of [false, true]) {
        if (words) await page.click('#words');
        const where = `${size.width}x${size.height}, ${address ? 'solved' : 'empty'}, words ${words ? 'on' : 'off'}`;
        assert.deepEqual(await violations(page), [], where);
      }
      await page.close();
    }
  }
});

// Relative luminance and contrast, as WCAG defines them.
function luminance(rgb) {
  const [r, g, b] = rgb.match(/\d+(\.\d+)?/g).slice(0, 3).map(Number).map((c) => {
    const v = c / 255;
    return v <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}
const contrast = (a, b) => {
  const [x, y] = [luminance(a), luminance(b)].sort((p, q) => q - p);
  return (x + 0.05) / (y + 0.05);
};

test('focus is plainly visible on every control, a focused sticker distinct from a chosen one', async () => {
  const page = await openPage(exampleWords.join(''));
  await waitForSolution(page, exampleWords);
  await page.waitForFunction(() => document.body.dataset.viewReady, { timeout: 20000 });
  const pageBackground = await page.evaluate(() => getComputedStyle(document.documentElement).backgroundColor);
  // Keyboard focus, as Tab gives it.
  await page.keyboard.press('Tab');
  const ids = ['sticker-0', 'colour-Be', 'colour-Bk', 'colour-Gn', 'colour-Yw', 'colour-Pk', 'colour-Rd',
    'undo', 'words', 'file', 'photos', 'camera-start', 'photo-face', 'solve', 'back', 'next', 'step', 'view'];
  for (const id of ids) {
    const ring = await page.$eval(`#${id}`, (e) => {
      e.focus();
      const style = getComputedStyle(e);
      return { focused: e.matches(':focus-visible'), style: style.outlineStyle, width: parseFloat(style.outlineWidth),
        offset: parseFloat(style.outlineOffset), colour: style.outlineColor };
    });
    assert.ok(ring.focused, `${id}: focus shown`);
    assert.equal(ring.style, 'solid', `${id}: a ring of its own, not the browser's thin one`);
    assert.ok(ring.width >= 3, `${id}: ring ${ring.width}px wide`);
    assert.ok(ring.offset >= 1, `${id}: ring outside the control, on the page`);
    assert.ok(contrast(ring.colour, pageBackground) >= 3, `${id}: ring against the page`);
  }
  // A chosen sticker without focus, a focused sticker not chosen.
  await page.click('#words');
  await page.click('#start-solved');
  await page.click('#sticker-10');
  const look = (id) => page.$eval(`#${id}`, (e) => {
    const s = getComputedStyle(e);
    return `${s.outlineStyle} ${s.outlineWidth} ${s.outlineColor} | ${s.boxShadow}`;
  });
  await page.focus('#sticker-20');
  const chosen = await look('sticker-10');
  const focused = await look('sticker-20');
  assert.notEqual(chosen, focused, 'a chosen sticker and a focused one look different');
  await page.close();
});

test('the step slider reads "1 of 8"; the stepper\'s buttons are not named after a face', async () => {
  const page = await openPage(exampleWords.join(''));
  await waitForSolution(page, exampleWords);
  const steps = Number(await page.$eval('#step', (e) => e.max));
  await page.click('#next');
  await pause(100);
  assert.equal(await page.$eval('#step', (e) => e.getAttribute('aria-valuetext')), `1 of ${steps}`);
  const snapshot = await page.accessibility.snapshot({ interestingOnly: true });
  const names = [];
  const walk = (node) => {
    if (node.role === 'button') names.push(node.name);
    for (const child of node.children ?? []) walk(child);
  };
  walk(snapshot);
  const faces = names.filter((n) => ['Front', 'Back', 'Top', 'Bottom', 'Left', 'Right'].includes(n));
  assert.deepEqual(faces, [], 'no button named as a face');
  assert.ok(names.includes('Previous step') && names.includes('Next step'), names.join(', '));
  await page.close();
});
