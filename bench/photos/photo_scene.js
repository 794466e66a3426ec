// Renders one photo of a set (conditions.js) with the page's own three.js
// and the page's geometry (web/src/view3d.js: every sticker's place and
// normal, the cubies' and stickers' sizes): a cube of rounded cubies with
// rounded glossy stickers (MeshStandardMaterial), photographed face by face
// as vestrel reads each face, before a background with clutter, under a key
// light, light from all round and perhaps a lamp whose mirror image on the
// face is a highlight; then sensor noise and JPEG. Runs in the browser
// (bundled by render-sets.mjs): window.photoSets.makeSet and
// window.photoSets.renderPhoto.
import * as THREE from 'three';
import { RoundedBoxGeometry } from 'three/examples/jsm/geometries/RoundedBoxGeometry.js';
import { stickerPlace } from '../../web/src/view3d.js';
import { generator, kFaces, makeSet } from './conditions.js';

// The page's sizes: cubies 1 apart, stickers 0.49 out from a cubie's
// middle; the cubies a little larger than the page draws them, 0.975, for
// the narrow seams of a real cube.
const kCubie = 0.975;
const kStickerOut = 0.49;
// The cubies' rounded edges, and how much of the light reaches the core
// seen through the seams between cubies.
const kRounding = 0.025;
const kSeamLight = 0.4;
// The face's grid: three cells of 1 each way about the face's middle.
const kGridHalf = 1.5;
// The face must lie this share of the shorter side inside the picture.
const kMargin = 0.02;
// The key light lies at least this far (degrees) from where the face's
// middle would mirror it to the camera, so that it adds no glare.
const kNoGlare = 40;

const v3 = (a) => new THREE.Vector3(a[0], a[1], a[2]);
const linear = (rgb) => new THREE.Color().setRGB(rgb[0] / 255, rgb[1] / 255, rgb[2] / 255, THREE.SRGBColorSpace);

// The face's frame as vestrel reads it: its outward normal, the way up the
// photo (from row 3 to row 1) and right (column 1 to column 3).
function faceFrame(face) {
  const at = (k) => v3(stickerPlace(face * 9 + k).p);
  const n = v3(stickerPlace(face * 9 + 4).n);
  const up = at(1).sub(at(7)).normalize();
  const right = at(5).sub(at(3)).normalize();
  if (new THREE.Vector3().crossVectors(right, up).dot(n) < 0.99) throw new Error('face frame is mirrored');
  return { n, up, right, centre: n.clone().multiplyScalar(1 + kStickerOut) };
}

function roundedSquare(side, radius) {
  const h = side / 2;
  const r = Math.min(radius, h);
  const s = new THREE.Shape();
  s.moveTo(-h + r, -h);
  s.lineTo(h - r, -h);
  s.quadraticCurveTo(h, -h, h, -h + r);
  s.lineTo(h, h - r);
  s.quadraticCurveTo(h, h, h - r, h);
  s.lineTo(-h + r, h);
  s.quadraticCurveTo(-h, h, -h, h - r);
  s.lineTo(-h, -h + r);
  s.quadraticCurveTo(-h, -h, -h + r, -h);
  return new THREE.ShapeGeometry(s, 6);
}

function buildCube(set) {
  const group = new THREE.Group();
  const body = new THREE.MeshStandardMaterial({
    color: linear(set.bodyColour), roughness: set.bodyRoughness, metalness: 0,
  });
  const box = new RoundedBoxGeometry(kCubie, kCubie, kCubie, 3, kRounding);
  for (let x = -1; x <= 1; ++x) {
    for (let y = -1; y <= 1; ++y) {
      for (let z = -1; z <= 1; ++z) {
        const cubie = new THREE.Mesh(box, body);
        cubie.position.set(x, y, z);
        group.add(cubie);
      }
    }
  }
  // The core that fills the gaps between cubies, as a real cube's does,
  // darker: little light reaches into a seam.
  const core = new THREE.MeshStandardMaterial({
    color: linear(set.bodyColour.map((v) => v * kSeamLight)), roughness: 1, metalness: 0,
  });
  group.add(new THREE.Mesh(new THREE.BoxGeometry(2.9, 2.9, 2.9), core));
  const square = roundedSquare(set.stickerSize, set.stickerRounding);
  for (let s = 0; s < 54; ++s) {
    const { p, n } = stickerPlace(s);
    const paint = set.paints[set.words[s]].map((v, i) => Math.max(0, Math.min(255, v + set.stickerJitter[s][i])));
    const mesh = new THREE.Mesh(square, new THREE.MeshStandardMaterial({
      color: linear(paint), roughness: set.stickerRoughness, metalness: 0,
    }));
    mesh.position.set(p[0] + n[0] * kStickerOut, p[1] + n[1] * kStickerOut, p[2] + n[2] * kStickerOut);
    mesh.lookAt(mesh.position.x + n[0], mesh.position.y + n[1], mesh.position.z + n[2]);
    group.add(mesh);
  }
  return group;
}

// The colours a background draws from: neutrals, wood, and now and then a
// colour like a sticker's.
const kNeutrals = ['#d9d4c7', '#8c8577', '#4a4640', '#b9a58a', '#e8e6e1', '#6b7078', '#2f2b28', '#a08260', '#c7ccd1'];
const kBright = ['#c8283a', '#f07a1a', '#f2d21b', '#2a9d47', '#2457b5', '#f4f4f0', '#ee84b6', '#7a3fa0', '#15a3a8'];

// A background picture: a surface (plain, wood, tiles or cloth), then the
// clutter: rectangles, discs, lines, scribbles, and squares of a sticker's
// size, some in sticker colours.
function backgroundTexture(bg, stickerPixels) {
  const rng = generator(bg.seed);
  const size = 1024;
  const canvas = document.createElement('canvas');
  canvas.width = size;
  canvas.height = size;
  const g = canvas.getContext('2d');
  g.fillStyle = kNeutrals[bg.base];
  g.fillRect(0, 0, size, size);
  const surface = bg.surface;
  if (surface === 'wood') {
    for (let i = 0; i < 220; ++i) {
      g.strokeStyle = `rgba(${rng.integer(40, 120)},${rng.integer(25, 70)},${rng.integer(10, 40)},${rng.uniform(0.05, 0.25)})`;
      g.lineWidth = rng.uniform(1, 6);
      const y = rng.uniform(0, size);
      g.beginPath();
      g.moveTo(0, y);
      g.bezierCurveTo(size / 3, y + rng.uniform(-20, 20), (2 * size) / 3, y + rng.uniform(-20, 20), size, y + rng.uniform(-10, 10));
      g.stroke();
    }
  } else if (surface === 'tiles') {
    const step = Math.max(8, bg.tile * stickerPixels);
    g.strokeStyle = rng.pick(kNeutrals);
    g.lineWidth = rng.uniform(2, 8);
    for (let x = 0; x < size; x += step) {
      g.beginPath(); g.moveTo(x, 0); g.lineTo(x, size); g.stroke();
      g.beginPath(); g.moveTo(0, x); g.lineTo(size, x); g.stroke();
    }
  } else if (surface === 'cloth') {
    const image = g.getImageData(0, 0, size, size);
    for (let i = 0; i < image.data.length; i += 4) {
      const d = (rng.next() - 0.5) * 40;
      for (let c = 0; c < 3; ++c) image.data[i + c] = Math.max(0, Math.min(255, image.data[i + c] + d));
    }
    g.putImageData(image, 0, 0);
  }
  for (let i = 0; i < bg.clutter; ++i) {
    const colour = rng.chance(0.35) ? rng.pick(kBright) : rng.pick(kNeutrals);
    g.fillStyle = colour;
    g.strokeStyle = colour;
    g.save();
    g.translate(rng.uniform(0, size), rng.uniform(0, size));
    g.rotate(rng.uniform(0, Math.PI));
    const kind = rng.pick(['rect', 'disc', 'line', 'scribble', 'sticker', 'sticker']);
    if (kind === 'rect') {
      g.fillRect(0, 0, rng.uniform(20, 300), rng.uniform(20, 300));
    } else if (kind === 'disc') {
      g.beginPath();
      g.arc(0, 0, rng.uniform(10, 120), 0, 2 * Math.PI);
      g.fill();
    } else if (kind === 'line') {
      g.lineWidth = rng.uniform(2, 14);
      g.beginPath(); g.moveTo(0, 0); g.lineTo(rng.uniform(50, 500), 0); g.stroke();
    } else if (kind === 'scribble') {
      g.lineWidth = rng.uniform(1, 4);
      g.beginPath();
      g.moveTo(0, 0);
      for (let k = 0; k < 8; ++k) g.lineTo(rng.uniform(-80, 80), rng.uniform(-80, 80));
      g.stroke();
    } else {
      const side = stickerPixels * rng.uniform(0.6, 1.4);
      g.beginPath();
      g.roundRect(-side / 2, -side / 2, side, side, side * 0.12);
      g.fill();
    }
    g.restore();
  }
  const texture = new THREE.CanvasTexture(canvas);
  texture.colorSpace = THREE.SRGBColorSpace;
  return texture;
}

// Things beside and behind the cube: boxes, balls, cylinders and rings,
// farther from the camera than the face, so they never hide it.
function addObjects(scene, bg, camera, faceDistance) {
  const rng = generator(bg.seed ^ 0x5bd1e995);
  for (let i = 0; i < bg.objects; ++i) {
    const colour = new THREE.Color(rng.chance(0.4) ? rng.pick(kBright) : rng.pick(kNeutrals));
    const material = new THREE.MeshStandardMaterial({ color: colour, roughness: rng.uniform(0.3, 0.9) });
    const r = rng.uniform(0.4, 1.5);
    const geometry = rng.pick([
      new THREE.BoxGeometry(r * 1.5, r, r * 0.8), new THREE.SphereGeometry(r * 0.7, 24, 16),
      new THREE.CylinderGeometry(r * 0.5, r * 0.5, r * 2, 24), new THREE.TorusGeometry(r * 0.6, r * 0.2, 12, 32),
    ]);
    const mesh = new THREE.Mesh(geometry, material);
    const depth = faceDistance + 2 + rng.uniform(0, bg.depth - 1);
    const h = Math.tan(THREE.MathUtils.degToRad(camera.fov / 2)) * depth;
    const local = new THREE.Vector3(rng.uniform(-1, 1) * h * camera.aspect, rng.uniform(-1, 1) * h, -depth);
    mesh.position.copy(local.applyMatrix4(camera.matrixWorld));
    mesh.rotation.set(rng.uniform(0, 3), rng.uniform(0, 3), rng.uniform(0, 3));
    scene.add(mesh);
  }
}

// The grid's four corners in the picture, top left, top right, bottom
// right, bottom left as vestrel reads the face, in pixels.
function projectedCorners(frame, camera, width, height) {
  const corners = [[-1, 1], [1, 1], [1, -1], [-1, -1]].map(([x, y]) => frame.centre.clone()
    .addScaledVector(frame.right, x * kGridHalf).addScaledVector(frame.up, y * kGridHalf));
  return corners.map((c) => {
    const p = c.project(camera);
    return [(p.x + 1) * width / 2, (1 - p.y) * height / 2];
  });
}

// The camera for a photo: at the distance that makes the face the given
// share of the shorter side, tilted from the face's normal, turned in the
// picture, and swung so that the face's middle lies at (u, v) of the
// picture (-1 to 1 each way).
function placeCamera(camera, frame, photo, share, u, v, aspect) {
  const long = THREE.MathUtils.degToRad(photo.fieldOfView);
  const tanLong = Math.tan(long / 2);
  const tanShort = aspect >= 1 ? tanLong / aspect : tanLong * aspect;
  const tanVertical = aspect >= 1 ? tanShort : tanLong;
  camera.fov = THREE.MathUtils.radToDeg(2 * Math.atan(tanVertical));
  camera.aspect = aspect;
  camera.updateProjectionMatrix();
  const distance = kGridHalf / (share * tanShort);
  const direction = THREE.MathUtils.degToRad(photo.tiltDirection);
  const axis = frame.right.clone().multiplyScalar(Math.cos(direction))
    .addScaledVector(frame.up, Math.sin(direction)).normalize();
  const sight = frame.n.clone().applyAxisAngle(axis, THREE.MathUtils.degToRad(photo.tilt));
  camera.position.copy(frame.centre).addScaledVector(sight, distance);
  camera.up.copy(frame.up);
  camera.lookAt(frame.centre);
  camera.rotateZ(THREE.MathUtils.degToRad(photo.turn));
  const want = new THREE.Vector3(u * tanVertical * aspect, v * tanVertical, -1).normalize();
  const swing = new THREE.Quaternion().setFromUnitVectors(new THREE.Vector3(0, 0, -1), want);
  camera.quaternion.multiply(swing.invert());
  camera.updateMatrixWorld(true);
  return distance;
}

function inside(corners, width, height) {
  const m = kMargin * Math.min(width, height);
  return corners.every(([x, y]) => x >= m && y >= m && x <= width - m && y <= height - m);
}

// The camera placed as the photo asks, the face brought nearer the middle
// and then made smaller until it lies wholly in the picture.
function fitCamera(camera, frame, photo, width, height) {
  let share = photo.share;
  for (let shrink = 0; shrink < 40; ++shrink) {
    for (let pull = 0; pull < 12; ++pull) {
      const k = Math.pow(0.75, pull);
      // The room the face leaves each way, in the picture's -1 to 1.
      const face = share * Math.min(width, height);
      const u = photo.placeX * k * Math.max(0, 1 - face / width);
      const v = photo.placeY * k * Math.max(0, 1 - face / height);
      const distance = placeCamera(camera, frame, photo, share, u, v, width / height);
      const corners = projectedCorners(frame, camera, width, height);
      if (inside(corners, width, height)) return { distance, corners, share };
    }
    share *= 0.96;
  }
  throw new Error('the face does not fit in the picture');
}

// The light: from all round, a key light from the photo's direction and,
// for a highlight, a lamp where the face mirrors it to the camera at the
// chosen point; all of the photo's cast. The camera's exposure makes the
// light on the face the photo's exposure, whatever the light's directions.
function addLights(scene, photo, camera, frame) {
  const colour = (tint) => new THREE.Color(photo.cast[0] * tint[0], photo.cast[1] * tint[1], photo.cast[2] * tint[2]);
  const toCentre = camera.position.clone().sub(frame.centre).normalize();
  const mirroredView = frame.n.clone().multiplyScalar(2 * toCentre.dot(frame.n)).sub(toCentre);
  const keyFrom = (around) => {
    const a = THREE.MathUtils.degToRad(around);
    const axis = frame.right.clone().multiplyScalar(-Math.sin(a)).addScaledVector(frame.up, Math.cos(a));
    return frame.n.clone().applyAxisAngle(axis, THREE.MathUtils.degToRad(photo.keyFromNormal));
  };
  let from = keyFrom(photo.keyAround);
  if (from.angleTo(mirroredView) < THREE.MathUtils.degToRad(kNoGlare)) from = keyFrom(photo.keyAround + 180);
  const point = frame.centre.clone()
    .addScaledVector(frame.right, (photo.highlightX * 2 - 1) * kGridHalf)
    .addScaledVector(frame.up, (1 - photo.highlightY * 2) * kGridHalf);
  const toCamera = camera.position.clone().sub(point).normalize();
  const mirrored = frame.n.clone().multiplyScalar(2 * toCamera.dot(frame.n)).sub(toCamera);
  const fill = 1 - photo.keyShare;
  const onFace = fill + photo.keyShare * Math.max(0, from.dot(frame.n)) + photo.highlight * mirrored.dot(frame.n);
  const strength = (Math.PI * photo.exposure) / onFace;
  scene.add(new THREE.AmbientLight(colour(photo.fillTint), strength * fill));
  const key = new THREE.DirectionalLight(colour([1, 1, 1]), strength * photo.keyShare);
  key.position.copy(from.multiplyScalar(20));
  scene.add(key);
  scene.add(key.target);
  if (photo.highlight > 0) {
    const lamp = new THREE.PointLight(colour([1, 1, 1]), strength * photo.highlight, 0, 0);
    lamp.position.copy(point).addScaledVector(mirrored, 6);
    scene.add(lamp);
  }
}

// Sensor noise: each channel of each pixel moved by a normal amount of the
// given spread, drawn from a table of normal values (Box-Muller, from the
// photo's own generator) by a fast integer generator (xorshift).
function addNoise(g, width, height, spread, seed) {
  if (spread <= 0) return;
  const rng = generator(seed);
  const normals = new Float32Array(65536);
  for (let i = 0; i < normals.length; ++i) {
    normals[i] = spread * Math.sqrt(-2 * Math.log(rng.next() + 1e-12)) * Math.cos(2 * Math.PI * rng.next());
  }
  const image = g.getImageData(0, 0, width, height);
  const d = image.data;
  let x = (seed | 1) >>> 0;
  for (let i = 0; i < d.length; ++i) {
    if ((i & 3) === 3) continue;
    x ^= x << 13;
    x ^= x >>> 17;
    x ^= x << 5;
    d[i] += normals[(x >>> 0) & 65535];
  }
  g.putImageData(image, 0, 0);
}

let renderer = null;
let cached = null;

// A WebGL renderer, made anew after Chromium took the last one's context
// away (a busy machine's software GPU may), with the set's cube.
function rendererFor(set, width, height) {
  if (renderer && renderer.getContext().isContextLost()) {
    renderer.domElement.remove();
    renderer = null;
  }
  if (!renderer) {
    renderer = new THREE.WebGLRenderer({ antialias: true, preserveDrawingBuffer: true });
    renderer.setPixelRatio(1);
    document.body.appendChild(renderer.domElement);
    cached = null;
  }
  renderer.setSize(width, height, false);
  if (!cached || cached.set !== set.seed) {
    if (cached) dispose(cached.cube);
    cached = { set: set.seed, cube: buildCube(set) };
  }
  return renderer;
}

function dispose(object) {
  object.traverse((o) => {
    if (o.geometry) o.geometry.dispose();
    if (o.material) {
      if (o.material.map) o.material.map.dispose();
      o.material.dispose();
    }
  });
}

// The rendered picture in a 2D canvas, or nothing when the context was lost
// before it was drawn (the picture is then all black: the background
// never is).
function drawn(width, height) {
  const canvas = document.createElement('canvas');
  canvas.width = width;
  canvas.height = height;
  const g = canvas.getContext('2d', { willReadFrequently: true });
  g.drawImage(renderer.domElement, 0, 0);
  const d = g.getImageData(0, 0, width, height).data;
  let any = 0;
  for (let i = 0; i < d.length && !any; i += 4 * 97) any = d[i] | d[i + 1] | d[i + 2];
  return any && !renderer.getContext().isContextLost() ? { canvas, g } : null;
}

// Renders photo k of the set at width x height; gives the JPEG (base64)
// and what the photo turned out to be: the face's corners, its share of
// the shorter side, its turn and its tilt.
function renderPhoto(set, k, width, height) {
  for (let attempt = 1; ; ++attempt) {
    const shot = tryPhoto(set, k, width, height);
    if (shot) return shot;
    if (attempt === 3) throw new Error('WebGL lost its context three times in a row');
  }
}

function tryPhoto(set, k, width, height) {
  rendererFor(set, width, height);
  const photo = set.photos[k];
  const frame = faceFrame(kFaces.indexOf(photo.face));
  const scene = new THREE.Scene();
  scene.add(cached.cube);
  const camera = new THREE.PerspectiveCamera(50, width / height, 0.1, 200);
  const { distance, corners, share } = fitCamera(camera, frame, photo, width, height);
  // The background: a wall square to the camera behind the cube.
  const depth = distance + photo.background.depth;
  const h = Math.tan(THREE.MathUtils.degToRad(camera.fov / 2)) * depth * 1.8;
  const span = 2 * h * Math.max(1, camera.aspect);
  // A sticker's size in the background's texture, for shapes that look
  // like stickers in the picture.
  const stickerPixels = ((set.stickerSize * depth) / distance / span) * 1024;
  const wall = new THREE.Mesh(new THREE.PlaneGeometry(span, span),
    new THREE.MeshStandardMaterial({ map: backgroundTexture(photo.background, stickerPixels), roughness: 0.9 }));
  wall.position.set(0, 0, -depth).applyMatrix4(camera.matrixWorld);
  wall.quaternion.copy(camera.quaternion);
  scene.add(wall);
  addObjects(scene, photo.background, camera, distance);
  addLights(scene, photo, camera, frame);
  renderer.render(scene, camera);
  const picture = drawn(width, height);
  scene.remove(cached.cube);
  dispose(scene);
  if (!picture) return null;
  const { canvas, g } = picture;
  addNoise(g, width, height, photo.noise, photo.background.seed ^ 0x1234567);
  const jpeg = canvas.toDataURL('image/jpeg', photo.quality / 100).split(',')[1];
  const side = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1]);
  const meanSide = (side(corners[0], corners[1]) + side(corners[1], corners[2]) + side(corners[2], corners[3]) + side(corners[3], corners[0])) / 4;
  const angle = (a, b) => Math.atan2(b[1] - a[1], b[0] - a[0]) * 180 / Math.PI;
  const turn = (angle(corners[0], corners[1]) + angle(corners[3], corners[2])) / 2;
  const sight = camera.position.clone().sub(frame.centre).normalize();
  return {
    jpeg,
    corners: corners.map(([x, y]) => [Math.round(x * 10) / 10, Math.round(y * 10) / 10]),
    share: meanSide / Math.min(width, height),
    turn,
    tilt: THREE.MathUtils.radToDeg(Math.acos(Math.min(1, sight.dot(frame.n)))),
    shrunk: share < photo.share,
  };
}

window.photoSets = { makeSet, renderPhoto };
