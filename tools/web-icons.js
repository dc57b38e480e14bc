// The page's app icons: the player's sprite from the game's sheet, scaled by whole pixels onto
// a square of the game's sky, written as PNG files (node's zlib makes their pixel data).
//   node tools/web-icons.js TING_BMP OUT_DIR SIZE...   writes OUT_DIR/icon-SIZE.png
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

const { readBmp } = require('./bmp-file.js');

// The player facing right on the game's sheet (twice the editor's sheet positions).
const kSprite = { x: 0, y: 64, width: 18, height: 32 };
const kSky = [0x00, 0x00, 0x00];
// Sheet pixels of this colour are see-through, as the game draws its sprites.
const kColourKey = [0xff, 0xff, 0xff];
// The sprite's share of the icon's height, leaving the margin an installed icon is cut to.
const kSpriteShare = 0.7;

const kCrcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const byte of bytes) c = kCrcTable[(c ^ byte) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(data.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
  return Buffer.concat([head, data, crc]);
}
function png(size, rgbAt) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header[8] = 8; // bits per channel
  header[9] = 2; // RGB
  const rows = Buffer.alloc(size * (1 + size * 3));
  for (let y = 0; y < size; ++y) {
    const row = y * (1 + size * 3); // filter byte 0: none
    for (let x = 0; x < size; ++x) rows.set(rgbAt(x, y), row + 1 + x * 3);
  }
  const signature = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  return Buffer.concat([signature, chunk('IHDR', header), chunk('IDAT', zlib.deflateSync(rows)), chunk('IEND', Buffer.alloc(0))]);
}

function icon(sheet, size) {
  const factor = Math.max(1, Math.floor((size * kSpriteShare) / kSprite.height));
  const left = Math.floor((size - kSprite.width * factor) / 2);
  const top = Math.floor((size - kSprite.height * factor) / 2);
  return png(size, (x, y) => {
    const sx = Math.floor((x - left) / factor);
    const sy = Math.floor((y - top) / factor);
    if (x < left || y < top || sx >= kSprite.width || sy >= kSprite.height) return kSky;
    const rgb = sheet.at(kSprite.x + sx, kSprite.y + sy);
    return rgb.every((v, i) => v === kColourKey[i]) ? kSky : rgb;
  });
}

const [sheetFile, outDir, ...sizes] = process.argv.slice(2);
if (!sheetFile || !outDir || !sizes.length) {
  console.error('usage: node tools/web-icons.js TING_BMP OUT_DIR SIZE...');
  process.exit(2);
}
const sheet = readBmp(sheetFile);
for (const size of sizes.map(Number)) fs.writeFileSync(path.join(outDir, `icon-${size}.png`), icon(sheet, size));
