// The page's C++ side (web/page_core.cpp): cubefile's reader, vestrel-check's
// answer and vestrel-solve's answer, compiled to WebAssembly. The page reads
// no cube file itself: every byte goes through here.

// Files are given to the reader in pieces of this size, so that a file of
// any size passes through without being held whole.
export const kPieceBytes = 1 << 20;

export class Core {
  constructor(module) {
    this.m = module;
  }

  static async create(factory) {
    return new Core(await factory());
  }

  begin() {
    this.m._vestrel_read_begin();
  }

  // Gives the reader bytes (a Uint8Array); true when it wants no more.
  feed(bytes) {
    if (bytes.length === 0) return false;
    const at = this.m._malloc(bytes.length);
    this.m.HEAPU8.set(bytes, at);
    const stopped = this.m._vestrel_read_feed(at, bytes.length) !== 0;
    this.m._free(at);
    return stopped;
  }

  // vestrel-check's answer for the bytes read: {status, colourWords,
  // heardWords, stickers, text}. For a file (name given), places with their
  // lines and the file named; for a cube without a file (no name), places
  // by face, row and column alone.
  finish(name = '') {
    const at = this.m.ccall('vestrel_read_finish', 'number', ['number', 'string'],
      [name ? 1 : 0, name]);
    return JSON.parse(this.m.UTF8ToString(at));
  }

  // Reads a whole text or byte array at once.
  read(bytes, name = '') {
    this.begin();
    for (let at = 0; at < bytes.length; at += kPieceBytes) {
      if (this.feed(bytes.subarray(at, at + kPieceBytes))) break;
    }
    return this.finish(name);
  }

  // vestrel-solve's answer for the cube last read, as for a file of that
  // name: {status, out, err}.
  solve(name) {
    const at = this.m.ccall('vestrel_solve_read', 'number', ['string'], [name]);
    return JSON.parse(this.m.UTF8ToString(at));
  }

  prepareSolver() {
    this.m._vestrel_solver_prepare();
  }

  // For each sticker, where its colour comes from after nine-move code.
  moveSources(code) {
    return JSON.parse(this.m.UTF8ToString(this.m._vestrel_move_sources(code)));
  }
}

// The photo reader (web/page_photos.cpp), in the photo worker: pixels are
// RGBA bytes (a Uint8ClampedArray or Uint8Array), row by row.
export class PhotoCore {
  constructor(module) {
    this.m = module;
  }

  static async create(factory) {
    return new PhotoCore(await factory());
  }

  // Calls fn with the bytes copied into the module's memory, then frees
  // them; the answer is JSON.
  withBytes(bytes, fn) {
    const at = this.m._malloc(Math.max(1, bytes.length));
    this.m.HEAPU8.set(bytes, at);
    try {
      return JSON.parse(this.m.UTF8ToString(fn(at)));
    } finally {
      this.m._free(at);
    }
  }

  // What the reader refuses an image file's bytes for before any decoding
  // ("" when nothing): {problem}.
  check(bytes) {
    return this.withBytes(bytes, (at) => this.m._vestrel_photo_check(at, bytes.length));
  }

  // {found, problem, colours, words, corners, sureness, stickersSeen}.
  find(pixels, width, height) {
    return this.withBytes(pixels, (at) => this.m._vestrel_photo_find(at, width, height));
  }

  // {colours, words} of the grid with these corners ([[x, y] x 4]).
  sample(pixels, width, height, corners) {
    const numbers = this.m._malloc(8 * 8);
    this.m.HEAPF64.set(corners.flat(), numbers / 8);
    try {
      return this.withBytes(pixels, (at) => this.m._vestrel_photo_sample(at, width, height, numbers));
    } finally {
      this.m._free(numbers);
    }
  }

  // The live camera's reading: {colours, words, corners, snapped}.
  guide(pixels, width, height, side) {
    return this.withBytes(pixels, (at) => this.m._vestrel_photo_guide(at, width, height, side));
  }

  // The most likely real cube from six faces' nine [r, g, b] each.
  resolve(faces) {
    const values = faces.flat(2);
    const at = this.m._malloc(4 * values.length);
    this.m.HEAPF32.set(values, at / 4);
    try {
      return JSON.parse(this.m.UTF8ToString(this.m._vestrel_photo_resolve(at)));
    } finally {
      this.m._free(at);
    }
  }
}
