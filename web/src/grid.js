// The grid placed by hand on a photo whose face vestrel could not find:
// the photo with a 3x3 grid over it whose four corners the user drags onto
// the face's corners (mouse, touch or pen), or moves by keys (each corner
// is a button: the arrow keys move it, Shift ten times as far), then "Use
// this grid" reads the nine stickers inside it. Corners are in the photo's
// pixels (as the reader read it, scaled), top left, top right, bottom
// right and bottom left of the face as vestrel reads it.
const $ = (id) => document.getElementById(id);
const kCornerNames = ['Top left', 'Top right', 'Bottom right', 'Bottom left'];
const kNs = 'http://www.w3.org/2000/svg';

export class GridEditor {
  constructor(onUse, onDrop) {
    this.corners = [];
    this.width = 1;
    this.height = 1;
    this.step = 1;
    $('grid-use').addEventListener('click', () => onUse(this.corners.map((p) => [...p])));
    $('grid-drop').addEventListener('click', onDrop);
    for (let i = 0; i < 4; ++i) this.wireCorner(i);
  }

  show(canvas, corners, label) {
    const shown = $('grid-photo');
    shown.width = canvas.width;
    shown.height = canvas.height;
    shown.getContext('2d').drawImage(canvas, 0, 0);
    shown.setAttribute('aria-label', `The photo ${label}`);
    this.width = canvas.width;
    this.height = canvas.height;
    // A key moves a corner about a 200th of the photo's shorter side.
    this.step = Math.max(1, Math.round(Math.min(this.width, this.height) / 200));
    this.corners = corners.map(([x, y]) => [x, y]);
    $('grid-lines').setAttribute('viewBox', `0 0 ${this.width} ${this.height}`);
    $('grid-editor').hidden = false;
    $('grid-title').textContent = `Place the grid on the face: ${label}`;
    this.draw();
  }

  hide() {
    $('grid-editor').hidden = true;
  }

  // Moves corner i to (x, y), kept within the photo.
  place(i, x, y) {
    this.corners[i] = [Math.min(this.width, Math.max(0, x)), Math.min(this.height, Math.max(0, y))];
    this.draw();
  }

  wireCorner(i) {
    const handle = $(`grid-corner-${i}`);
    handle.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      handle.setPointerCapture(e.pointerId);
      handle.focus();
    });
    handle.addEventListener('pointermove', (e) => {
      if (!handle.hasPointerCapture(e.pointerId)) return;
      const box = $('grid-photo').getBoundingClientRect();
      this.place(i, ((e.clientX - box.left) / box.width) * this.width,
        ((e.clientY - box.top) / box.height) * this.height);
    });
    handle.addEventListener('keydown', (e) => {
      const moves = { ArrowLeft: [-1, 0], ArrowRight: [1, 0], ArrowUp: [0, -1], ArrowDown: [0, 1] };
      const move = moves[e.key];
      if (!move) return;
      e.preventDefault();
      const by = this.step * (e.shiftKey ? 10 : 1);
      this.place(i, this.corners[i][0] + move[0] * by, this.corners[i][1] + move[1] * by);
    });
  }

  draw() {
    const [a, b, c, d] = this.corners;
    const mix = (p, q, t) => [p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t];
    const lines = [];
    for (let k = 0; k <= 3; ++k) {
      lines.push([mix(a, b, k / 3), mix(d, c, k / 3)]);
      lines.push([mix(a, d, k / 3), mix(b, c, k / 3)]);
    }
    const svg = $('grid-lines');
    svg.replaceChildren(...lines.flatMap(([p, q]) => ['grid-line-under', 'grid-line'].map((kind) => {
      const line = document.createElementNS(kNs, 'line');
      line.setAttribute('x1', p[0]);
      line.setAttribute('y1', p[1]);
      line.setAttribute('x2', q[0]);
      line.setAttribute('y2', q[1]);
      line.setAttribute('class', kind);
      return line;
    })));
    this.corners.forEach(([x, y], i) => {
      const handle = $(`grid-corner-${i}`);
      handle.style.left = `${(x / this.width) * 100}%`;
      handle.style.top = `${(y / this.height) * 100}%`;
      handle.dataset.x = String(Math.round(x));
      handle.dataset.y = String(Math.round(y));
      handle.dataset.step = String(this.step);
      handle.setAttribute('aria-label', `${kCornerNames[i]} corner of the grid, at ${Math.round(x)}, ${Math.round(y)}; `
        + 'the arrow keys move it, with Shift ten times as far');
    });
  }
}
