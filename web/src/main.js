// vestrel's page: paint the cube on the net, see what vestrel-check says,
// follow vestrel-solve's solution on the net and in 3-D. Every cube file is
// read, checked and solved by the project's own C++ (web/page_core.cpp).
import { Core, kPieceBytes } from './core.js';
import {
  kColours, kColourNames, kStickers, netPlace, stickerName, wordOf,
  toAddress, fromAddress, toCubeFile, solvedStickers, everyFaceOneColour,
} from './cube.js';
import { CubeView } from './view3d.js';

// Files larger than this are refused: a cube file is a few hundred bytes,
// and reading tens of megabytes of notes only keeps the page busy.
const kLargestFile = 16 * 1024 * 1024;
const kMoveNames = ['X0', 'X1', 'X2', 'Y0', 'Y1', 'Y2', 'Z0', 'Z1', 'Z2'];
const kStepMs = 700;

const $ = (id) => document.getElementById(id);
const encoder = new TextEncoder();

const state = {
  stickers: new Array(kStickers).fill(0),
  undo: [],
  redo: [],
  selected: 0,
  armed: 0, // the palette colour a click on a sticker paints, 0 none
  chosen: false, // the selected sticker was clicked and waits for a colour
  // The check of a file as opened, kept until the cube is changed.
  fileCheck: null,
  solution: null, // {faceTurns, steps: [[move codes]], positions, marks}
  step: 0,
  playing: null,
  solveId: 0,
};

let core = null;
let worker = null;
let view = null;
const moveSources = [];
const pendingSolves = new Map();

// ---- The net -----------------------------------------------------------

function buildNet() {
  const net = $('net');
  for (let s = 0; s < kStickers; ++s) {
    const [row, column] = netPlace(s);
    const cell = document.createElement('button');
    cell.type = 'button';
    cell.className = 'sticker';
    cell.id = `sticker-${s}`;
    cell.dataset.sticker = String(s);
    cell.style.gridRow = String(row + 1);
    cell.style.gridColumn = String(column + 1);
    cell.tabIndex = s === 0 ? 0 : -1;
    cell.addEventListener('click', () => stickerClicked(s));
    cell.addEventListener('keydown', (e) => stickerKey(e, s));
    net.appendChild(cell);
  }
  // Face names in the empty corners of the net, beside or above their faces.
  for (const [name, row, column] of [['Top', 0, 0], ['Left', 2, 0], ['Right', 2, 6],
    ['Back', 2, 9], ['Bottom', 6, 0]]) {
    const label = document.createElement('span');
    label.className = 'face-name';
    label.textContent = name;
    label.setAttribute('aria-hidden', 'true');
    label.style.gridRow = String(row + 1);
    label.style.gridColumn = `${column + 1} / span 3`;
    if (name === 'Top' || name === 'Bottom') label.style.justifySelf = 'end';
    if (name === 'Top' || name === 'Bottom') label.style.alignSelf = 'start';
    net.appendChild(label);
  }
  const palette = $('palette');
  kColours.forEach((word, i) => {
    const b = document.createElement('button');
    b.type = 'button';
    b.className = `colour c${i + 1}`;
    b.id = `colour-${word}`;
    b.textContent = word;
    b.title = kColourNames[i];
    b.setAttribute('aria-label', `${kColourNames[i]} (${word})`);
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
  for (let s = 0; s < kStickers; ++s) {
    const cell = $(`sticker-${s}`);
    const code = stickers[s];
    cell.className = `sticker c${code}` +
      (s === state.selected ? ' selected' : '') +
      (moving.has(s) ? ' moving' : '');
    cell.textContent = wordOf(code);
    cell.setAttribute('aria-label',
      `${stickerName(s)}: ${code === 0 ? 'not painted' : kColourNames[code - 1]}`);
    cell.tabIndex = s === state.selected ? 0 : -1;
  }
  for (let c = 1; c <= 6; ++c) {
    $(`colour-${kColours[c - 1]}`).setAttribute('aria-pressed', String(state.armed === c));
  }
  markFinding();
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

// ---- Painting ----------------------------------------------------------

function paint(s, code) {
  if (state.stickers[s] === code && !state.solution) return;
  state.undo.push(state.stickers.slice());
  state.redo = [];
  state.stickers[s] = code;
  changed();
}

function setAll(stickers) {
  state.undo.push(state.stickers.slice());
  state.redo = [];
  state.stickers = stickers.slice();
  changed();
}

function changed() {
  state.fileCheck = null;
  dropSolution();
  afterChange();
}

function afterChange() {
  history.replaceState(null, '', `#${toAddress(state.stickers)}`);
  drawNet();
  check();
}

// A sticker clicked with a colour in hand is painted; without one, it is
// chosen, and the next colour clicked paints it.
function stickerClicked(s) {
  state.selected = s;
  state.chosen = state.armed === 0;
  if (state.armed !== 0) paint(s, state.armed);
  else drawNet();
}

// A colour clicked is taken in hand (clicked again, put down) and paints
// the sticker just chosen, if any.
function colourClicked(code) {
  state.armed = state.armed === code ? 0 : code;
  if (state.armed !== 0 && state.chosen) {
    state.chosen = false;
    paint(state.selected, code);
  } else {
    drawNet();
  }
}

function select(s) {
  state.selected = s;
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
  let code = 0;
  if (pending === 'b' && (key === 'e' || key === 'k')) {
    code = key === 'e' ? 1 : 2;
  } else if (pending !== '' && ['gn', 'yw', 'pk', 'rd'].includes(pending + key)) {
    // The rest of a colour word whose first letter already painted.
    e.preventDefault();
    return;
  } else if (key >= '1' && key <= '6') {
    code = Number(key);
  } else if (['g', 'y', 'p', 'r'].includes(key)) {
    code = kColours.findIndex((w) => w[0].toLowerCase() === key) + 1;
    pendingLetter = key;
  } else if (key === 'b') {
    // Be or Bk: the next letter tells.
    pendingLetter = 'b';
    e.preventDefault();
    return;
  }
  if (code === 0) return;
  e.preventDefault();
  paint(s, code);
  if (s + 1 < kStickers) select(s + 1);
}

function undo() {
  if (state.undo.length === 0) return;
  state.redo.push(state.stickers.slice());
  state.stickers = state.undo.pop();
  changed();
}

function redo() {
  if (state.redo.length === 0) return;
  state.undo.push(state.stickers.slice());
  state.stickers = state.redo.pop();
  changed();
}

// ---- Check -------------------------------------------------------------

// What vestrel-check says after its drawing of the net: the findings and
// the verdict, the same text.
function findingsOf(text) {
  const at = text.indexOf('\nFindings');
  return at >= 0 ? text.slice(at + 1) : text;
}

let lastCheck = null;

function check() {
  const out = $('check');
  let answer = state.fileCheck;
  const unpainted = state.stickers.filter((c) => c === 0).length;
  if (!answer && unpainted > 0) {
    lastCheck = null;
    out.textContent = `${unpainted} of 54 stickers still to paint.`;
    out.dataset.status = 'unpainted';
    $('solve').disabled = true;
    markFinding();
    return;
  }
  if (!answer) {
    const begun = performance.now();
    answer = core.read(encoder.encode(toCubeFile(state.stickers)));
    out.dataset.ms = String(performance.now() - begun);
  }
  lastCheck = answer;
  out.textContent = findingsOf(answer.text);
  out.dataset.status = String(answer.status);
  $('solve').disabled = answer.status !== 0 || unpainted > 0;
  markFinding();
}

// Marks on the net the sticker, row or face that the first finding names.
function markFinding() {
  for (const cell of document.querySelectorAll('.sticker.marked')) cell.classList.remove('marked');
  const mark = $('mark');
  mark.textContent = '';
  if (!lastCheck || state.solution) return;
  const text = findingsOf(lastCheck.text);
  const first = text.split('\n').find((line) => line.startsWith('- '));
  if (!first) return;
  const faces = '(Front|Back|Top|Bottom|Left|Right)';
  const sticker = first.match(new RegExp(`${faces} row (\\d) column (\\d)`));
  const row = first.match(new RegExp(`${faces} row (\\d)`));
  const face = first.match(new RegExp(`\\b${faces}\\b`));
  const faceIndex = (name) => ['Front', 'Back', 'Top', 'Bottom', 'Left', 'Right'].indexOf(name);
  let marked = [];
  if (sticker) {
    marked = [faceIndex(sticker[1]) * 9 + (sticker[2] - 1) * 3 + (sticker[3] - 1)];
    mark.textContent = `Marked: ${sticker[0]}`;
  } else if (row) {
    const at = faceIndex(row[1]) * 9 + (row[2] - 1) * 3;
    marked = [at, at + 1, at + 2];
    mark.textContent = `Marked: ${row[0]}`;
  } else if (face) {
    const at = faceIndex(face[1]) * 9;
    marked = [...Array(9).keys()].map((i) => at + i);
    mark.textContent = `Marked: ${face[1]}`;
  }
  for (const s of marked) $(`sticker-${s}`).classList.add('marked');
}

// ---- Files -------------------------------------------------------------

function showReadMessage(text) {
  $('file-message').textContent = text;
}

// Reads a file in pieces through vestrel's reader, letting the page draw
// between pieces.
async function openFile(file) {
  if (file.size > kLargestFile) {
    showReadMessage(`${file.name}: ${file.size} bytes, more than the ${kLargestFile} bytes the page opens; a cube file needs a few hundred.`);
    return;
  }
  showReadMessage(`Reading ${file.name}…`);
  core.begin();
  for (let at = 0; at < file.size; at += kPieceBytes) {
    const piece = new Uint8Array(await file.slice(at, at + kPieceBytes).arrayBuffer());
    if (core.feed(piece)) break;
  }
  loaded(core.finish(), file.name);
}

function loaded(answer, name) {
  const stickers = fromAddress(answer.stickers);
  state.undo.push(state.stickers.slice());
  state.redo = [];
  state.stickers = stickers;
  dropSolution();
  state.fileCheck = answer;
  showReadMessage(`${name}: ${answer.colourWords} of 54 colour words read.`);
  afterChange();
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
}

function requestSolve() {
  if (!lastCheck || lastCheck.status !== 0) return;
  const id = ++state.solveId;
  const stickers = state.stickers.slice();
  $('solve-text').textContent = 'Solving…';
  pendingSolves.set(id, stickers);
  worker.postMessage({ id, text: toCubeFile(stickers) });
}

function solved(id, answer, ms) {
  const stickers = pendingSolves.get(id);
  pendingSolves.delete(id);
  if (id !== state.solveId) return;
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
  // from its face); a prime turn is three of the quarters, a 2 two.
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
  const range = $('step');
  range.max = String(steps.length);
  $('stepper').hidden = false;
  showStep();
}

function showStep() {
  const sol = state.solution;
  if (!sol) return;
  $('step').value = String(state.step);
  const done = state.step === sol.steps.length;
  $('step-text').textContent = done
    ? `Step ${state.step} of ${sol.steps.length}: every face one colour.`
    : `Step ${state.step} of ${sol.steps.length}; next: ${sol.faceTurns[state.step] ?? ''} (${sol.steps[state.step].map((c) => kMoveNames[c]).join(' ')})`;
  $('step-text').dataset.solved = String(everyFaceOneColour(sol.positions[state.step]));
  drawNet();
}

function goTo(step, animate) {
  const sol = state.solution;
  if (!sol) return;
  const target = Math.max(0, Math.min(sol.steps.length, step));
  if (animate && view && target === state.step + 1) view.turn(sol.steps[state.step]);
  state.step = target;
  showStep();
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
    } else if (data.kind === 'answer') {
      solved(data.id, data.answer, data.ms);
    }
  };
  worker.onerror = (e) => {
    $('solver-state').textContent = `The solver failed to start: ${e.message}`;
  };
}

function wireControls() {
  $('undo').addEventListener('click', undo);
  $('redo').addEventListener('click', redo);
  $('clear').addEventListener('click', () => setAll(new Array(kStickers).fill(0)));
  $('start-solved').addEventListener('click', () => setAll(solvedStickers()));
  $('save').addEventListener('click', saveFile);
  $('words').addEventListener('change', (e) => document.body.classList.toggle('show-words', e.target.checked));
  $('contrast').addEventListener('change', (e) => document.body.classList.toggle('high-contrast', e.target.checked));
  $('file').addEventListener('change', (e) => {
    if (e.target.files.length > 0) openFile(e.target.files[0]);
    e.target.value = '';
  });
  $('read-text').addEventListener('click', () => {
    const answer = core.read(encoder.encode($('paste').value));
    loaded(answer, 'The pasted text');
  });
  const drop = document.body;
  drop.addEventListener('dragover', (e) => e.preventDefault());
  drop.addEventListener('drop', (e) => {
    e.preventDefault();
    if (e.dataTransfer.files.length > 0) openFile(e.dataTransfer.files[0]);
  });
  $('solve').addEventListener('click', requestSolve);
  $('next').addEventListener('click', () => { stop(); goTo(state.step + 1, true); });
  $('back').addEventListener('click', () => { stop(); goTo(state.step - 1, false); });
  $('play').addEventListener('click', play);
  $('step').addEventListener('input', (e) => { stop(); goTo(Number(e.target.value), false); });
  document.addEventListener('keydown', (e) => {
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
  core = await Core.create(window.createVestrelCore);
  for (let code = 0; code < 9; ++code) moveSources.push(core.moveSources(code));
  const fromHash = fromAddress(decodeURIComponent(location.hash.slice(1)));
  if (fromHash) state.stickers = fromHash;
  afterChange();
  // A cube in the address is answered at once, solution included.
  if (fromHash && lastCheck && lastCheck.status === 0) requestSolve();
  window.addEventListener('hashchange', () => {
    const stickers = fromAddress(decodeURIComponent(location.hash.slice(1)));
    if (!stickers || toAddress(stickers) === toAddress(state.stickers)) return;
    setAll(stickers);
    if (lastCheck && lastCheck.status === 0) requestSolve();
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
