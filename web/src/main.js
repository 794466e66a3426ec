// vestrel's page: paint the cube on the net, see what vestrel-check says,
// follow vestrel-solve's solution on the net and in 3-D. Every cube file is
// read, checked and solved by the project's own C++ (web/page_core.cpp).
//
// The page has one current cube: its stickers and a number that changes
// with every change (a sticker painted, undo or redo, clear, a file, a
// paste, a drop, the address). Every file read, check and solve carries the
// number it was asked for; an answer for an older number is dropped, and a
// file read that a newer change overtakes stops. Photos read (photos.js,
// camera.js) keep the same discipline.
import { Core, kPieceBytes } from './core.js';
import {
  kColours, kColourNames, kFaces, kStickers, netPlace, stickerName, wordOf,
  toAddress, fromAddress, addressBytes, addressFile, toCubeFile, solvedStickers,
  everyFaceOneColour,
} from './cube.js';
import { placesOf, markedFinding, findingsOf } from './marks.js';
import { CubeView } from './view3d.js';
import { PhotoFlow } from './photos.js';
import { Camera } from './camera.js';

// Files and texts larger than this are refused: a cube file is a few
// hundred bytes, and reading tens of megabytes of notes only keeps the
// page busy.
const kLargestFile = 16 * 1024 * 1024;
const kMoveNames = ['X0', 'X1', 'X2', 'Y0', 'Y1', 'Y2', 'Z0', 'Z1', 'Z2'];
const kStepMs = 700;
// The keys that paint each colour, in palette order: its digit and its
// word's telling letters.
const kColourKeys = ['1 be', '2 bk', '3 g', '4 y', '5 p', '6 r'];
// The name vestrel-solve's answer gives a cube that came from no file.
const kNetCube = 'The cube on the net';

const $ = (id) => document.getElementById(id);
const encoder = new TextEncoder();

const state = {
  stickers: new Array(kStickers).fill(0),
  version: 0,
  // The name vestrel-solve's answer gives the cube: a file's or a text's,
  // else kNetCube.
  solveName: kNetCube,
  // vestrel-check's answer for the current cube, {version, status, text,
  // ...}; null while stickers are still to paint.
  answer: null,
  undo: [],
  redo: [],
  cursor: 0, // the sticker the keys act on
  chosen: -1, // a sticker clicked with no colour in hand, waiting for one
  held: 0, // the colour in hand: each sticker clicked is painted with it
  pendingB: false, // "b" typed: Be or Bk?
  reading: '', // the file being read
  solution: null, // {faceTurns, steps: [[move codes]], positions}
  step: 0,
  playing: null,
  address: '', // the address the page wrote last
  // Stickers read from a photo and not painted since; of them, those the
  // photo reader is least sure of, each with the colour it would else be.
  fromPhoto: new Set(),
  unsure: new Map(),
};

let core = null;
let worker = null;
let view = null;
let photos = null;
let photoWorker = null;
const moveSources = [];

// ---- The net -----------------------------------------------------------

// The grid row of a net row: a row of face names above each band of faces.
const gridRow = (row) => row + 2 + Math.floor(row / 3);

function buildNet() {
  const net = $('net');
  for (let s = 0; s < kStickers; ++s) {
    const [row, column] = netPlace(s);
    const cell = document.createElement('button');
    cell.type = 'button';
    cell.className = 'sticker';
    cell.id = `sticker-${s}`;
    cell.dataset.sticker = String(s);
    cell.style.gridRow = String(gridRow(row));
    cell.style.gridColumn = String(column + 1);
    cell.tabIndex = s === 0 ? 0 : -1;
    cell.addEventListener('click', () => stickerClicked(s));
    cell.addEventListener('keydown', (e) => stickerKey(e, s));
    net.appendChild(cell);
  }
  // Each face's name above it.
  kFaces.forEach((name, face) => {
    const [row, column] = netPlace(face * 9);
    const label = document.createElement('span');
    label.className = 'face-name';
    label.id = `face-${name}`;
    label.textContent = name;
    label.setAttribute('aria-hidden', 'true');
    label.style.gridRow = String(gridRow(row) - 1);
    label.style.gridColumn = `${column + 1} / span 3`;
    net.appendChild(label);
  });
  const palette = $('palette');
  kColours.forEach((word, i) => {
    const b = document.createElement('button');
    b.type = 'button';
    b.className = `colour c${i + 1}`;
    b.id = `colour-${word}`;
    b.textContent = word;
    b.title = kColourNames[i];
    b.dataset.keys = kColourKeys[i];
    b.setAttribute('aria-label', `${word}, ${kColourNames[i]}; keys ${kColourKeys[i].replace(' ', ' or ')}`);
    b.setAttribute('aria-pressed', 'false');
    b.addEventListener('click', () => colourClicked(i + 1));
    palette.appendChild(b);
  });
}

function displayed() {
  return state.solution ? state.solution.positions[state.step] : state.stickers;
}

function drawNet() {
  const stickers = displayed();
  const moving = movingStickers();
  const marked = new Set(markedStickers());
  // The photo marks belong to the cube, not to a step of its solution.
  const onCube = stickers === state.stickers;
  for (let s = 0; s < kStickers; ++s) {
    const cell = $(`sticker-${s}`);
    const code = stickers[s];
    cell.className = `sticker c${code}` +
      (s === state.chosen ? ' chosen' : '') +
      (moving.has(s) ? ' moving' : '') +
      (marked.has(s) ? ' marked' : '') +
      (onCube && state.fromPhoto.has(s) ? ' photo' : '') +
      (onCube && state.unsure.has(s) ? ' unsure' : '');
    cell.textContent = wordOf(code);
    cell.setAttribute('aria-label',
      `${stickerName(s)}: ${code === 0 ? 'not painted' : `${wordOf(code)}, ${kColourNames[code - 1]}`}` +
      (s === state.chosen ? ', chosen' : '') +
      (onCube && state.fromPhoto.has(s) ? ', read from a photo' : '') +
      (onCube && state.unsure.has(s) ? ', not sure' : ''));
    cell.tabIndex = s === state.cursor ? 0 : -1;
  }
  for (let c = 1; c <= 6; ++c) {
    $(`colour-${kColours[c - 1]}`).setAttribute('aria-pressed', String(state.held === c));
  }
  if (view) view.show(stickers);
}

// The stickers that the next turn of the solution moves.
function movingStickers() {
  const moving = new Set();
  const sol = state.solution;
  if (!sol || state.step >= sol.steps.length) return moving;
  const sources = moveSources[sol.steps[state.step][0]];
  for (let s = 0; s < kStickers; ++s) if (sources[s] !== s) moving.add(s);
  return moving;
}

// ---- The current cube --------------------------------------------------

// Makes stickers the current cube, a new number with it. how: answer (the
// reader's check, for a file or an address), solveName (the file's or the
// text's name), message, keepAddress (the address stays as it is),
// fromRead (a read, not a change that overtakes one), noHistory (undo and
// redo keep their own lists), fresh (a cube from elsewhere: the photos are
// forgotten), photoMarks (the photo flow's marks with its cube; else a
// sticker that changes loses its marks).
function setCube(stickers, how = {}) {
  state.version += 1;
  if (how.photoMarks) {
    state.fromPhoto = how.photoMarks.fromPhoto;
    state.unsure = how.photoMarks.unsure;
  } else if (how.fresh) {
    state.fromPhoto = new Set();
    state.unsure = new Map();
    if (photos) photos.forget();
  } else {
    for (let s = 0; s < kStickers; ++s) {
      if (stickers[s] !== state.stickers[s]) {
        state.fromPhoto.delete(s);
        state.unsure.delete(s);
      }
    }
  }
  if (!how.noHistory) {
    state.undo.push(state.stickers);
    state.redo = [];
  }
  const stopped = state.reading && !how.fromRead ? state.reading : '';
  state.reading = '';
  state.stickers = stickers.slice();
  state.solveName = how.solveName ?? kNetCube;
  state.answer = how.answer ? { ...how.answer, version: state.version } : null;
  state.chosen = -1;
  dropSolution();
  if (!how.keepAddress) writeAddress();
  showMessage(how.message ?? (stopped ? `${stopped} was not read: the cube was changed while it was being read.` : ''));
  check();
  drawNet();
  if (photos) photos.showLeastSure();
}

function writeAddress() {
  state.address = `#${toAddress(state.stickers)}`;
  history.replaceState(null, '', state.address);
}

function showMessage(text) {
  $('file-message').textContent = text;
}

// ---- Painting ----------------------------------------------------------

// Paints one sticker of the cube as shown: on a step of a solution, the
// position shown becomes the cube (the solution is left), so that what
// the user sees is what changes.
function paint(s, code) {
  const shown = displayed();
  if (shown[s] === code) return;
  const next = shown.slice();
  next[s] = code;
  if (state.solution && state.step > 0) {
    // Undo goes back to the position shown, then to the cube solved. The
    // photo marks were the solved cube's stickers, not the position's.
    state.undo.push(state.stickers);
    state.stickers = shown;
    state.fromPhoto = new Set();
    state.unsure = new Map();
  }
  setCube(next);
}

// With a colour in hand, a sticker clicked is painted with it; without,
// it is chosen (clicked again, let go), and the next colour clicked paints
// it.
function stickerClicked(s) {
  state.cursor = s;
  state.pendingB = false;
  if (state.held !== 0) {
    paint(s, state.held);
  } else {
    state.chosen = state.chosen === s ? -1 : s;
    drawNet();
  }
  showMode();
}

// A colour clicked paints the chosen sticker, if any, and stays out of
// hand; else it is taken in hand (clicked again, put down).
function colourClicked(code) {
  state.pendingB = false;
  if (state.chosen >= 0) {
    const s = state.chosen;
    state.chosen = -1;
    paint(s, code);
    drawNet();
  } else {
    state.held = state.held === code ? 0 : code;
    drawNet();
  }
  showMode();
}

function stopPainting() {
  state.held = 0;
  state.chosen = -1;
  state.pendingB = false;
  drawNet();
  showMode();
}

// The line that says what a click does now.
function showMode() {
  const line = $('paint-mode');
  let text;
  if (state.pendingB) {
    text = 'Be or Bk? Type e for Be, k for Bk.';
    line.dataset.mode = 'key';
  } else if (state.held !== 0) {
    const word = kColours[state.held - 1];
    text = `Painting ${word}: click each sticker it goes on; click ${word} again or press Escape to stop.`;
    line.dataset.mode = 'colour';
  } else if (state.chosen >= 0) {
    text = `${stickerName(state.chosen)}: now click its colour.`;
    line.dataset.mode = 'sticker';
  } else {
    text = 'Click a sticker, then its colour; or a colour, then each sticker it goes on.';
    line.dataset.mode = 'none';
  }
  if (state.solution && state.step > 0) text += ' Painting here starts from the cube as shown at this step.';
  line.textContent = text;
}

function select(s) {
  state.cursor = s;
  drawNet();
  $(`sticker-${s}`).focus();
}

// The sticker reached from s by an arrow key: the nearest in that
// direction across the net, passing from face to face.
function neighbour(s, dRow, dColumn) {
  const [row, column] = netPlace(s);
  const at = new Map();
  for (let t = 0; t < kStickers; ++t) at.set(netPlace(t).join(','), t);
  for (let r = row + dRow, c = column + dColumn;
    r >= 0 && r < 9 && c >= 0 && c < 12; r += dRow, c += dColumn) {
    const t = at.get(`${r},${c}`);
    if (t !== undefined) return t;
  }
  return s;
}

let pendingLetter = '';

function stickerKey(e, s) {
  const arrows = { ArrowUp: [-1, 0], ArrowDown: [1, 0], ArrowLeft: [0, -1], ArrowRight: [0, 1] };
  if (e.ctrlKey || e.metaKey || e.altKey) return;
  if (arrows[e.key]) {
    e.preventDefault();
    pendingLetter = '';
    select(neighbour(s, ...arrows[e.key]));
    return;
  }
  if (e.key === 'Escape') {
    e.preventDefault();
    pendingLetter = '';
    stopPainting();
    return;
  }
  if (e.key === 'Delete' || e.key === 'Backspace') {
    e.preventDefault();
    paint(s, 0);
    return;
  }
  if (e.key === 'Enter' || e.key === ' ') {
    e.preventDefault();
    stickerClicked(s);
    return;
  }
  const key = e.key.length === 1 ? e.key.toLowerCase() : '';
  if (!key) return;
  const pending = pendingLetter;
  pendingLetter = '';
  state.pendingB = false;
  let code = 0;
  if (pending === 'b' && (key === 'e' || key === 'k')) {
    code = key === 'e' ? 1 : 2;
  } else if (pending !== '' && ['gn', 'yw', 'pk', 'rd'].includes(pending + key)) {
    // The rest of a colour word whose first letter already painted.
    e.preventDefault();
    showMode();
    return;
  } else if (key >= '1' && key <= '6') {
    code = Number(key);
  } else if (['g', 'y', 'p', 'r'].includes(key)) {
    code = kColours.findIndex((w) => w[0].toLowerCase() === key) + 1;
    pendingLetter = key;
  } else if (key === 'b') {
    // Be or Bk: the next letter tells.
    pendingLetter = 'b';
    state.pendingB = true;
    e.preventDefault();
    showMode();
    return;
  }
  showMode();
  if (code === 0) return;
  e.preventDefault();
  paint(s, code);
  select(s + 1 < kStickers ? s + 1 : s);
}

function undo() {
  if (state.undo.length === 0) return;
  state.redo.push(state.stickers);
  setCube(state.undo.pop(), { noHistory: true });
}

function redo() {
  if (state.redo.length === 0) return;
  state.undo.push(state.stickers);
  setCube(state.redo.pop(), { noHistory: true });
}

// ---- Check -------------------------------------------------------------

// vestrel-check's answer for the current cube, shown: a file's or an
// address's as read, else the cube's own once every sticker is painted.
function check() {
  const out = $('check');
  const unpainted = state.stickers.filter((c) => c === 0).length;
  if (!state.answer && unpainted === 0) {
    const begun = performance.now();
    const answer = core.read(encoder.encode(toCubeFile(state.stickers)));
    state.answer = { ...answer, version: state.version };
    out.dataset.ms = String(performance.now() - begun);
  }
  const answer = state.answer;
  if (!answer) {
    out.textContent = `${unpainted} of 54 stickers still to paint.`;
    out.dataset.status = 'unpainted';
  } else {
    out.textContent = answer.text;
    out.dataset.status = String(answer.status);
  }
  $('solve').disabled = !solvable();
  showSummary();
  showMark();
}

function solvable() {
  return state.answer !== null && state.answer.status === 0 && state.stickers.every((c) => c !== 0);
}

// The places the finding marked on the net names, none on a solution.
function markedStickers() {
  if (!state.answer || state.solution) return [];
  return placesOf(markedFinding(state.answer.text)).stickers;
}

function showMark() {
  const places = state.answer && !state.solution ? placesOf(markedFinding(state.answer.text)) : null;
  $('mark').textContent = places && places.label ? `Marked: ${places.label}` : '';
}

// The verdict in a few words and the first finding, kept in sight while
// painting on a small screen.
function showSummary() {
  const answer = state.answer;
  let verdict;
  let finding = '';
  if (!answer) {
    verdict = $('check').textContent;
  } else {
    const line = answer.text.split('\n').find((l) => l.startsWith('Verdict: ')) ?? '';
    const words = line.slice('Verdict: '.length).split(/[:.]/)[0];
    verdict = words.charAt(0).toUpperCase() + words.slice(1) + '.';
    finding = findingsOf(answer.text)[0] ?? '';
  }
  $('summary-verdict').textContent = verdict;
  $('summary-finding').textContent = finding;
  $('summary').dataset.status = answer ? String(answer.status) : 'unpainted';
}

// ---- Files, texts and the address ---------------------------------------

function tooLarge(name, bytes) {
  return `${name}: ${bytes} bytes, more than the ${kLargestFile} bytes the page opens; a cube file needs a few hundred.`;
}

// A file's cube, read through vestrel's reader, becomes the current cube.
// title is the name as it begins a line: a text's name with a capital.
function loaded(answer, title) {
  setCube(fromAddress(answer.stickers), {
    answer, solveName: title, fromRead: true, fresh: true,
    message: `${title}: ${answer.colourWords} of 54 colour words read.`,
  });
}

// Reads a file in pieces through vestrel's reader, letting the page draw
// between pieces; a change made meanwhile overtakes it, and it stops. A
// file refused for its size changes nothing.
async function openFile(file) {
  if (file.size > kLargestFile) {
    showMessage(tooLarge(file.name, file.size));
    return;
  }
  const version = ++state.version;
  state.reading = file.name;
  showMessage(`Reading ${file.name}…`);
  core.begin();
  for (let at = 0; at < file.size; at += kPieceBytes) {
    const piece = new Uint8Array(await file.slice(at, at + kPieceBytes).arrayBuffer());
    if (state.version !== version) return;
    if (core.feed(piece)) break;
  }
  if (state.version !== version) return;
  loaded(core.finish(file.name), file.name);
}

// A text pasted or dropped, read as a file of that name ("the pasted
// text").
function readText(text, name) {
  const bytes = encoder.encode(text);
  const title = name.charAt(0).toUpperCase() + name.slice(1);
  if (bytes.length > kLargestFile) {
    showMessage(tooLarge(title, bytes.length));
    return;
  }
  loaded(core.read(bytes, name), title);
}

// What an address not in the page's own form holds, in one line.
function addressMessage(answer) {
  if (answer.heardWords > kStickers) {
    return 'The address holds more than 54 colour words; vestrel reads the first 54.';
  }
  if (answer.heardWords === 0) return 'The address holds no cube: 0 of 54 colour words.';
  if (answer.heardWords < kStickers) return `The address holds only ${answer.heardWords} of 54 colour words.`;
  return "The address holds 54 colour words, not in the page's form; vestrel reads it as it reads a file.";
}

// The cube of the address becomes the current cube, and a real one is
// solved at once. The page's own form (# and the 54 words, "--" for a
// sticker not painted, nothing between) is the cube as painted; anything
// else is read as vestrel reads a file, and one line says what is wrong
// with it. The address stays as it is until the cube is changed.
function readAddress() {
  state.address = location.hash;
  const bytes = addressBytes(location.hash.slice(1));
  const painted = bytes.length === 2 * kStickers
    ? fromAddress(new TextDecoder('latin1').decode(bytes)) : null;
  if (painted) {
    setCube(painted, { keepAddress: true, fresh: true });
  } else {
    const answer = core.read(addressFile(bytes));
    setCube(fromAddress(answer.stickers), {
      answer, keepAddress: true, fromRead: true, fresh: true, message: addressMessage(answer),
    });
  }
  if (solvable()) requestSolve();
}

function saveFile() {
  const blob = new Blob([toCubeFile(state.stickers)], { type: 'text/plain' });
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = 'cub0.txt';
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

// ---- Solve -------------------------------------------------------------

function dropSolution() {
  stop();
  state.solution = null;
  state.step = 0;
  $('face-turns').textContent = '';
  $('nine-moves').textContent = '';
  $('solve-text').textContent = '';
  $('stepper').hidden = true;
  showMode();
}

function requestSolve() {
  if (!solvable()) return;
  $('solve-text').textContent = 'Solving…';
  worker.postMessage({ version: state.version, text: toCubeFile(state.stickers), name: state.solveName });
}

// vestrel-solve's answer, shown when it is for the current cube.
function solved(version, answer, ms) {
  if (version !== state.version) return;
  const stickers = state.stickers;
  $('solve-text').textContent = answer.out + answer.err;
  $('solve-text').dataset.ms = String(ms);
  if (answer.status !== 0) return;
  const lines = answer.out.split('\n');
  const faceLine = lines[1];
  const nineLine = lines[3];
  $('face-turns').textContent = faceLine;
  $('nine-moves').textContent = nineLine;
  // Each face turn as quarter turns of vestrel's outer layers: U is Y0,
  // D three Y2, L X0, R three X2, F Z2, B three Z0 (each clockwise seen
  // from its face); a prime turn is three of the quarters, a 2 two. The 3-D
  // view turns each as a person does (view3d.js's faceTurn).
  const faceTurns = faceLine.replace(/^[^:]*:\s*/, '').split(' ').filter((t) => t);
  const layer = { U: [3, 1], D: [5, 3], L: [0, 1], R: [2, 3], F: [8, 1], B: [6, 3] };
  const steps = faceTurns.map((turn) => {
    const [code, quarters] = layer[turn[0]];
    const times = turn.endsWith("'") ? 3 : turn.endsWith('2') ? 2 : 1;
    return new Array((quarters * times) % 4).fill(code);
  });
  const positions = [stickers];
  for (const step of steps) {
    let p = positions[positions.length - 1];
    for (const code of step) p = moveSources[code].map((from) => p[from]);
    positions.push(p);
  }
  state.solution = { faceTurns, steps, positions };
  state.step = 0;
  document.body.dataset.solvedCube = toAddress(stickers);
  $('step').max = String(steps.length);
  $('stepper').hidden = false;
  showMark();
  showStep();
}

function showStep() {
  const sol = state.solution;
  if (!sol) return;
  const range = $('step');
  range.value = String(state.step);
  range.setAttribute('aria-valuetext', `${state.step} of ${sol.steps.length}`);
  const done = state.step === sol.steps.length;
  $('step-text').textContent = done
    ? `Step ${state.step} of ${sol.steps.length}: every face one colour.`
    : `Step ${state.step} of ${sol.steps.length}; next: ${sol.faceTurns[state.step] ?? ''} (${sol.steps[state.step].map((c) => kMoveNames[c]).join(' ')})`;
  $('step-text').dataset.solved = String(everyFaceOneColour(sol.positions[state.step]));
  showMode();
  drawNet();
}

// Keeps the 3-D view and the stepper in sight while stepping, on a
// screen too small for the net beside them.
function keepStepInView() {
  const rect = $('stepping').getBoundingClientRect();
  if (rect.top < 0 || rect.bottom > window.innerHeight) {
    $('stepping').scrollIntoView({ block: 'nearest' });
  }
}

function goTo(step, animate) {
  const sol = state.solution;
  if (!sol) return;
  const target = Math.max(0, Math.min(sol.steps.length, step));
  if (animate && view && target === state.step + 1) view.turn(sol.steps[state.step]);
  state.step = target;
  showStep();
  keepStepInView();
}

function play() {
  const sol = state.solution;
  if (!sol) return;
  if (state.playing) {
    stop();
    return;
  }
  if (state.step === sol.steps.length) goTo(0, false);
  $('play').textContent = 'Pause';
  state.playing = setInterval(() => {
    if (!state.solution || state.step >= state.solution.steps.length) {
      stop();
      return;
    }
    goTo(state.step + 1, true);
  }, kStepMs);
}

function stop() {
  if (state.playing) clearInterval(state.playing);
  state.playing = null;
  $('play').textContent = 'Play';
}

// ---- Start -------------------------------------------------------------

function startWorker() {
  const code = $('vestrel-core').textContent + '\n' + $('vestrel-worker').textContent;
  const url = URL.createObjectURL(new Blob([code], { type: 'text/javascript' }));
  worker = new Worker(url);
  worker.onmessage = (event) => {
    const data = event.data;
    if (data.kind === 'ready') {
      document.body.dataset.solverReady = String(performance.now());
      $('solver-state').textContent = 'Solver ready.';
      startPhotoWorker();
    } else if (data.kind === 'answer') {
      solved(data.version, data.answer, data.ms);
    }
  };
  worker.onerror = (e) => {
    $('solver-state').textContent = `The solver failed to start: ${e.message}`;
  };
}

// The photo worker: a second worker from the same module, for the photo
// reader alone, so that the solver's tables, built when the page starts,
// never hold a photo up. Started once the solver is ready, or at once when
// a photo comes first.
const photoAnswers = new Map();
let photoAsked = 0;

function startPhotoWorker() {
  if (photoWorker) return;
  const code = $('vestrel-core').textContent + '\n' + $('vestrel-photo-worker').textContent;
  const url = URL.createObjectURL(new Blob([code], { type: 'text/javascript' }));
  photoWorker = new Worker(url);
  photoWorker.onmessage = (event) => {
    const { id, answer, ms } = event.data;
    const done = photoAnswers.get(id);
    if (!done) return;
    photoAnswers.delete(id);
    done({ ...answer, ms });
  };
}

// Asks the photo worker; the answer comes as a promise.
function askPhoto(kind, data, transfer = []) {
  startPhotoWorker();
  const id = ++photoAsked;
  return new Promise((resolve) => {
    photoAnswers.set(id, resolve);
    photoWorker.postMessage({ kind, id, ...data }, transfer);
  });
}

// What the photo flow may do to the page's one current cube.
const photoPage = {
  stickers: () => state.stickers,
  version: () => state.version,
  // A read begins: a change made meanwhile overtakes it.
  beginRead: () => ++state.version,
  setCube: (stickers, marks) => setCube(stickers, { photoMarks: marks }),
  marks: () => ({ fromPhoto: state.fromPhoto, unsure: state.unsure }),
  solveIfReal: () => {
    if (solvable()) requestSolve();
  },
};

// Text dropped (not a file) is read like a file; image files dropped are
// read as photos.
function dropped(e) {
  e.preventDefault();
  const data = e.dataTransfer;
  if (!data) return;
  const files = [...data.files];
  if (files.length > 0 && files.every((f) => f.type.startsWith('image/'))) {
    photos.read(files);
  } else if (files.length > 0) {
    openFile(files[0]);
  } else if (data.types.includes('text/plain')) {
    readText(data.getData('text/plain'), 'the dropped text');
  }
}

function wireControls() {
  $('undo').addEventListener('click', undo);
  $('redo').addEventListener('click', redo);
  $('clear').addEventListener('click', () => setCube(new Array(kStickers).fill(0), { fresh: true }));
  $('start-solved').addEventListener('click', () => setCube(solvedStickers(), { fresh: true }));
  $('save').addEventListener('click', saveFile);
  $('words').addEventListener('change', (e) => document.body.classList.toggle('show-words', e.target.checked));
  $('contrast').addEventListener('change', (e) => document.body.classList.toggle('high-contrast', e.target.checked));
  $('file').addEventListener('change', (e) => {
    if (e.target.files.length > 0) openFile(e.target.files[0]);
    e.target.value = '';
  });
  $('read-text').addEventListener('click', () => readText($('paste').value, 'the pasted text'));
  // The paste box takes no more than a file may hold.
  $('paste').addEventListener('paste', (e) => {
    const text = e.clipboardData ? e.clipboardData.getData('text/plain') : '';
    if (text.length > kLargestFile || encoder.encode(text).length + $('paste').value.length > kLargestFile) {
      e.preventDefault();
      showMessage(tooLarge('The pasted text', encoder.encode(text).length));
    }
  });
  for (const target of [document.body, $('paste')]) {
    target.addEventListener('dragover', (e) => e.preventDefault());
    target.addEventListener('drop', (e) => {
      e.stopPropagation();
      dropped(e);
    });
  }
  $('solve').addEventListener('click', requestSolve);
  $('next').addEventListener('click', () => { stop(); goTo(state.step + 1, true); });
  $('back').addEventListener('click', () => { stop(); goTo(state.step - 1, false); });
  $('play').addEventListener('click', play);
  $('step').addEventListener('input', (e) => { stop(); goTo(Number(e.target.value), false); });
  document.addEventListener('keydown', (e) => {
    if (e.key === 'Escape' && (state.held || state.chosen >= 0)) stopPainting();
    if (!(e.ctrlKey || e.metaKey) || e.target.tagName === 'TEXTAREA') return;
    const key = e.key.toLowerCase();
    if (key === 'z' && !e.shiftKey) { e.preventDefault(); undo(); }
    if (key === 'y' || (key === 'z' && e.shiftKey)) { e.preventDefault(); redo(); }
  });
}

async function start() {
  // The worker first: it compiles its module and builds the solver's
  // tables on the other core while this thread gets the net ready.
  startWorker();
  buildNet();
  wireControls();
  photos = new PhotoFlow(photoPage, askPhoto);
  photos.buildSwatches();
  new Camera(photos, askPhoto, (lines) => photos.say(lines));
  core = await Core.create(window.createVestrelCore);
  for (let code = 0; code < 9; ++code) moveSources.push(core.moveSources(code));
  if (location.hash.length > 1) {
    readAddress();
  } else {
    check();
    drawNet();
    showMode();
  }
  window.addEventListener('hashchange', () => {
    if (location.hash !== state.address) readAddress();
  });
  document.body.dataset.ready = String(performance.now());
  // The 3-D view once the net is drawn and can be painted: setting up WebGL
  // takes longer than everything else the page does when it starts.
  requestAnimationFrame(() => setTimeout(startView, 0));
}

function startView() {
  try {
    view = new CubeView($('view'));
    drawNet();
  } catch (e) {
    $('view').textContent = `No 3-D view here: ${e.message}`;
  }
  document.body.dataset.viewReady = String(performance.now());
}

start();
