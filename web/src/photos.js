// The cube from photos: the photo input, the faces read one by one onto
// the net, the grid placed by hand where no face was found, the six faces
// resolved to the most likely real cube, and the colours renamed. The
// reading is vestrel's photo reader (web/page_photos.cpp) in a worker of
// its own (photo-worker.js); the browser decodes each photo.
//
// The page's one-current-cube discipline holds here too: every read
// carries the number of the cube it was asked for, and an answer for an
// older cube is dropped. A face read paints its nine stickers with their
// nearest colour words, marked as read from a photo; when all six faces
// are in, the resolved cube replaces the stickers still marked so. A
// sticker painted by hand is the user's: no photo answer changes it.
import { kColours, kFaces, stickerName } from './cube.js';
import { faceUp, showSentence } from './drawing.js';
import { GridEditor } from './grid.js';

// What vestrel's photo reader takes (scan/image.h): files of at most 64
// MiB, pictures of at most 8000 x 6000 pixels either way round. A larger
// file is refused before it is read, a larger picture before it is
// decoded (its size is in the header the reader checks first).
const kLargestImageFile = 64 * 1024 * 1024;
const kLongSide = 8000;
const kShortSide = 6000;
// Photos are read scaled down to this longest side: the face finder works
// on a copy some 360 pixels high and samples the stickers from this.
const kReadLongSide = 1280;

const $ = (id) => document.getElementById(id);
const codeOf = (word) => kColours.indexOf(word) + 1;
// Counts on the page's body, for scripts and tests: reads of photos ended
// (photoReads) and resolutions shown (photoResolves).
const count = (name) => {
  document.body.dataset[name] = String(Number(document.body.dataset[name] ?? 0) + 1);
};

export class PhotoFlow {
  // page: {stickers(), version(), beginRead(), setCube(stickers, marks),
  // marks(), solveIfReal()}; ask(kind, data, transfer): the photo worker.
  constructor(page, ask) {
    this.page = page;
    this.ask = ask;
    this.faces = new Array(6).fill(null); // {colours, words, name}
    this.next = 0; // the face asked for next
    this.set = 0; // the number of the photo set: changes with each face
    this.batch = 0; // the number of the newest read of photos
    this.pending = []; // photos whose face was not found, to place by hand
    this.swatches = null; // [{seen: [r, g, b], code}] once resolved
    this.grid = new GridEditor((corners) => this.useGrid(corners), () => this.dropGrid());
    this.lines = [];
    this.wire();
    this.showNext();
  }

  wire() {
    $('photos').addEventListener('change', (e) => {
      const files = [...e.target.files];
      e.target.value = '';
      this.read(files);
    });
    $('photo-face').addEventListener('change', (e) => {
      this.next = Number(e.target.value);
      this.showNext();
    });
  }

  // ---- Messages ---------------------------------------------------------

  say(lines) {
    this.lines = lines.filter((l) => l);
    $('photo-message').replaceChildren(...this.lines.map((l) => {
      const p = document.createElement('p');
      p.textContent = l;
      return p;
    }));
  }

  showNext() {
    $('photo-face').value = String(this.next);
    const read = this.faces.filter((f) => f).length;
    $('photo-next').textContent = read === 6
      ? `All six faces are read. A photo given now is read as ${kFaces[this.next]} (Next face).`
      : `${read} of 6 faces read. Next: ${showSentence(this.next)}`;
    if (this.onNext) this.onNext(this.next);
  }

  // The next face after `face` not yet read; face itself when all are.
  unreadAfter(face) {
    for (let i = 1; i <= 6; ++i) {
      const f = (face + i) % 6;
      if (!this.faces[f]) return f;
    }
    return face;
  }

  // Forgets every photo: the cube was replaced by other means (a file, the
  // address, Clear, Start from solved).
  forget() {
    this.faces.fill(null);
    this.set += 1;
    this.batch += 1;
    this.pending = [];
    this.grid.hide();
    this.swatches = null;
    this.showSwatches();
    this.next = 0;
    this.say([]);
    $('least-sure').textContent = '';
    this.showNext();
  }

  // ---- Reading photos ---------------------------------------------------

  // Reads the photos given: six at once are the six faces in vestrel's
  // order; fewer fill the faces from the one asked for next.
  async read(files) {
    try {
      await this.readBatch(files);
    } finally {
      count('photoReads');
    }
  }

  async readBatch(files) {
    if (files.length === 0) return;
    const batch = ++this.batch;
    if (files.length > 6) {
      this.say([`${files.length} photos: give at most six at once, one of each face.`]);
      return;
    }
    const faces = files.map((_, i) => (files.length === 6 ? i : (this.next + i) % 6));
    this.pending = [];
    this.grid.hide();
    let expect = this.page.beginRead();
    const names = files.map((f) => f.name);
    const lines = new Array(files.length).fill('');
    const current = () => batch === this.batch && expect === this.page.version();
    const dropRest = (from) => {
      if (batch !== this.batch) return;
      const unread = names.filter((n, i) => i >= from && !lines[i]);
      this.say([...lines, ...unread.map((n) => `${n} was not read: the cube was changed while it was being read.`)]);
    };
    this.say([`Reading ${names.join(', ')}…`]);

    // The bytes, refused by size before they are read.
    const bytes = [];
    for (const [i, file] of files.entries()) {
      if (file.size > kLargestImageFile) {
        lines[i] = `${file.name}: the image file is larger than 64 MiB, the most vestrel reads.`;
        bytes.push(null);
        continue;
      }
      bytes.push(new Uint8Array(await file.arrayBuffer()));
      if (!current()) return dropRest(0);
    }
    const copy = sameBytes(bytes);
    if (copy) {
      const [a, b] = copy;
      this.say([`${names[a]} and ${names[b]} are the same photo: each face needs a photo of its own. No photo was read.`]);
      return;
    }
    // What the reader refuses before any decoding: a file that is not a
    // PNG or JPEG, empty, cut short or damaged, or a picture too large.
    for (const [i, b] of bytes.entries()) {
      if (!b) continue;
      const checked = await this.ask('check', { bytes: b.buffer }, [b.buffer]);
      if (!current()) return dropRest(0);
      const problem = checked.error ? failed(checked) : checked.problem;
      if (problem) {
        lines[i] = `${names[i]}: ${problem}.`;
        bytes[i] = null;
      }
    }
    // Decoded by the browser, the next while the worker finds the face in
    // the one before.
    const readable = [...bytes.keys()].filter((i) => bytes[i]);
    let decoding = readable.length > 0 ? decodePhoto(files[readable[0]]) : null;
    for (const [k, i] of readable.entries()) {
      const photo = await decoding;
      decoding = k + 1 < readable.length ? decodePhoto(files[readable[k + 1]]) : null;
      if (!current()) return dropRest(i);
      if (photo.problem) {
        lines[i] = `${names[i]}: ${photo.problem}.`;
        continue;
      }
      const pixels = photo.pixels.buffer;
      const found = await this.ask('find', { pixels, width: photo.width, height: photo.height }, [pixels]);
      if (!current()) return dropRest(i);
      if (found.error) {
        lines[i] = `${names[i]}: ${failed(found)}.`;
      } else if (found.found) {
        photo.canvas = null;
        expect = this.faceRead(faces[i], found, names[i]);
        lines[i] = `${names[i]}: read as ${kFaces[faces[i]]}.`;
      } else {
        lines[i] = `${names[i]}: ${found.problem}. Place the grid on the face by hand, below.`;
        this.pending.push({ face: faces[i], name: names[i], photo, corners: found.corners });
      }
      this.say([...lines, readable[k + 1] !== undefined ? `Reading ${names[readable[k + 1]]}…` : '']);
    }
    this.say(lines);
    this.showPending();
    this.resolveWhenAllIn();
  }

  // A face read: its nine stickers painted with their nearest words and
  // marked as read from a photo. Returns the cube's new number.
  faceRead(face, reading, name) {
    this.faces[face] = { colours: reading.colours, words: reading.words, name };
    this.set += 1;
    this.swatches = null;
    this.showSwatches();
    const stickers = this.page.stickers().slice();
    const { fromPhoto, unsure } = this.page.marks();
    const photoMarks = { fromPhoto: new Set(fromPhoto), unsure: new Map(unsure) };
    for (let k = 0; k < 9; ++k) {
      stickers[face * 9 + k] = codeOf(reading.words[k]);
      photoMarks.fromPhoto.add(face * 9 + k);
      photoMarks.unsure.delete(face * 9 + k);
    }
    this.page.setCube(stickers, photoMarks);
    this.showLeastSure();
    this.next = this.unreadAfter(face);
    this.showNext();
    return this.page.version();
  }

  // ---- Faces placed by hand ---------------------------------------------

  showPending() {
    if (this.pending.length === 0) {
      this.grid.hide();
      return;
    }
    const { face, name, photo, corners } = this.pending[0];
    this.grid.show(photo.canvas, corners, `${name}, read as ${kFaces[face]} with ${faceUp(face)} up`);
  }

  async useGrid(corners) {
    const item = this.pending[0];
    if (!item) return;
    const expect = this.page.version();
    const { canvas } = item.photo;
    const pixels = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data.buffer;
    const sampled = await this.ask('sample', { pixels, width: canvas.width, height: canvas.height, corners }, [pixels]);
    if (this.pending[0] !== item) return;
    if (sampled.error) {
      this.say([`${item.name}: ${failed(sampled)}.`]);
      return;
    }
    if (expect !== this.page.version()) {
      this.say([`${item.name} was not read: the cube was changed while it was being read. Use the grid again.`]);
      return;
    }
    this.pending.shift();
    this.faceRead(item.face, sampled, item.name);
    this.say([`${item.name}: read as ${kFaces[item.face]} from the grid placed by hand.`]);
    this.showPending();
    this.resolveWhenAllIn();
  }

  dropGrid() {
    const item = this.pending.shift();
    if (item) this.say([`${item.name} was dropped; ${kFaces[item.face]} is still to read.`]);
    this.showPending();
  }

  // ---- The six faces resolved -------------------------------------------

  resolveWhenAllIn() {
    if (this.faces.some((f) => !f) || this.pending.length > 0) return;
    this.resolve();
  }

  // The most likely real cube for the six faces. An answer for an older
  // photo set is dropped; one for an older cube is dropped and asked
  // again for the cube as it is now, since the photos are still all in.
  async resolve() {
    const set = this.set;
    const version = this.page.version();
    const answer = await this.ask('resolve', { faces: this.faces.map((f) => f.colours) });
    if (set !== this.set) return;
    if (version !== this.page.version()) {
      this.resolve();
      return;
    }
    if (answer.error) {
      this.say([`The six faces were not resolved: ${failed(answer)}.`]);
      count('photoResolves');
      return;
    }
    if (answer.problem === 'centresAlike') {
      this.say(['Two of the photos show one colour on their centres, so they are not six different faces: read again the faces whose photos are alike. No cube was read.']);
      count('photoResolves');
      return;
    }
    const stickers = this.page.stickers().slice();
    const { fromPhoto } = this.page.marks();
    const unsure = new Map();
    for (const s of fromPhoto) stickers[s] = codeOf(answer.stickers.slice(2 * s, 2 * s + 2));
    for (const s of answer.leastSure) if (fromPhoto.has(s)) unsure.set(s, codeOf(answer.otherColour[s]));
    this.swatches = answer.seenColours.map((seen, i) => ({ seen, code: i + 1 }));
    this.page.setCube(stickers, { fromPhoto: new Set(fromPhoto), unsure });
    const verdict = answer.problem === 'none'
      ? (answer.sure ? 'The six photos make a real cube.'
        : 'The six photos make a real cube, but vestrel is not sure of every sticker: look at those marked ?.')
      : 'No real cube is near the colours of the six photos: each sticker is shown as its nearest colour, and the check says what is wrong.';
    this.say([verdict, ...answer.changes]);
    this.showLeastSure();
    this.showSwatches();
    this.page.solveIfReal();
    count('photoResolves');
  }

  // "Least sure of (marked ?): Front row 2 column 3 (read as Rd, else Pk)."
  showLeastSure() {
    const { unsure } = this.page.marks();
    const stickers = this.page.stickers();
    const named = [...unsure.entries()].map(([s, other]) =>
      `${stickerName(s)} (read as ${kColours[stickers[s] - 1] ?? '--'}${other ? `, else ${kColours[other - 1]}` : ''})`);
    $('least-sure').textContent = named.length > 0 ? `Least sure of (marked ?): ${named.join(', ')}.` : '';
  }

  // ---- The colours' names -------------------------------------------------

  showSwatches() {
    const box = $('swatches');
    box.hidden = !this.swatches;
    if (!this.swatches) return;
    this.swatches.forEach(({ seen, code }, i) => {
      const colour = `rgb(${seen.map((v) => Math.round(v)).join(', ')})`;
      $(`swatch-seen-${i}`).style.backgroundColor = colour;
      const select = $(`swatch-${i}`);
      select.value = kColours[code - 1];
      select.setAttribute('aria-label', `The photos' colour ${hex(seen)}, read as`);
    });
  }

  // A class renamed: its word and the word chosen exchange everywhere on
  // the cube.
  rename(index, word) {
    if (!this.swatches) return;
    const a = this.swatches[index].code;
    const b = codeOf(word);
    if (a === b) return;
    const swap = (c) => (c === a ? b : c === b ? a : c);
    const stickers = this.page.stickers().map(swap);
    const { fromPhoto, unsure } = this.page.marks();
    const exchanged = new Map([...unsure.entries()].map(([s, other]) => [s, swap(other)]));
    for (const swatch of this.swatches) swatch.code = swap(swatch.code);
    this.page.setCube(stickers, { fromPhoto: new Set(fromPhoto), unsure: exchanged });
    this.showSwatches();
    this.showLeastSure();
    this.say([`${kColours[a - 1]} and ${kColours[b - 1]} were exchanged everywhere on the cube.`]);
    this.page.solveIfReal();
  }

  buildSwatches() {
    const box = $('swatch-list');
    for (let i = 0; i < 6; ++i) {
      const row = document.createElement('div');
      row.className = 'swatch';
      const seen = document.createElement('span');
      seen.className = 'swatch-seen';
      seen.id = `swatch-seen-${i}`;
      seen.setAttribute('aria-hidden', 'true');
      const select = document.createElement('select');
      select.id = `swatch-${i}`;
      for (const word of kColours) {
        const option = document.createElement('option');
        option.value = word;
        option.textContent = word;
        select.appendChild(option);
      }
      select.addEventListener('change', (e) => this.rename(i, e.target.value));
      row.append(seen, select);
      box.appendChild(row);
    }
  }

  // ---- The camera's faces -------------------------------------------------

  // A face the camera took: read as the face asked for.
  cameraFace(reading) {
    const face = this.next;
    this.faceRead(face, reading, 'the camera');
    this.say([`${kFaces[face]} taken from the camera.`]);
    this.resolveWhenAllIn();
    return face;
  }

  allRead() {
    return this.faces.every((f) => f);
  }
}

// A fault of the photo worker (it threw) in words: never expected, but
// said rather than lost.
function failed(answer) {
  return `the photo reader failed (${answer.error})`;
}

// The first two photos of equal bytes, as their places, or null.
function sameBytes(list) {
  for (let i = 0; i < list.length; ++i) {
    for (let j = i + 1; j < list.length; ++j) {
      const [a, b] = [list[i], list[j]];
      if (a && b && a.length === b.length && a.every((v, k) => v === b[k])) return [i, j];
    }
  }
  return null;
}

function hex(rgb) {
  return `#${rgb.map((v) => Math.round(Math.min(255, Math.max(0, v))).toString(16).padStart(2, '0')).join('')}`;
}

// The browser decodes the photo; its pixels are drawn on a canvas scaled
// to at most kReadLongSide: {canvas, width, height, pixels} or {problem}.
async function decodePhoto(file) {
  let bitmap;
  try {
    bitmap = await createImageBitmap(file);
  } catch {
    return { problem: 'the browser cannot decode this image' };
  }
  const { width, height } = bitmap;
  const long = Math.max(width, height);
  const short = Math.min(width, height);
  if (long > kLongSide || short > kShortSide) {
    bitmap.close();
    return { problem: `the picture is ${width} x ${height} pixels, larger than the 8000 x 6000 (either way round) that vestrel reads` };
  }
  const scale = Math.min(1, kReadLongSide / long);
  const canvas = document.createElement('canvas');
  canvas.width = Math.max(1, Math.round(width * scale));
  canvas.height = Math.max(1, Math.round(height * scale));
  const context = canvas.getContext('2d', { willReadFrequently: true });
  context.drawImage(bitmap, 0, 0, canvas.width, canvas.height);
  bitmap.close();
  const pixels = context.getImageData(0, 0, canvas.width, canvas.height).data;
  return { canvas, width: canvas.width, height: canvas.height, pixels };
}
