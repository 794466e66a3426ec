// The conditions of one photo set, drawn from a seed: the cube's colours
// and body, and for each of the six photos the camera (distance, tilt,
// turn, place in the picture, field of view), the light (cast, strength,
// direction, a highlight), the background and the file (JPEG quality,
// noise). Plain numbers only, so that truth.json records exactly what
// photo_scene.js renders.
//
// Two classes of sets. "within": the conditions the photo reader is made
// for (the face 20 to 95 % of the picture's shorter side, turned up to 25
// degrees either way, tilted up to 25 degrees, any cast a camera's white
// balance leaves, a black, white or coloured body). "harder": one or two
// conditions pushed beyond those limits (see kHarder).
import { kColourHex } from '../../web/src/view3d.js';

// A small seeded generator (mulberry32): the same seed gives the same set
// on every machine.
export function generator(seed) {
  let a = seed >>> 0;
  const next = () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
  return {
    next,
    uniform: (low, high) => low + (high - low) * next(),
    integer: (low, high) => low + Math.floor((high - low + 1) * next()),
    chance: (p) => next() < p,
    pick: (list) => list[Math.floor(next() * list.length)],
    // k different items of the list, in the list's order.
    some: (list, k) => {
      const order = list.map((item) => ({ item, key: next() })).sort((x, y) => x.key - y.key);
      const chosen = new Set(order.slice(0, k).map((o) => o.item));
      return list.filter((item) => chosen.has(item));
    },
  };
}

export const kFaces = ['front', 'back', 'top', 'bottom', 'left', 'right'];

// vestrel's colour words by colour code - 1, with the colours the page
// draws them in (view3d.js).
const kVestrelWords = ['Be', 'Bk', 'Gn', 'Yw', 'Pk', 'Rd'];
const hexRgb = (hex) => [(hex >> 16) & 255, (hex >> 8) & 255, hex & 255];
const kVestrelColours = kVestrelWords.map((w, i) => hexRgb(kColourHex[i + 1]));

// The usual set, as a cube's stickers look in daylight, by the vestrel
// code it stands for in the generated cubes: the cubes come in vestrel's
// scheme of examples/cub0.txt (Front Pk, Back Rd, Top Bk, Bottom Be, Left
// Yw, Right Gn), which becomes the usual cube's own scheme (Front green,
// Back blue, Top white, Bottom yellow, Left orange, Right red), opposite
// colours on opposite faces.
const kUsualWords = ['yellow', 'white', 'red', 'orange', 'green', 'blue'];
const kUsualColours = [[255, 213, 0], [240, 240, 236], [196, 22, 46], [255, 96, 0], [0, 155, 72], [0, 72, 173]];

export const kBodies = {
  black: [22, 22, 24],
  white: [236, 236, 230],
  grey: [122, 122, 122], // the page's own body, kBodyHex
  purple: [92, 44, 122],
  teal: [20, 90, 96],
};

// The conditions beyond the limits that a harder set may have.
export const kHarder = ['cast', 'turn', 'tiny', 'close', 'dim', 'tilt', 'glare', 'mixed'];

const clampByte = (v) => Math.max(0, Math.min(255, Math.round(v)));

// The cube's six paints, each a little off the set's colour, as two cubes
// of one make differ.
function paints(rng, base) {
  return base.map((rgb) => {
    const k = rng.uniform(0.95, 1.03);
    return rgb.map((v) => clampByte(v * k * rng.uniform(0.96, 1.04) + rng.uniform(-3, 3)));
  });
}

// Two of the usual colours brought close: white and yellow a few units apart
// in blue, or red and orange a few apart in green.
function closePair(rng, colours) {
  const c = colours.map((rgb) => rgb.slice());
  if (rng.chance(0.5)) {
    const gap = rng.uniform(10, 40);
    c[0] = [c[1][0] + rng.uniform(-3, 3), c[1][1] + rng.uniform(-6, 0), c[1][2] - gap].map(clampByte);
    return { colours: c, pair: 'white-yellow', gap };
  }
  const gap = rng.uniform(12, 40);
  c[3] = [c[2][0] + rng.uniform(0, 15), c[2][1] + gap, c[2][2] - rng.uniform(0, 15)].map(clampByte);
  return { colours: c, pair: 'red-orange', gap };
}

// A cast a camera's white balance leaves: warmer or cooler by up to 20 %
// in red and blue, a touch of green or magenta; harder: up to 50 %.
function cast(rng, strong) {
  const t = strong ? rng.pick([-1, 1]) * rng.uniform(0.25, 0.5) : rng.uniform(-0.2, 0.2);
  const tint = strong ? rng.uniform(-0.15, 0.15) : rng.uniform(-0.05, 0.05);
  return [1 + t, 1 + tint, 1 - t];
}

function photoConditions(rng, face, harder, surface) {
  const on = (name) => harder.includes(name);
  const photo = {
    face,
    file: `${face}.jpg`,
    harder: [],
    share: rng.uniform(0.2, 0.95),
    turn: rng.uniform(-25, 25),
    tilt: rng.uniform(0, 25),
    tiltDirection: rng.uniform(0, 360),
    // The face's centre's place: a share of the room the face leaves
    // across and down (-1 to 1).
    placeX: rng.uniform(-1, 1),
    placeY: rng.uniform(-1, 1),
    fieldOfView: rng.uniform(50, 70),
    cast: cast(rng, false),
    exposure: rng.uniform(0.6, 1.15),
    // The key light: where it comes from (degrees from the face's normal,
    // and which way round it), its share of
    // the light (the rest from all round), and the fill's colour relative
    // to it. It never lies where the face would mirror it to the camera:
    // the highlight is the lamp's alone.
    keyFromNormal: rng.uniform(30, 70),
    keyAround: rng.uniform(0, 360),
    keyShare: rng.uniform(0.25, 0.6),
    fillTint: [rng.uniform(0.97, 1.03), 1, rng.uniform(0.97, 1.03)],
    // The highlight: a lamp whose mirror image lies at (x, y) on the face
    // (shares of its side from the top left), its strength.
    highlight: rng.chance(1 / 3) ? rng.uniform(0.1, 0.35) : 0,
    highlightX: rng.uniform(0.1, 0.9),
    highlightY: rng.uniform(0.1, 0.9),
    // The background: the set's surface, things strewn on it, things
    // standing beside the cube, and how far behind the cube it lies
    // (cubie sides).
    background: {
      ...surface,
      seed: rng.integer(1, 2 ** 31),
      clutter: rng.integer(0, 40),
      objects: rng.integer(0, 5),
      depth: rng.uniform(2, 9),
    },
    quality: rng.integer(60, 95),
    noise: rng.uniform(0, 4),
  };
  if (on('cast')) {
    photo.cast = cast(rng, true);
    photo.harder.push('cast');
  }
  return photo;
}

// Harder conditions that fall on some of the six photos.
function pushSome(rng, photos, name, apply) {
  for (const photo of rng.some(photos, rng.integer(2, 3))) {
    apply(photo);
    photo.harder.push(name);
  }
}

// The conditions of a set; cube: the 54 vestrel colour codes (1..6) of a
// real cube in the scheme of examples/cub0.txt.
export function makeSet(seed, cube, klass) {
  const rng = generator(seed);
  const harder = klass === 'harder' ? rng.some(kHarder, rng.chance(0.6) ? 1 : 2) : [];
  const usual = harder.includes('close') || rng.chance(0.5);
  const words = usual ? kUsualWords : kVestrelWords;
  let base = usual ? kUsualColours : kVestrelColours;
  let close = null;
  if (harder.includes('close')) {
    close = closePair(rng, base);
    base = close.colours;
  }
  const colours = paints(rng, base);
  const bodyKind = rng.next();
  const body = bodyKind < 0.4 ? 'black' : bodyKind < 0.7 ? 'white' : rng.pick(['grey', 'purple', 'teal']);
  const size = rng.pick([[1280, 960], [1280, 960], [1920, 1080], [1920, 1080], [960, 1280]]);
  const set = {
    seed,
    class: klass,
    harder,
    scheme: usual ? 'usual' : 'vestrel',
    words: cube.map((code) => words[code - 1]),
    paints: Object.fromEntries(words.map((w, i) => [w, colours[i]])),
    close,
    body,
    bodyColour: kBodies[body],
    // Each sticker's own small difference from its paint, and the
    // stickers' size, rounding and gloss.
    stickerJitter: cube.map(() => [0, 1, 2].map(() => rng.uniform(-2.5, 2.5))),
    stickerSize: rng.uniform(0.8, 0.88),
    stickerRounding: rng.uniform(0.04, 0.14),
    stickerRoughness: rng.uniform(0.08, 0.2),
    bodyRoughness: rng.uniform(0.35, 0.7),
    width: size[0],
    height: size[1],
    photos: [],
  };
  // One place for all six photos: a surface (plain, wood grain, tiles this
  // many stickers wide, or cloth) of one colour (kNeutrals' index).
  const surface = {
    surface: rng.pick(['plain', 'wood', 'tiles', 'cloth']),
    tile: rng.uniform(0.5, 3),
    base: rng.integer(0, 8),
  };
  set.photos = kFaces.map((face) => photoConditions(rng, face, harder, surface));
  if (harder.includes('turn')) {
    pushSome(rng, set.photos, 'turn', (p) => { p.turn = rng.pick([-1, 1]) * rng.uniform(27, 40); });
  }
  if (harder.includes('tiny')) pushSome(rng, set.photos, 'tiny', (p) => { p.share = rng.uniform(0.1, 0.19); });
  if (harder.includes('tilt')) pushSome(rng, set.photos, 'tilt', (p) => { p.tilt = rng.uniform(28, 40); });
  if (harder.includes('dim')) pushSome(rng, set.photos, 'dim', (p) => { p.exposure = rng.uniform(0.2, 0.4); });
  if (harder.includes('glare')) {
    pushSome(rng, set.photos, 'glare', (p) => {
      p.highlight = rng.uniform(0.5, 1);
      p.highlightX = rng.uniform(0.3, 0.7);
      p.highlightY = rng.uniform(0.3, 0.7);
    });
  }
  if (harder.includes('mixed')) {
    // A warm lamp and a cool window: the key light and the light from all
    // round of clearly different colours, so no one gain fits the photo.
    pushSome(rng, set.photos, 'mixed', (p) => {
      p.cast = [1.25, 1, 0.7];
      p.fillTint = [0.65, 0.95, 1.45];
      p.keyShare = rng.uniform(0.4, 0.6);
    });
  }
  if (harder.includes('close')) for (const p of set.photos) p.harder.push('close');
  return set;
}
