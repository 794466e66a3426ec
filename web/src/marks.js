// Which stickers of the net a finding of vestrel-check's answer points at,
// read from the words it names them by (check/wording.h: "Front row 2
// column 3", faces by name): every sticker it names, so that both stickers
// of an exchange are marked; the place a word belongs for a missing or
// extra word; the centres or the faces of an exchange of centres or
// faces; else the row, else the face it names.
import { kFaces } from './cube.js';

const kFace = '(Front|Back|Top|Bottom|Left|Right)';
const kSticker = `${kFace} row (\\d) column (\\d)`;

const faceStickers = (face) => [...Array(9).keys()].map((i) => kFaces.indexOf(face) * 9 + i);
const stickerOf = (m) => kFaces.indexOf(m[1]) * 9 + (Number(m[2]) - 1) * 3 + (Number(m[3]) - 1);

// {stickers, label} for one finding (its text without "- ").
export function placesOf(finding) {
  let m = finding.match(new RegExp(`^the words of ${kFace}\\b.*? and ${kFace}\\b.*? are exchanged`));
  if (m) return { stickers: [...faceStickers(m[1]), ...faceStickers(m[2])], label: `${m[1]} and ${m[2]}` };
  m = finding.match(new RegExp(`^the centres of ${kFace}\\b.*? and ${kFace}\\b`));
  if (m) {
    return {
      stickers: [faceStickers(m[1])[4], faceStickers(m[2])[4]],
      label: `the centres of ${m[1]} and ${m[2]}`,
    };
  }
  // A word missing or one too many: the place it concerns, not the ones
  // named to say where that is.
  m = finding.match(new RegExp(`(?:where|read as) ${kSticker} (?:belongs|is one word too many)`));
  if (m) return { stickers: [stickerOf(m)], label: `${m[1]} row ${m[2]} column ${m[3]}` };
  const named = [...finding.matchAll(new RegExp(kSticker, 'g'))];
  if (named.length > 0) {
    const stickers = [...new Set(named.map((n) => stickerOf(n)))];
    const labels = [...new Set(named.map((n) => n[0]))];
    return { stickers, label: labels.join(', ') };
  }
  m = finding.match(new RegExp(`${kFace} row (\\d)`));
  if (m) {
    const at = kFaces.indexOf(m[1]) * 9 + (Number(m[2]) - 1) * 3;
    return { stickers: [at, at + 1, at + 2], label: m[0] };
  }
  m = finding.match(new RegExp(`\\b${kFace}\\b`));
  if (m) return { stickers: faceStickers(m[1]), label: m[1] };
  return { stickers: [], label: '' };
}

// The findings of an answer's text, each without "- ": the lines under
// its "Findings" heading (notes on a real cube come after an empty line).
export function findingsOf(text) {
  const lines = text.slice(text.indexOf('Findings')).split('\n');
  const findings = [];
  for (const line of lines.slice(1)) {
    if (!line.startsWith('- ')) break;
    findings.push(line.slice(2));
  }
  return findings;
}

// The finding the net marks: the first; when that only says how skipped
// words read as meant give a real cube, the first skipped word's finding,
// which names its sticker; when it says that several changes would do,
// the first of them.
export function markedFinding(text) {
  const findings = findingsOf(text);
  if (findings.length > 1 && findings[0].startsWith('read with ')) {
    const skipped = findings.find((f) => /^(line \d+: )?".*" is skipped: /.test(f));
    if (skipped) return skipped;
  }
  if (findings.length > 1 && /^\d+ different changes /.test(findings[0])) return findings[1];
  return findings[0] ?? '';
}
