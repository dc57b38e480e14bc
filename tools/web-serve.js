// Serves a static folder on localhost: the page of the browser build (./run.sh --web) and the
// browser tests. Only files under the folder are served, only GET and HEAD.
//   node tools/web-serve.js FOLDER [PORT]     (PORT 0 or none: any free port)
// Prints "Serving FOLDER at http://127.0.0.1:PORT/" once it listens.
'use strict';

const fs = require('fs');
const http = require('http');
const path = require('path');

const kTypes = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.otf': 'font/otf',
  '.ogg': 'audio/ogg',
  '.wav': 'audio/wav',
  '.dat': 'text/plain; charset=utf-8',
  '.keys': 'text/plain; charset=utf-8',
  '.txt': 'text/plain; charset=utf-8',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// Starts serving `folder`; calls back with the server once it listens.
function serve(folder, port, onListening) {
  const root = fs.realpathSync(folder);
  const server = http.createServer((req, res) => {
    if (req.method !== 'GET' && req.method !== 'HEAD') {
      res.writeHead(405, { Allow: 'GET, HEAD' });
      res.end();
      return;
    }
    let rel;
    try {
      rel = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    } catch (e) {
      res.writeHead(400);
      res.end();
      return;
    }
    if (rel.endsWith('/')) rel += 'index.html';
    const file = path.resolve(root, '.' + path.posix.normalize('/' + rel));
    fs.realpath(file, (err, real) => {
      if (err || (real !== root && !real.startsWith(root + path.sep))) {
        res.writeHead(404, { 'Content-Type': 'text/plain' });
        res.end('not found\n');
        return;
      }
      fs.stat(real, (statErr, st) => {
        if (statErr || !st.isFile()) {
          res.writeHead(404, { 'Content-Type': 'text/plain' });
          res.end('not found\n');
          return;
        }
        res.writeHead(200, {
          'Content-Type': kTypes[path.extname(real).toLowerCase()] || 'application/octet-stream',
          'Content-Length': st.size,
          'Cache-Control': 'no-cache',
        });
        if (req.method === 'HEAD') res.end();
        else fs.createReadStream(real).pipe(res);
      });
    });
  });
  server.listen(port, '127.0.0.1', () => onListening(server));
  return server;
}

module.exports = { serve };

if (require.main === module) {
  const folder = process.argv[2];
  const port = Number(process.argv[3] || 0);
  if (!folder || !Number.isInteger(port) || port < 0 || port > 65535) {
    console.error('usage: node tools/web-serve.js FOLDER [PORT]');
    process.exit(2);
  }
  serve(folder, port, (server) => {
    console.log(`Serving ${folder} at http://127.0.0.1:${server.address().port}/ (Ctrl+C stops)`);
  }).on('error', (e) => {
    console.error(`web-serve: ${e.message}`);
    process.exit(1);
  });
}
