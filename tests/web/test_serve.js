// The page's file server serves the folder's files and nothing outside it, whatever the path.
//   node test_serve.js
'use strict';

const assert = require('assert');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { serve } = require('../../tools/web-serve.js');

function get(port, rawPath, method = 'GET') {
  return new Promise((resolve, reject) => {
    // The path goes out exactly as written (no normalising by a client library).
    const req = http.request({ host: '127.0.0.1', port, method, path: rawPath }, (res) => {
      let body = '';
      res.on('data', (c) => { body += c; });
      res.on('end', () => resolve({ status: res.statusCode, type: res.headers['content-type'], body }));
    });
    req.on('error', reject);
    req.end();
  });
}

async function main() {
  const top = fs.mkdtempSync(path.join(os.tmpdir(), 'plimbo-serve-'));
  const site = path.join(top, 'site');
  fs.mkdirSync(path.join(site, 'sub'), { recursive: true });
  fs.writeFileSync(path.join(site, 'index.html'), 'page');
  fs.writeFileSync(path.join(site, 'plimbo.wasm'), 'wasm');
  fs.writeFileSync(path.join(top, 'secret.txt'), 'secret');
  fs.symlinkSync(path.join(top, 'secret.txt'), path.join(site, 'link.txt'));
  const server = await new Promise((resolve) => serve(site, 0, resolve));
  const { port } = server.address();
  try {
    const cases = [
      ['/', 200, 'page'],
      ['/index.html?x=1', 200, 'page'],
      ['/plimbo.wasm', 200, 'wasm'],
      ['/missing.js', 404],
      ['/sub', 404],
      ['/../secret.txt', 404],
      ['/%2e%2e/secret.txt', 404],
      ['/sub/..%2f..%2fsecret.txt', 404],
      ['/link.txt', 404],
      ['/%', 400],
    ];
    for (const [p, status, body] of cases) {
      const r = await get(port, p);
      assert.strictEqual(r.status, status, `${p}: status ${r.status}`);
      if (body) assert.strictEqual(r.body, body, `${p}: body`);
      assert.ok(!r.body.includes('secret'), `${p} leaked the file outside`);
    }
    assert.strictEqual((await get(port, '/plimbo.wasm')).type, 'application/wasm');
    assert.strictEqual((await get(port, '/', 'POST')).status, 405);
    console.log(`${cases.length + 2} requests answered as they should`);
  } finally {
    server.close();
    fs.rmSync(top, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.error(e.message);
  process.exit(1);
});
