// The live camera: the picture with a 3x3 guide over it, a drawing of the
// cube that shows which face to hold to the camera and which face up, the
// nine colours it reads as they come, and the face taken when they hold
// still for half a second, or on Space, Enter or "Take this face". Each
// frame is read by vestrel's photo reader in the photo worker
// (web/page_photos.cpp's guide reading: the guide's square, or the face
// found about there); one frame at a time, at most 640 pixels wide.
import { kFaces } from './cube.js';
import { drawCube, showSentence } from './drawing.js';

const $ = (id) => document.getElementById(id);

// The guide: a centred square of this share of the picture's shorter side
// (scan/face_finder.h's Guide).
const kGuideSide = 0.6;
const kReadWidth = 640;
// Steady: the nine readings of the last half second all within this of the
// newest in every channel, each reading a face found in the guide.
const kSteadyMs = 500;
const kSteadyUnits = 16;
// After a face is taken, the next is taken only once the picture has
// changed: a sticker's colour by more than this in some channel.
const kChangedUnits = 40;

export class Camera {
  // flow: the photo flow (next, cameraFace, allRead, onNext); ask: the
  // photo worker; say: a line for the photo flow's messages.
  constructor(flow, ask, say) {
    this.flow = flow;
    this.ask = ask;
    this.say = say;
    this.stream = null;
    this.busy = false;
    this.readings = []; // {at, colours, snapped}
    this.lastReading = null;
    this.taken = null; // the colours of the face taken last
    this.times = []; // when each reading came, for the rate
    this.costs = []; // the worker's time of the last readings, ms
    this.canvas = document.createElement('canvas');
    this.buildColours();
    flow.onNext = (face) => this.ask_(face);
    $('camera-start').addEventListener('click', () => this.start());
    $('camera-stop').addEventListener('click', () => this.stop('The camera is stopped.'));
    $('camera-take').addEventListener('click', () => this.take());
    $('camera-frame').addEventListener('keydown', (e) => {
      if (e.key === ' ' || e.key === 'Enter') {
        e.preventDefault();
        this.take();
      }
    });
    document.addEventListener('visibilitychange', () => {
      if (document.hidden && this.stream) this.stop('The camera stopped while the page was hidden.');
    });
  }

  buildColours() {
    const box = $('camera-colours');
    for (let k = 0; k < 9; ++k) {
      const cell = document.createElement('span');
      cell.className = 'live';
      cell.id = `camera-colour-${k}`;
      cell.textContent = '--';
      box.appendChild(cell);
    }
  }

  // Asks for the face: the drawing and the sentence.
  ask_(face) {
    drawCube($('camera-face'), face);
    $('camera-ask').textContent = showSentence(face);
  }

  async start() {
    if (this.stream) return;
    if (!navigator.mediaDevices || !navigator.mediaDevices.getUserMedia) {
      this.refused('the browser offers a camera only to a page served over https or from localhost');
      return;
    }
    let stream;
    try {
      stream = await navigator.mediaDevices.getUserMedia({
        video: { facingMode: 'environment', width: { ideal: 640 }, height: { ideal: 480 } },
        audio: false,
      });
    } catch (e) {
      const why = {
        NotAllowedError: 'the browser did not allow one on this page',
        SecurityError: 'the browser did not allow one on this page',
        NotFoundError: 'none was found',
        OverconstrainedError: 'none was found',
        NotReadableError: 'it is in use by another program',
      }[e.name] ?? `it did not start (${e.name})`;
      this.refused(why);
      return;
    }
    this.stream = stream;
    const video = $('camera-video');
    video.srcObject = stream;
    $('camera').hidden = false;
    $('camera-start').disabled = true;
    this.readings = [];
    this.taken = null;
    this.ask_(this.flow.next);
    $('camera-state').textContent = 'Hold the face in the square; it is taken when its colours hold still.';
    try {
      await video.play();
    } catch {
      // Playing starts once the stream has a frame; the loop waits for it.
    }
    $('camera').scrollIntoView({ block: 'nearest' });
    $('camera-frame').focus({ preventScroll: true });
    this.loop();
  }

  refused(why) {
    this.say([`No camera: ${why}. Read photos of the faces instead (Read photos).`]);
    $('photos').focus();
  }

  stop(message) {
    if (this.stream) for (const track of this.stream.getTracks()) track.stop();
    this.stream = null;
    $('camera-video').srcObject = null;
    $('camera').hidden = true;
    $('camera-start').disabled = false;
    if (message) $('camera-state').textContent = message;
  }

  // One frame at a time: the next is read once the worker answered.
  loop() {
    if (!this.stream) return;
    requestAnimationFrame(() => this.loop());
    const video = $('camera-video');
    if (this.busy || video.readyState < 2 || video.videoWidth === 0) return;
    const scale = Math.min(1, kReadWidth / video.videoWidth);
    const width = Math.round(video.videoWidth * scale);
    const height = Math.round(video.videoHeight * scale);
    this.canvas.width = width;
    this.canvas.height = height;
    const context = this.canvas.getContext('2d', { willReadFrequently: true });
    context.drawImage(video, 0, 0, width, height);
    const pixels = context.getImageData(0, 0, width, height).data.buffer;
    this.busy = true;
    this.ask('guide', { pixels, width, height, side: kGuideSide }, [pixels]).then((reading) => {
      this.busy = false;
      this.costs = [...this.costs.slice(-29), reading.ms];
      if (this.stream && reading.colours && reading.colours.length === 9) this.read(reading, width, height);
    });
  }

  read(reading, width, height) {
    const now = performance.now();
    this.times.push(now);
    while (this.times.length > 0 && now - this.times[0] > 1000) this.times.shift();
    $('camera').dataset.readingsPerSecond = String(this.times.length);
    $('camera').dataset.readingMs = [...this.costs].sort((a, b) => a - b)[this.costs.length >> 1].toFixed(1);
    reading.words.forEach((word, k) => {
      const cell = $(`camera-colour-${k}`);
      cell.textContent = word;
      const [r, g, b] = reading.colours[k];
      cell.style.backgroundColor = `rgb(${Math.round(r)}, ${Math.round(g)}, ${Math.round(b)})`;
      cell.style.color = textOn([r, g, b]);
    });
    $('camera-colours').setAttribute('aria-label', `Read now: ${reading.words.join(' ')}`);
    this.lastReading = reading;
    this.drawGuide(reading, width, height);
    this.readings.push({ at: now, colours: reading.colours, snapped: reading.snapped });
    while (this.readings.length > 0 && now - this.readings[0].at > kSteadyMs + 300) this.readings.shift();
    if (this.taken && farthest(reading.colours, this.taken) > kChangedUnits) this.taken = null;
    if (!this.taken && this.steady(now)) this.take(reading);
  }

  // Every reading of the last half second a found face, all within
  // kSteadyUnits of the newest.
  steady(now) {
    const recent = this.readings.filter((r) => now - r.at <= kSteadyMs);
    const newest = this.readings[this.readings.length - 1];
    if (recent.length < 3 || now - recent[0].at < kSteadyMs * 0.8) return false;
    return recent.every((r) => r.snapped && farthest(r.colours, newest.colours) <= kSteadyUnits);
  }

  // Takes the newest reading as the face asked for.
  take(reading) {
    const newest = reading ?? this.lastReading;
    if (!newest) return;
    this.taken = newest.colours;
    const face = this.flow.cameraFace({ colours: newest.colours, words: newest.words });
    this.readings = [];
    if (this.flow.allRead()) {
      this.stop(`All six faces are in; the last was ${kFaces[face]}.`);
    } else {
      $('camera-state').textContent = `${kFaces[face]} taken. Turn the cube: ${showSentence(this.flow.next)}`;
    }
  }

  // The guide's square, and the grid read when a face was found there.
  drawGuide(reading, width, height) {
    const overlay = $('camera-overlay');
    overlay.width = width;
    overlay.height = height;
    const g = overlay.getContext('2d');
    g.clearRect(0, 0, width, height);
    const side = kGuideSide * Math.min(width, height);
    const square = [[(width - side) / 2, (height - side) / 2], [(width + side) / 2, (height - side) / 2],
      [(width + side) / 2, (height + side) / 2], [(width - side) / 2, (height + side) / 2]];
    drawGrid(g, square, 'rgba(255, 255, 255, 0.9)', Math.max(2, width / 320));
    if (reading.snapped) drawGrid(g, reading.corners, '#1e9e3a', Math.max(3, width / 200));
  }
}

// Black or white, whichever stands out more on the colour (WCAG's
// contrast of relative luminances).
function textOn(rgb) {
  const [r, g, b] = rgb.map((v) => {
    const c = Math.min(255, Math.max(0, v)) / 255;
    return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  });
  const l = 0.2126 * r + 0.7152 * g + 0.0722 * b;
  return (l + 0.05) / 0.05 >= 1.05 / (l + 0.05) ? '#000' : '#fff';
}

// The largest difference of any channel of any sticker.
function farthest(a, b) {
  let most = 0;
  a.forEach((c, k) => c.forEach((v, i) => { most = Math.max(most, Math.abs(v - b[k][i])); }));
  return most;
}

function drawGrid(g, [a, b, c, d], colour, width) {
  const mix = (p, q, t) => [p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t];
  g.lineWidth = width + 2;
  for (const stroke of ['rgba(0, 0, 0, 0.6)', colour]) {
    g.strokeStyle = stroke;
    g.beginPath();
    for (let k = 0; k <= 3; ++k) {
      for (const [p, q] of [[mix(a, b, k / 3), mix(d, c, k / 3)], [mix(a, d, k / 3), mix(b, c, k / 3)]]) {
        g.moveTo(...p);
        g.lineTo(...q);
      }
    }
    g.stroke();
    g.lineWidth = width;
  }
}
