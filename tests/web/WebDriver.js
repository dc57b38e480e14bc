// A headless Chromium driven through chromedriver's plain HTTP protocol (W3C WebDriver): no
// client library, only node's http module.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const http = require('http');
const net = require('net');
const os = require('os');
const path = require('path');

function freePort() {
  return new Promise((resolve, reject) => {
    const s = net.createServer();
    s.once('error', reject);
    s.listen(0, '127.0.0.1', () => {
      const { port } = s.address();
      s.close(() => resolve(port));
    });
  });
}

function request(port, method, urlPath, body) {
  const data = body === undefined ? undefined : JSON.stringify(body);
  return new Promise((resolve, reject) => {
    const req = http.request(
      {
        host: '127.0.0.1', port, method, path: urlPath,
        headers: data ? { 'Content-Type': 'application/json', 'Content-Length': Buffer.byteLength(data) } : {},
      },
      (res) => {
        let text = '';
        res.setEncoding('utf8');
        res.on('data', (c) => { text += c; });
        res.on('end', () => {
          let json = null;
          try { json = JSON.parse(text); } catch (e) { /* not JSON */ }
          if (res.statusCode >= 400 || !json) {
            const why = json && json.value ? `${json.value.error}: ${json.value.message}` : text;
            reject(new Error(`${method} ${urlPath}: ${res.statusCode} ${why}`));
          } else {
            resolve(json.value);
          }
        });
      });
    req.on('error', reject);
    if (data) req.write(data);
    req.end();
  });
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// W3C key values of the keys the game reads.
const Keys = { Return: '\uE007', Escape: '\uE00C', Left: '\uE012', Up: '\uE013', Right: '\uE014', Down: '\uE015', Shift: '\uE008', Space: '\uE00D' };

class Browser {
  // Starts chromedriver and a fresh headless Chromium with its own profile folder.
  static async start({ windowWidth = 1400, windowHeight = 1100 } = {}) {
    const port = await freePort();
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'plimbo-chromium-'));
    const driver = childProcess.spawn('chromedriver', [`--port=${port}`], { stdio: ['ignore', 'ignore', 'pipe'] });
    let driverErr = '';
    driver.stderr.on('data', (d) => { driverErr += d; });
    const b = new Browser(port, driver, profile);
    for (let i = 0; ; ++i) {
      try {
        const status = await request(port, 'GET', '/status');
        if (status.ready) break;
      } catch (e) {
        if (i > 100) {
          b.stop();
          throw new Error('chromedriver did not start: ' + driverErr);
        }
      }
      await sleep(50);
    }
    const args = [
      '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      `--user-data-dir=${profile}`, `--window-size=${windowWidth},${windowHeight}`,
    ];
    // Chromium's sandbox refuses to run as root; only then is it turned off.
    if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
    const binary = ['/usr/bin/chromium', '/usr/bin/chromium-browser'].find((f) => fs.existsSync(f));
    const chromeOptions = { args };
    if (binary) chromeOptions.binary = binary;
    try {
      const session = await request(port, 'POST', '/session', {
        capabilities: { alwaysMatch: { 'goog:chromeOptions': chromeOptions, 'goog:loggingPrefs': { browser: 'ALL' } } },
      });
      b.session = session.sessionId;
    } catch (e) {
      b.stop();
      throw e;
    }
    return b;
  }

  constructor(port, driver, profile) {
    this.port = port;
    this.driver = driver;
    this.profile = profile;
    this.session = null;
  }

  command(method, what, body) {
    return request(this.port, method, `/session/${this.session}${what}`, body);
  }

  open(url) { return this.command('POST', '/url', { url }); }

  // Runs `script` (a function body) in the page and answers its return value.
  run(script, ...args) { return this.command('POST', '/execute/sync', { script, args }); }

  // Polls `script` until it answers something truthy, or fails after `timeoutMs`.
  async waitFor(script, timeoutMs, what) {
    const end = Date.now() + timeoutMs;
    for (;;) {
      const v = await this.run(script);
      if (v) return v;
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
      await sleep(20);
    }
  }

  // Presses and lets go of `key` (a Keys value) as a player would, through the real input path.
  // The game polls its keys (the menu every 50 ms or so), so a press is held, and the key
  // stays up for a while after it, long enough for a poll to see each.
  press(key, holdMs = 100, upMs = 100) {
    return this.command('POST', '/actions', {
      actions: [{
        type: 'key', id: 'keyboard',
        actions: [{ type: 'keyDown', value: key }, { type: 'pause', duration: holdMs }, { type: 'keyUp', value: key }, { type: 'pause', duration: upMs }],
      }],
    });
  }

  // A Chrome DevTools command (window size, device emulation, touch input).
  cdp(cmd, params = {}) { return this.command('POST', '/goog/cdp/execute', { cmd, params }); }

  // The page's inner size as a desktop window (dpr 1) or a phone (touch, dpr 3) of that size.
  async emulate({ width, height, phone = false }) {
    await this.cdp('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: phone ? 3 : 1, mobile: phone });
    await this.cdp('Emulation.setTouchEmulationEnabled', { enabled: phone, maxTouchPoints: phone ? 5 : 1 });
  }

  // Fingers down on, or lifted from, the page's points [{ x, y }] (CSS pixels); every finger
  // already down and not lifted stays where it is.
  touch(type, points) {
    return this.cdp('Input.dispatchTouchEvent', { type, touchPoints: points.map((p, id) => ({ x: p.x, y: p.y, id })) });
  }

  // The console lines since the last call: [{ level, message }].
  consoleLines() { return this.command('POST', '/se/log', { type: 'browser' }); }

  // The element matching `css` (an id to pass to element commands).
  async element(css) {
    return Object.values(await this.command('POST', '/element', { using: 'css selector', value: css }))[0];
  }

  click(css) { return this.element(css).then((id) => this.command('POST', `/element/${id}/click`, {})); }

  async stop() {
    if (this.session) {
      try { await this.command('DELETE', ''); } catch (e) { /* the browser is gone already */ }
      this.session = null;
    }
    if (this.driver) {
      this.driver.kill();
      this.driver = null;
    }
    fs.rmSync(this.profile, { recursive: true, force: true });
  }
}

module.exports = { Browser, Keys, sleep };
