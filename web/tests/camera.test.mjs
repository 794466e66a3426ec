// The live camera, through Chromium's fake camera fed with a rendered face
// (tests/web/write_photo_sets.cpp's camera.rgb, a 640 x 480 frame of a
// real cube's Front, written here as a Y4M video): the guide reads the
// nine colours, the face is taken when they hold still and on Space, the
// drawing asks for the next face, the camera stops when asked and when
// the page is hidden; axe-core finds no violation with the camera shown;
// screenshots of the camera view. A browser that allows no camera says so.
// The environment is support.mjs's.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {
  shots, problems, startBrowser, stopBrowser, openPage, text, netWords, pause, violations, photoDir,
  desktop, phone,
} from './support.mjs';
import { y4m } from './y4m.mjs';

const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'vestrel-web-camera-'));
const video = path.join(folder, 'face.y4m');
const faceWords = fs.readFileSync(path.join(photoDir(), 'camera.txt'), 'utf8').trim().split(' ');

fs.writeFileSync(video, y4m(fs.readFileSync(path.join(photoDir(), 'camera.rgb')), 640, 480, 3));
const camera = ['--use-fake-ui-for-media-stream', '--use-fake-device-for-media-stream',
  `--use-file-for-fake-video-capture=${video}`];

before(() => startBrowser(camera));

after(async () => {
  await stopBrowser();
  fs.rmSync(folder, { recursive: true });
  assert.deepEqual(problems, [], 'no error on any page console');
});

const liveWords = (page) => page.$$eval('#camera-colours .live', (cells) => cells.map((c) => c.textContent));

test('the camera reads the face in the guide live, takes it when steady and on Space, asks for the next with its drawing, and stops', async () => {
  fs.mkdirSync(shots, { recursive: true });
  for (const size of [desktop, phone]) {
    const page = await openPage('', size);
    await page.click('#camera-start');
    await page.waitForFunction(() => !document.getElementById('camera').hidden);
    // Taken on its own once its colours held still.
    await page.waitForFunction((w) => document.getElementById('sticker-0').textContent === w[0]
      && document.getElementById('sticker-8').textContent === w[8], { timeout: 30000 }, faceWords);
    assert.deepEqual((await netWords(page)).slice(0, 9), faceWords, 'Front as the camera showed it');
    assert.deepEqual((await netWords(page)).slice(9), new Array(45).fill('--'), 'one face taken');
    assert.deepEqual(await liveWords(page), faceWords, 'the nine colours read live');
    assert.equal(await text(page, '#camera-state'), 'Front taken. Turn the cube: Show Back to the camera, with Top up.');
    assert.equal(await page.$eval('#camera-face', (e) => e.getAttribute('aria-label')),
      'The cube: Back faces the camera, Top is up, Left is on the right.');
    assert.deepEqual(await page.$$eval('#camera-face text', (t) => t.map((e) => e.textContent).sort()), ['Back', 'Left', 'Top']);
    assert.ok(Number(await page.$eval('#camera', (e) => e.dataset.readingsPerSecond)) > 0);
    // The same picture is not taken again on its own.
    await pause(1000);
    assert.deepEqual((await netWords(page)).slice(9, 18), new Array(9).fill('--'), 'Back not taken from the same picture');
    assert.deepEqual(await violations(page), [], `axe-core, ${size.width}x${size.height}`);
    await page.$eval('#camera', (e, block) => e.scrollIntoView({ block }), size === phone ? 'start' : 'center');
    await pause(300);
    await page.screenshot({ path: path.join(shots, `camera-${size.width}x${size.height}.png`) });
    // Space on the picture takes the face asked for, as it is read.
    await page.focus('#camera-frame');
    await page.keyboard.press('Space');
    assert.deepEqual((await netWords(page)).slice(9, 18), faceWords, 'Back taken on Space');
    assert.match(await text(page, '#camera-ask'), /^Show Top to the camera, with Back up\.$/);
    if (size === desktop) {
      await page.click('#camera-stop');
      assert.equal(await page.$eval('#camera', (e) => e.hidden), true);
      assert.equal(await page.$eval('#camera-video', (e) => e.srcObject), null, 'the stream let go');
      assert.equal(await page.$eval('#camera-start', (e) => e.disabled), false);
    } else {
      // A page hidden stops the camera.
      await page.evaluate(() => {
        Object.defineProperty(document, 'hidden', { value: true, configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
      });
      assert.equal(await page.$eval('#camera', (e) => e.hidden), true);
      assert.equal(await text(page, '#camera-state'), 'The camera stopped while the page was hidden.');
    }
    await page.close();
  }
});

test('a page the browser allows no camera says so in one line and offers the photo input', async () => {
  await stopBrowser();
  await startBrowser(['--use-fake-device-for-media-stream', '--deny-permission-prompts']);
  const page = await openPage();
  await page.click('#camera-start');
  await page.waitForFunction(() => document.getElementById('photo-message').textContent !== '', { timeout: 20000 });
  assert.deepEqual(await page.$eval('#photo-message', (e) => [...e.children].map((p) => p.textContent)),
    ['No camera: the browser did not allow one on this page. Read photos of the faces instead (Read photos).']);
  assert.equal(await page.evaluate(() => document.activeElement.id), 'photos');
  assert.equal(await page.$eval('#camera', (e) => e.hidden), true);
  await page.close();
});
