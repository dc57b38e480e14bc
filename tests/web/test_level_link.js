// The page's level links in node (which has the same compression streams): what decodes, what
// does not and why, and that a link the page makes comes back as the same bytes.
//   node test_level_link.js
'use strict';

const assert = require('assert');
const fs = require('fs');
const path = require('path');
const vm = require('vm');
const zlib = require('zlib');

// levelLink.js is a page script: run it as the page does, then take its one global.
const source = fs.readFileSync(path.join(__dirname, '../../game/platform/web/page/levelLink.js'), 'utf8');
const LevelLink = vm.runInThisContext(`${source}\nLevelLink`);

const kLimit = 1 << 16;
const level = Buffer.from('4,2\r\nAAAAA\r\nAYAIZ\r\nBBBBB\r\n', 'latin1');
const url = (bytes) => zlib.deflateRawSync(bytes).toString('base64url'); // no padding
const padded = (bytes) => zlib.deflateRawSync(bytes).toString('base64').replace(/\+/g, '-').replace(/\//g, '_');

async function main() {
  const good = [
    ['without padding', url(level)],
    ['with padding', padded(level)],
    ['a level of 0x00 to 0xFF bytes', url(Buffer.from([...Array(256).keys()]))],
  ];
  assert.ok(/=$/.test(padded(level)), 'the padded case has its "="');
  for (const [what, data] of good) {
    const bytes = await LevelLink.read(data, kLimit);
    assert.deepStrictEqual(Buffer.from(bytes), zlib.inflateRawSync(Buffer.from(data, 'base64url')), what);
  }
  const bad = [
    ['standard base64 characters', url(level).slice(0, 4) + '+/' + url(level).slice(6), /not base64url/],
    ['a blank', 'AB CD', /not base64url/],
    ['a length no base64 text has', 'AAAAA', /cut short/],
    ['nothing', '', /no data/],
    ['bytes that are no deflate stream', Buffer.from('hello, level').toString('base64url'), /not a compressed level/],
    ['a stream cut in half', url(level).slice(0, 8), /not a compressed level/],
    ['more than the limit', url(Buffer.alloc(kLimit + 1, 'A')), /more than 65536 bytes/],
  ];
  for (const [what, data, why] of bad) {
    await assert.rejects(LevelLink.read(data, kLimit), why, what);
  }
  assert.strictEqual(LevelLink.dataOf('#level=abc'), 'abc');
  assert.strictEqual(LevelLink.dataOf('#other=1&level=abc'), 'abc');
  assert.strictEqual(LevelLink.dataOf('#other=1'), null);
  assert.strictEqual(LevelLink.dataOf(''), null);
  const link = await LevelLink.make('http://127.0.0.1:8000/', level);
  assert.ok(link.startsWith('http://127.0.0.1:8000/#level='), link);
  assert.deepStrictEqual(Buffer.from(await LevelLink.read(LevelLink.dataOf(link.slice(link.indexOf('#'))), kLimit)), level);
  console.log(`${good.length + bad.length + 5} link cases answered as they should`);
}

main().catch((e) => {
  console.error(e.message);
  process.exit(1);
});
