// Reading the game's BMP files (the sheets, the native runner's shots) for the node tools and
// tests: 24- and 32-bit, bottom-up or top-down rows.
'use strict';

const fs = require('fs');

// A picture: its width and height, and at(x, y), the [r, g, b] of a pixel (y = 0 the top row).
function readBmp(file) {
  const b = fs.readFileSync(file);
  if (b.toString('latin1', 0, 2) !== 'BM') throw new Error(`${file}: not a BMP file`);
  const offset = b.readUInt32LE(10);
  const width = b.readInt32LE(18);
  const rawHeight = b.readInt32LE(22);
  const bits = b.readUInt16LE(28);
  if (bits !== 24 && bits !== 32) throw new Error(`${file}: ${bits}-bit BMP`);
  const height = Math.abs(rawHeight);
  const step = bits / 8;
  const rowBytes = Math.ceil((width * step) / 4) * 4;
  return {
    width, height,
    at(x, y) {
      const p = offset + (rawHeight > 0 ? height - 1 - y : y) * rowBytes + x * step;
      return [b[p + 2], b[p + 1], b[p]];
    },
  };
}

module.exports = { readBmp };
