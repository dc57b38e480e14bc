// The game's pictures as the tests compare them: the native runner's BMP shots, the page's
// RGBA shots, and the rule "every pixel equal outside the texts; each text where the
// native one is, to within its glyph edges".
'use strict';

const bmpFile = require('../../tools/bmp-file.js');

const kWidth = 640;
const kHeight = 480;

// A picture: width, height and RGB bytes row by row, top row first.
function readBmp(file) {
  const bmp = bmpFile.readBmp(file);
  const rgb = Buffer.alloc(bmp.width * bmp.height * 3);
  for (let y = 0; y < bmp.height; ++y) {
    for (let x = 0; x < bmp.width; ++x) rgb.set(bmp.at(x, y), (y * bmp.width + x) * 3);
  }
  return { width: bmp.width, height: bmp.height, rgb };
}

function fromRgbaBase64(text) {
  const rgba = Buffer.from(text, 'base64');
  if (rgba.length !== kWidth * kHeight * 4) throw new Error(`a shot of ${rgba.length} bytes`);
  const rgb = Buffer.alloc(kWidth * kHeight * 3);
  for (let i = 0, j = 0; i < rgba.length; i += 4, j += 3) {
    rgb[j] = rgba[i];
    rgb[j + 1] = rgba[i + 1];
    rgb[j + 2] = rgba[i + 2];
  }
  return { width: kWidth, height: kHeight, rgb };
}

const inside = (box, x, y) => x >= box.x0 && x < box.x1 && y >= box.y0 && y < box.y1;

// The extent of the pixels of `box` that `isInk` accepts, or null when there are none.
function inkExtent(picture, box, isInk) {
  let e = null;
  for (let y = box.y0; y < box.y1; ++y) {
    for (let x = box.x0; x < box.x1; ++x) {
      const q = (y * picture.width + x) * 3;
      if (!isInk(picture.rgb[q], picture.rgb[q + 1], picture.rgb[q + 2])) continue;
      if (!e) e = { x0: x, y0: y, x1: x, y1: y };
      e.x0 = Math.min(e.x0, x); e.y0 = Math.min(e.y0, y);
      e.x1 = Math.max(e.x1, x); e.y1 = Math.max(e.y1, y);
    }
  }
  return e;
}

// Compares `actual` with `expected`; `texts` lists the boxes texts may be drawn in, each with
// the colour test of its ink. Returns a list of faults (empty: the pictures agree).
function compareOutsideTexts(expected, actual, texts, edgeTolerance = 2) {
  const faults = [];
  let outside = 0;
  let first = null;
  for (let y = 0; y < kHeight; ++y) {
    for (let x = 0; x < kWidth; ++x) {
      if (texts.some((t) => inside(t.box, x, y))) continue;
      const q = (y * kWidth + x) * 3;
      if (expected.rgb[q] !== actual.rgb[q] || expected.rgb[q + 1] !== actual.rgb[q + 1] || expected.rgb[q + 2] !== actual.rgb[q + 2]) {
        outside += 1;
        if (!first) first = `(${x}, ${y}) native ${expected.rgb.slice(q, q + 3).join(',')} page ${actual.rgb.slice(q, q + 3).join(',')}`;
      }
    }
  }
  if (outside) faults.push(`${outside} pixels differ outside the texts, first at ${first}`);
  for (const t of texts) {
    const want = inkExtent(expected, t.box, t.ink);
    const got = inkExtent(actual, t.box, t.ink);
    if (!want && !got) continue;
    if (!want || !got) {
      faults.push(`${t.name}: text ${want ? 'missing on the page' : 'drawn where the native picture has none'}`);
      continue;
    }
    const off = Math.max(...['x0', 'y0', 'x1', 'y1'].map((k) => Math.abs(want[k] - got[k])));
    if (off > edgeTolerance) {
      faults.push(`${t.name}: glyphs span ${JSON.stringify(got)} on the page, ${JSON.stringify(want)} natively`);
    }
  }
  return faults;
}

// Text inks: the red of the highlight and the status line, the black of the other menu lines,
// blended on the cyan sky.
const redInk = (r, g, b) => r > 128 && r > g + 64 && r > b + 64;
const blackInk = (r, g, b) => r < 96 && g < 96 && b < 96;

module.exports = { readBmp, fromRgbaBase64, compareOutsideTexts, redInk, blackInk, kWidth, kHeight };
