// The cube in 3-D, in the user's own colours, drawn with three.js. Each
// sticker is a square on its cubie; a turn of the solution swings its layer
// round before the colours of the next position are shown.
import * as THREE from 'three';

const kColourHex = [0xb8b8b8, 0x1f5fd1, 0x111111, 0x1e9e3a, 0xf5d000, 0xff7ab8, 0xd2222d];
const kTurnMs = 300;

// Where sticker s of vestrel's file order sits: its cubie's position
// (x right, y up, z towards the viewer, each -1..1) and its face's outward
// normal, each face read as the file reads it.
function stickerPlace(s) {
  const face = Math.floor(s / 9);
  const r = Math.floor((s % 9) / 3);
  const c = s % 3;
  switch (face) {
    case 0: return { p: [c - 1, 1 - r, 1], n: [0, 0, 1] }; // Front
    case 1: return { p: [1 - c, 1 - r, -1], n: [0, 0, -1] }; // Back
    case 2: return { p: [c - 1, 1, r - 1], n: [0, 1, 0] }; // Top
    case 3: return { p: [c - 1, -1, 1 - r], n: [0, -1, 0] }; // Bottom
    case 4: return { p: [-1, 1 - r, c - 1], n: [-1, 0, 0] }; // Left
    default: return { p: [1, 1 - r, 1 - c], n: [1, 0, 0] }; // Right
  }
}

// The nine moves: axis, layer coordinate and angle of a quarter turn
// (X: Front to Bottom; Y: Front to Left; Z: Left to Top).
function moveTurn(code) {
  const axis = ['x', 'y', 'z'][Math.floor(code / 3)];
  const layer = code % 3;
  const coordinate = axis === 'y' ? 1 - layer : layer - 1;
  const angle = axis === 'x' ? Math.PI / 2 : -Math.PI / 2;
  return { axis, coordinate, angle };
}

export class CubeView {
  constructor(container) {
    this.container = container;
    this.renderer = new THREE.WebGLRenderer({ antialias: true, preserveDrawingBuffer: true });
    this.renderer.setPixelRatio(Math.min(window.devicePixelRatio || 1, 2));
    container.appendChild(this.renderer.domElement);
    this.scene = new THREE.Scene();
    this.camera = new THREE.PerspectiveCamera(35, 1, 0.1, 100);
    this.camera.position.set(5.2, 4.6, 7.2);
    this.camera.lookAt(0, 0, 0);
    this.cube = new THREE.Group();
    this.scene.add(this.cube);
    const body = new THREE.MeshBasicMaterial({ color: 0x202020 });
    const box = new THREE.BoxGeometry(0.96, 0.96, 0.96);
    const square = new THREE.PlaneGeometry(0.84, 0.84);
    this.cubies = [];
    for (let x = -1; x <= 1; ++x) {
      for (let y = -1; y <= 1; ++y) {
        for (let z = -1; z <= 1; ++z) {
          const cubie = new THREE.Mesh(box, body);
          cubie.position.set(x, y, z);
          this.cube.add(cubie);
          this.cubies.push(cubie);
        }
      }
    }
    this.stickers = [];
    for (let s = 0; s < 54; ++s) {
      const { p, n } = stickerPlace(s);
      const mesh = new THREE.Mesh(square, new THREE.MeshBasicMaterial({ color: kColourHex[0], side: THREE.DoubleSide }));
      mesh.position.set(p[0] + n[0] * 0.49, p[1] + n[1] * 0.49, p[2] + n[2] * 0.49);
      mesh.lookAt(mesh.position.x + n[0], mesh.position.y + n[1], mesh.position.z + n[2]);
      mesh.userData.home = mesh.position.clone();
      mesh.userData.rotation = mesh.quaternion.clone();
      this.cube.add(mesh);
      this.stickers.push(mesh);
    }
    this.cube.rotation.y = -0.35;
    this.turning = null;
    this.resize();
    new ResizeObserver(() => this.resize()).observe(container);
    this.render();
  }

  resize() {
    const width = this.container.clientWidth || 300;
    const height = this.container.clientHeight || width;
    this.renderer.setSize(width, height, false);
    this.camera.aspect = width / height;
    this.camera.updateProjectionMatrix();
    this.render();
  }

  render() {
    this.renderer.render(this.scene, this.camera);
  }

  // Shows the stickers at the next frame, so that a click never waits for
  // the drawing.
  show(stickers) {
    this.pending = stickers;
    if (this.turning || this.frame) return;
    this.frame = requestAnimationFrame(() => {
      this.frame = 0;
      if (this.turning) return;
      this.pending.forEach((code, s) => this.stickers[s].material.color.setHex(kColourHex[code]));
      this.render();
    });
  }

  // Swings the layers of a face turn's moves round, then shows what
  // show() was given last.
  turn(codes) {
    if (this.turning) return;
    const { axis, coordinate, angle } = moveTurn(codes[0]);
    const pivot = new THREE.Group();
    this.cube.add(pivot);
    const inLayer = (object) => Math.abs(object.position[axis] - coordinate) < 0.6;
    const moving = [...this.cubies, ...this.stickers].filter(inLayer);
    for (const object of moving) pivot.attach(object);
    const total = angle * codes.length;
    const begun = performance.now();
    this.turning = pivot;
    const frame = () => {
      const t = Math.min(1, (performance.now() - begun) / kTurnMs);
      pivot.rotation[axis] = total * t;
      this.render();
      if (t < 1) {
        requestAnimationFrame(frame);
        return;
      }
      for (const object of moving) this.cube.attach(object);
      this.cube.remove(pivot);
      for (const mesh of this.stickers) {
        mesh.position.copy(mesh.userData.home);
        mesh.quaternion.copy(mesh.userData.rotation);
      }
      for (const cubie of this.cubies) {
        cubie.position.set(Math.round(cubie.position.x), Math.round(cubie.position.y), Math.round(cubie.position.z));
        cubie.rotation.set(0, 0, 0);
      }
      this.turning = null;
      if (this.pending) this.show(this.pending);
    };
    requestAnimationFrame(frame);
  }
}
