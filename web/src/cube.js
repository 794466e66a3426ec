// The page's cube: 54 sticker codes in vestrel's file order (Front, Back,
// Top, Bottom, Left, Right, each face row by row), 0 for a sticker not yet
// painted, 1 to 6 for the colours.

export const kColours = ['Be', 'Bk', 'Gn', 'Yw', 'Pk', 'Rd'];
export const kColourNames = ['Blue', 'Black', 'Green', 'Yellow', 'Pink', 'Red'];
export const kFaces = ['Front', 'Back', 'Top', 'Bottom', 'Left', 'Right'];
export const kStickers = 54;
export const kUnpainted = '--';

// Where each face stands in the net (row, column of its top left sticker),
// as README draws it: Top above Front; Left, Front, Right, Back in a row;
// Bottom below Front.
export const kFacePlace = [
  [3, 3], [3, 9], [0, 3], [6, 3], [3, 0], [3, 6],
];

export function netPlace(s) {
  const face = Math.floor(s / 9);
  const [row, column] = kFacePlace[face];
  return [row + Math.floor((s % 9) / 3), column + (s % 3)];
}

export function stickerName(s) {
  const p = s % 9;
  return `${kFaces[Math.floor(s / 9)]} row ${Math.floor(p / 3) + 1} column ${(p % 3) + 1}`;
}

export function wordOf(code) {
  return code === 0 ? kUnpainted : kColours[code - 1];
}

// The address form: the 54 words with nothing between them.
export function toAddress(stickers) {
  return stickers.map(wordOf).join('');
}

// The stickers of a text in the address form (54 two-letter words, each a
// colour word or "--"), or null when it is not in that form.
export function fromAddress(text) {
  if (text.length !== 2 * kStickers) return null;
  const stickers = [];
  for (let s = 0; s < kStickers; ++s) {
    const word = text.slice(2 * s, 2 * s + 2);
    if (word === kUnpainted) {
      stickers.push(0);
    } else {
      const code = kColours.indexOf(word) + 1;
      if (code === 0) return null;
      stickers.push(code);
    }
  }
  return stickers;
}

// The bytes an address's fragment (after "#") stands for: each %XX escape
// its byte, everything else its own UTF-8 bytes, a "%" that starts no
// escape included. Every address decodes: a link cut short or typed by
// hand is read for what it holds.
export function addressBytes(fragment) {
  const bytes = [];
  const encoder = new TextEncoder();
  let plain = '';
  const flush = () => {
    bytes.push(...encoder.encode(plain));
    plain = '';
  };
  for (let i = 0; i < fragment.length;) {
    if (fragment[i] === '%' && /^[0-9A-Fa-f]{2}$/.test(fragment.slice(i + 1, i + 3))) {
      flush();
      bytes.push(parseInt(fragment.slice(i + 1, i + 3), 16));
      i += 3;
    } else {
      plain += fragment[i];
      i += 1;
    }
  }
  flush();
  return Uint8Array.from(bytes);
}

// vestrel's white space: what separates the words of a cube file.
const kSpaces = new Set([0x20, 0x09, 0x0a, 0x0b, 0x0c, 0x0d]);

// An address that is not in the address form, as the cube file it is read
// as: with white space it is read as it stands; without, as the page
// writes its addresses, two bytes a word.
export function addressFile(bytes) {
  if (bytes.some((b) => kSpaces.has(b))) return bytes;
  const out = [];
  bytes.forEach((b, i) => {
    if (i > 0 && i % 2 === 0) out.push(0x20);
    out.push(b);
  });
  return Uint8Array.from(out);
}

// The cube as a cube file: a face name before each face, three words a
// row, CR LF line ends; "--" (skipped by vestrel) for unpainted stickers.
export function toCubeFile(stickers) {
  const lines = [];
  for (let face = 0; face < 6; ++face) {
    lines.push(kFaces[face]);
    for (let row = 0; row < 3; ++row) {
      const at = face * 9 + row * 3;
      lines.push(stickers.slice(at, at + 3).map(wordOf).join(' '));
    }
  }
  return lines.join('\r\n') + '\r\n';
}

export function solvedStickers() {
  const stickers = [];
  // The centres of examples/cub0.txt: Front Pink, Back Red, Top Black,
  // Bottom Blue, Left Yellow, Right Green.
  const faces = [5, 6, 2, 1, 4, 3];
  for (let s = 0; s < kStickers; ++s) stickers.push(faces[Math.floor(s / 9)]);
  return stickers;
}

export function everyFaceOneColour(stickers) {
  for (let face = 0; face < 6; ++face) {
    for (let i = 1; i < 9; ++i) {
      if (stickers[face * 9 + i] !== stickers[face * 9]) return false;
    }
  }
  return true;
}
