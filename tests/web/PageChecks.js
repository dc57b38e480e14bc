// What the page's tests share: the page's folder served from localhost as a player gets it,
// a headless Chromium on it, named checks that report one line each, and the game's trace.
'use strict';

const { Browser } = require('./WebDriver.js');
const { serve } = require('../../tools/web-serve.js');

const kLoadMs = 20000;

class PageChecks {
  // Serves `webDir` (on `port`, or any free one) and starts a browser of `windowSize`.
  static async start(webDir, windowSize, port = 0) {
    const server = await PageChecks.serve(webDir, port);
    const browser = await Browser.start(windowSize);
    return new PageChecks(webDir, server, browser);
  }

  // A server that lets go of every connection when it closes, so a closed one is gone for the
  // browser at once (no kept-alive socket answers any more).
  static serve(webDir, port) {
    return new Promise((resolve) => {
      const server = serve(webDir, port, resolve);
      const sockets = new Set();
      server.on('connection', (s) => {
        sockets.add(s);
        s.on('close', () => sockets.delete(s));
      });
      server.stop = () => new Promise((done) => {
        server.close(() => done());
        sockets.forEach((s) => s.destroy());
      });
    });
  }

  constructor(webDir, server, browser) {
    this.webDir = webDir;
    this.server = server;
    this.browser = browser;
    this.base = `http://127.0.0.1:${server.address().port}/index.html`;
    this.results = [];
    this.loadMs = kLoadMs;
  }

  run(script, ...args) { return this.browser.run(script, ...args); }
  waitFor(script, what, timeoutMs = kLoadMs) { return this.browser.waitFor(script, timeoutMs, what); }

  // What a failed check prints about the page.
  describe() {
    return this.run(`return JSON.stringify({ report: { ...window.plimbo, shots: Object.keys(window.plimbo.shots) },
      ended: !document.getElementById('ended').hidden, dialog: document.getElementById('failure').open,
      box: document.getElementById('failure-text').textContent })`);
  }

  async check(name, body) {
    const started = Date.now();
    try {
      await body();
      this.results.push({ name, ok: true });
      console.log(`ok   ${name} (${Date.now() - started} ms)`);
    } catch (e) {
      this.results.push({ name, ok: false });
      console.log(`FAIL ${name}: ${e.message}`);
      console.log(`     the page: ${await this.describe().catch((err) => err.message)}`);
    }
  }

  // Opens the page at `query` (and `hash`) and waits for the game's first picture.
  async open(query = '', hash = '') {
    await this.browser.open(`${this.base}${query}${hash}`);
    await this.waitFor('return window.plimbo.firstPictureMs', 'the first picture');
  }

  // Waits until the trace holds every one of the '|'-separated texts.
  waitTrace(pattern, what) {
    return this.waitFor(`return ${JSON.stringify(pattern)}.split('|').every((p) => window.plimbo.trace().includes(p))`, what);
  }

  // The trace's events so far, as objects.
  async events(ev) {
    const lines = (await this.run('return window.plimbo.trace()')).split('\n').filter(Boolean).map((l) => JSON.parse(l));
    return ev ? lines.filter((l) => l.ev === ev) : lines;
  }

  async chooseFile(file) {
    const id = await this.browser.element('#levelfile');
    await this.browser.command('POST', `/element/${id}/value`, { text: file });
  }

  // The box's text once it is open.
  async boxText() {
    await this.waitFor('return document.getElementById("failure").open', 'the box');
    return this.run('return document.getElementById("failure-text").textContent');
  }

  async finish() {
    await this.browser.stop();
    await this.server.stop();
    const failed = this.results.filter((r) => !r.ok).length;
    console.log(`${this.results.length - failed} of ${this.results.length} checks passed`);
    return failed;
  }
}

module.exports = { PageChecks };
