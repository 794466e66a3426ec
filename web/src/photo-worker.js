// The photo worker: the photo reader's C++ (web/page_photos.cpp), apart
// from the solver's worker, whose tables take a second to build when the
// page starts and must not hold a photo up. Each request carries an id,
// which its answer returns: {id, kind, answer, ms}. Pixels and file bytes
// come transferred, not copied. createVestrelCore is defined by the
// module's code, which the page puts before this one.
import { PhotoCore } from './core.js';

const ready = PhotoCore.create(self.createVestrelCore).then((core) => {
  self.postMessage({ kind: 'ready' });
  return core;
});

const kinds = {
  check: (core, d) => core.check(new Uint8Array(d.bytes)),
  find: (core, d) => core.find(new Uint8Array(d.pixels), d.width, d.height),
  sample: (core, d) => core.sample(new Uint8Array(d.pixels), d.width, d.height, d.corners),
  guide: (core, d) => core.guide(new Uint8Array(d.pixels), d.width, d.height, d.side),
  resolve: (core, d) => core.resolve(d.faces),
};

self.onmessage = async (event) => {
  const core = await ready;
  const data = event.data;
  const begun = performance.now();
  let answer;
  try {
    answer = kinds[data.kind](core, data);
  } catch (e) {
    answer = { error: String(e && e.message ? e.message : e) };
  }
  self.postMessage({ kind: data.kind, id: data.id, answer, ms: performance.now() - begun });
};
