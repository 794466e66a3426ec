// The cube in 3-D, in the user's own colours, drawn with three.js. Each
// sticker is a square on its cubie; a face turn of the solution swings its
// layer round as a person turns it (a quarter turn in its own direction or a
// half turn) before the colours of the next position are shown. The user
// turns the view with three.js's own orbit controls (drag, touch) or, when
// the view has the focus, the arrow keys.
import * as THREE from 'three';
import { OrbitControls } from 'three/examples/jsm/controls/OrbitControls.js';

// Unpainted, then the six colours; the cubies' body is a mid grey that no
// sticker has, so that Black stickers stand out from it.
export const kColourHex = [0xd8d8d8, 0x1f5fd1, 0x111111, 0x1e9e3a, 0xf5d000, 0xff7ab8, 0xd2222d];
export const kBodyHex = 0x7a7a7a;
const kBackgroundHex = 0xfafafa;
const kTurnMs = 300;
// How far one arrow key turns the view.
const kKeyTurn = Math.PI / 12;

// Where sticker s of vestrel's file order sits: its cubie's position
// (x right, y up, z towards the viewer, each -1..1) and its face's outward
// normal, each face read as the file reads it.
export function stickerPlace(s) {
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

// The nine moves: axis, layer coordinate and angle of one quarter turn
// (X: Front to Bottom; Y: Front to Left; Z: Left to Top).
function moveTurn(code) {
  const axis = ['x', 'y', 'z'][Math.floor(code / 3)];
  const layer = code % 3;
  const coordinate = axis === 'y' ? 1 - layer : layer - 1;
  const angle = axis === 'x' ? Math.PI / 2 : -Math.PI / 2;
  return { axis, coordinate, angle };
}

// The turn a person makes for a face turn written as quarter turns of one
// layer: three quarters one way are one quarter the other way, two a half.
export function faceTurn(codes) {
  const { axis, coordinate, angle } = moveTurn(codes[0]);
  const quarters = codes.length % 4;
  return { axis, coordinate, angle: angle * (quarters === 3 ? -1 : quarters) };
}

export class CubeView {
  constructor(container) {
    this.container = container;
    this.renderer = new THREE.WebGLRenderer({ antialias: true, preserveDrawingBuffer: true });
    this.renderer.setPixelRatio(Math.min(window.devicePixelRatio || 1, 2));
    container.appendChild(this.renderer.domElement);
    this.scene = new THREE.Scene();
    this.scene.background = new THREE.Color(kBackgroundHex);
    this.camera = new THREE.PerspectiveCamera(35, 1, 0.1, 100);
    this.camera.position.set(5.2, 4.6, 7.2);
    this.camera.lookAt(0, 0, 0);
    this.cube = new THREE.Group();
    this.scene.add(this.cube);
    const body = new THREE.MeshBasicMaterial({ color: kBodyHex });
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
    this.controls = new OrbitControls(this.camera, this.renderer.domElement);
    // Turning only: the page scrolls under the wheel, and the cube stays
    // in the middle.
    this.controls.enableZoom = false;
    this.controls.enablePan = false;
    this.controls.addEventListener('change', () => this.render());
    container.addEventListener('keydown', (e) => this.key(e));
    this.resize();
    new ResizeObserver(() => this.resize()).observe(container);
    this.render();
  }

  // The arrow keys turn the view about the cube, as a drag does.
  key(e) {
    const turns = {
      ArrowLeft: [kKeyTurn, 0], ArrowRight: [-kKeyTurn, 0], ArrowUp: [0, kKeyTurn], ArrowDown: [0, -kKeyTurn],
    };
    const turn = turns[e.key];
    if (!turn || e.ctrlKey || e.metaKey || e.altKey) return;
    e.preventDefault();
    if (turn[0]) this.controls.rotateLeft(turn[0]);
    if (turn[1]) this.controls.rotateUp(turn[1]);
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

  // Swings the layer of a face turn's moves round as a person turns it,
  // then shows what show() was given last. The turn is written on the
  // view's element (data-turn-axis, -layer, -degrees) for tests and
  // scripts to read.
  turn(codes) {
    if (this.turning) return;
    const { axis, coordinate, angle } = faceTurn(codes);
    Object.assign(this.container.dataset, {
      turnAxis: axis, turnLayer: String(coordinate), turnDegrees: String(Math.round((angle * 180) / Math.PI)),
    });
    const pivot = new THREE.Group();
    this.cube.add(pivot);
    const inLayer = (object) => Math.abs(object.position[axis] - coordinate) < 0.6;
    const moving = [...this.cubies, ...this.stickers].filter(inLayer);
    for (const object of moving) pivot.attach(object);
    const begun = performance.now();
    this.turning = pivot;
    const frame = () => {
      const t = Math.min(1, (performance.now() - begun) / kTurnMs);
      pivot.rotation[axis] = angle * t;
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
