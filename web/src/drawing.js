// A small drawing of the cube for the photo flow: the face to show the
// camera in front, the face that is up on top, and the one to its right,
// each named, as vestrel reads the faces (README's net): Front, Back, Left
// and Right with Top up, Back seen from behind; Top seen from above with
// Back up; Bottom from below with Front up.
import { kFaces } from './cube.js';

// For each face: the face up and the face on the right as it is shown.
const kAround = {
  Front: ['Top', 'Right'],
  Back: ['Top', 'Left'],
  Top: ['Back', 'Right'],
  Bottom: ['Front', 'Right'],
  Left: ['Top', 'Front'],
  Right: ['Top', 'Back'],
};

export function faceUp(face) {
  return kAround[kFaces[face]][0];
}

// "Show Top to the camera, with Back up."
export function showSentence(face) {
  return `Show ${kFaces[face]} to the camera, with ${faceUp(face)} up.`;
}

const kNs = 'http://www.w3.org/2000/svg';

function element(name, attributes, text) {
  const e = document.createElementNS(kNs, name);
  for (const [k, v] of Object.entries(attributes)) e.setAttribute(k, String(v));
  if (text) e.textContent = text;
  return e;
}

// Draws the cube into the svg element for the face to show (0 to 5).
export function drawCube(svg, face) {
  const [up, right] = kAround[kFaces[face]];
  svg.replaceChildren();
  svg.setAttribute('viewBox', '0 0 130 118');
  svg.setAttribute('role', 'img');
  svg.setAttribute('aria-label', `The cube: ${kFaces[face]} faces the camera, ${up} is up, ${right} is on the right.`);
  const parts = [
    ['polygon', { points: '8,38 84,38 116,10 40,10', class: 'cube-up' }, up, [62, 28]],
    ['polygon', { points: '84,38 116,10 116,82 84,110', class: 'cube-right' }, right, [100, 64]],
    ['polygon', { points: '8,38 84,38 84,110 8,110', class: 'cube-shown' }, kFaces[face], [46, 78]],
  ];
  for (const [shape, attributes] of parts) svg.appendChild(element(shape, attributes));
  // The grid of the face shown, under the names.
  for (const third of [1, 2]) {
    const x = 8 + (76 * third) / 3;
    const y = 38 + (72 * third) / 3;
    svg.appendChild(element('line', { x1: x, y1: 38, x2: x, y2: 110, class: 'cube-grid' }));
    svg.appendChild(element('line', { x1: 8, y1: y, x2: 84, y2: y, class: 'cube-grid' }));
  }
  for (const [, attributes, name, [x, y]] of parts) {
    svg.appendChild(element('text', { x, y, 'text-anchor': 'middle', class: `${attributes.class}-name` }, name));
  }
}
