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
