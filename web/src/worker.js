// The solver's worker: builds the tables when the page starts, so that
// painting never waits for them, then answers each cube file text it is
// sent with vestrel-solve's answer for a file of the name sent, returning
// the number of the cube it was asked for. createVestrelCore is defined by
// the module's code, which the page puts before this one.
import { Core } from './core.js';

const encoder = new TextEncoder();
const started = performance.now();
const ready = Core.create(self.createVestrelCore).then((core) => {
  core.prepareSolver();
  self.postMessage({ kind: 'ready', ms: performance.now() - started });
  return core;
});

self.onmessage = async (event) => {
  const core = await ready;
  const { version, text, name } = event.data;
  const begun = performance.now();
  core.read(encoder.encode(text));
  const answer = core.solve(name);
  self.postMessage({ kind: 'answer', version, answer, ms: performance.now() - begun });
};
