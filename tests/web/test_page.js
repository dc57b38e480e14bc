// The page in a real browser: headless Chromium through chromedriver, the page served from
// localhost as a player gets it. Checks the first picture against the native runner's, the
// real keyboard path, a replayed level (trace, pictures and sound against the native
// runner's), level files chosen, dropped and carried in links, a file that cannot be played
// (the game goes on under its box), the game's own failure box, "End" with its start-again
// button, the level list and Continue, a clean console, and a second visit with no server.
//   node test_page.js WEB_DIR NATIVE_PLIMBO GAME_DIR REPLAY_DIR FIXTURE_DIR
// Prints one line per check and the load time; exits 1 when any check fails.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { Keys, sleep } = require('./WebDriver.js');
const { readBmp, fromRgbaBase64, compareOutsideTexts, redInk, blackInk } = require('./Pictures.js');
const { PageChecks } = require('./PageChecks.js');

const [webDir, nativeGame, gameDir, replayDir, fixtureDir] = process.argv.slice(2).map((p) => path.resolve(p));
if (!fixtureDir) {
  console.error('usage: node test_page.js WEB_DIR NATIVE_PLIMBO GAME_DIR REPLAY_DIR FIXTURE_DIR');
  process.exit(2);
}
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'plimbo-page-'));
const kLoadMs = 20000;
// Long enough for a running game to have made several pictures.
const kStillMs = 400;

// The menu's four lines with no game (36 points, 58 pixels apart, the first at y 146) and the
// status line's three texts in play (24 points, 39 pixels high).
const box = (x0, y0, x1, y1) => ({ x0, y0, x1, y1 });
const kMenuTexts = [146, 204, 262, 320].map((y, k) => ({
  name: `menu line ${k}`, box: box(150, y, 490, y + 58), ink: k === 0 ? redInk : blackInk,
}));
const kPlayTexts = [
  { name: 'lives', box: box(10, 0, 110, 41), ink: redInk },
  { name: 'coins', box: box(535, 0, 640, 41), ink: redInk },
  { name: 'pictures a second', box: box(0, 37, 80, 80), ink: redInk },
];

// The native runner's trace and shots for `keys` (a file, or none) up to flip `frames`.
function nativeRun(name, keys, frames, shots) {
  const trace = path.join(work, `${name}.jsonl`);
  const args = ['--headless', '--game-dir', gameDir, '--frames', String(frames), '--trace', trace];
  if (keys) args.push('--input', keys);
  for (const f of shots) args.push('--shot', `${f}=${path.join(work, `${name}-${f}.bmp`)}`);
  childProcess.execFileSync(nativeGame, args, { stdio: 'inherit' });
  return {
    trace: fs.readFileSync(trace, 'utf8'),
    shot: (f) => readBmp(path.join(work, `${name}-${f}.bmp`)),
  };
}

// The trace lines of events before flip `flips` was made.
const traceBefore = (text, flips) => text.split('\n').filter((l) => l && JSON.parse(l).flip < flips).join('\n');

function expectNoFaults(faults, what) {
  if (faults.length) throw new Error(`${what}: ${faults.join('; ')}`);
}

async function main() {
  const page = await PageChecks.start(webDir, { windowWidth: 1400, windowHeight: 1200 });
  const { browser, base } = page;
  const run = (script) => browser.run(script);
  const tiny = fs.readFileSync(path.join(fixtureDir, 'Tiny.dat'));
  const firstFrame = async () => (await page.events('frame'))[0];
  try {
    await page.check('the page has every sheet and level; its first picture is the menu as the native runner draws it, scaled by 2', async () => {
      await browser.open(`${base}?shots=1`);
      const ms = await browser.waitFor('return window.plimbo.shots[1] && window.plimbo.firstPictureMs', kLoadMs, 'the first picture');
      console.log(`     page load to first picture: ${Math.round(ms)} ms`);
      const onPage = (await run('return window.plimbo.gameFiles()')).sort();
      const staged = fs.readdirSync(gameDir).filter((f) => /^Level\d+\.dat$|^(Ting|Ani)\.bmp$/.test(f)).sort();
      if (onPage.join(' ') !== staged.join(' ')) throw new Error(`the page has ${onPage.join(' ')}; the game folder ${staged.join(' ')}`);
      const width = await run('return document.getElementById("screen").style.width');
      if (width !== '1280px') throw new Error(`the picture is ${width} wide in a 1400 x 1200 window`);
      const native = nativeRun('menu', null, 1, [1]);
      expectNoFaults(compareOutsideTexts(native.shot(1), fromRgbaBase64(await run('return window.plimbo.shots[1]')), kMenuTexts), 'menu');
    });

    await page.check('Return and Esc from the real keyboard start a game and open the menu', async () => {
      await page.open('?trace=1');
      await browser.press(Keys.Return);
      await page.waitTrace('"ev":"level","flip"', 'the level to start');
      await browser.press(Keys.Escape);
      await page.waitTrace('"ev":"menu","flip"|"NoGame":0', 'the menu with a game in progress');
    });

    await page.check('a replayed level gives the native trace and pictures, and its sounds reach the speaker', async () => {
      const keys = path.join(replayDir, 'Level1.keys');
      const last = Number(fs.readFileSync(keys, 'utf8').trim().split('\n').pop().split(/\s/)[0]);
      const shots = [Math.floor(last / 2), last];
      const script = 'data:text/plain,' + encodeURIComponent(fs.readFileSync(keys, 'utf8'));
      const url = `${base}?trace=1&shots=${shots.join(',')}&keys=${encodeURIComponent(script)}`;
      await browser.open(url);
      await browser.press(Keys.Return); // the live keys are not the game's: the sound's start
      await browser.waitFor('return window.plimbo.audioState() === "running"', kLoadMs, 'the sound to run');
      await browser.waitFor('return window.plimbo.soundPeak() > 0.01', kLoadMs, 'sound from the speaker');
      await browser.waitFor(`return window.plimbo.flips > ${last}`, kLoadMs + last * 50, `flip ${last}`);
      const pace = await run('return (window.plimbo.flips - 1) * 1000 / (window.plimbo.lastPictureMs - window.plimbo.runFirstPictureMs)');
      console.log(`     pictures a second in play: ${pace.toFixed(1)}`);
      const native = nativeRun('level1', keys, last, shots);
      const onPage = await run('return window.plimbo.trace()');
      // The music commands name the song in the game's folder, which the page calls /game.
      const nativeTrace = native.trace.split(JSON.stringify(gameDir + '/').slice(1, -1)).join('/game/');
      if (traceBefore(onPage, last) !== traceBefore(nativeTrace, last)) {
        fs.writeFileSync(path.join(work, 'page.jsonl'), onPage);
        throw new Error(`the traces differ (kept in ${work})`);
      }
      for (const f of shots) {
        const got = fromRgbaBase64(await run(`return window.plimbo.shots[${f}]`));
        expectNoFaults(compareOutsideTexts(native.shot(f), got, kPlayTexts), `flip ${f}`);
      }
      // The song the game opened and played, and the coins' effect once the sounds were decoded.
      const sounds = (await run('return window.plimbo.sounds')).map((p) => p.file);
      for (const file of ['bomber.ogg', 'jingle.wav']) {
        if (!sounds.includes(file)) throw new Error(`${file} never played; sounds: ${sounds.join(' ')}`);
      }
    });

    await page.check('a chosen level file plays at once, and "Copy link" gives its link', async () => {
      await page.open('?trace=1');
      await page.chooseFile(path.join(fixtureDir, 'Tiny.dat'));
      await browser.waitFor('return window.plimbo.runs === 2 && window.plimbo.flips > 0', kLoadMs, 'the new game');
      await browser.press(Keys.Return);
      await page.waitTrace('"ev":"frame"', 'the first frame of play');
      const frame = await firstFrame();
      if (frame.PlayerX !== 32 || frame.PlayerY !== 64) throw new Error(`the player starts at ${frame.PlayerX}, ${frame.PlayerY}`);
      await browser.click('#copylink');
      const link = await browser.waitFor('const l = document.getElementById("link"); return !l.hidden && l.value', kLoadMs, 'the link');
      const [address, data] = link.split('#level=');
      if (address !== base) throw new Error(`the link is to ${address}`);
      const bytes = zlib.inflateRawSync(Buffer.from(data, 'base64url'));
      if (!bytes.equals(tiny)) throw new Error(`the link holds ${JSON.stringify(bytes.toString('latin1'))}`);
    });

    await page.check('a level dropped on the page plays at once', async () => {
      await page.open('?trace=1');
      await browser.command('POST', '/execute/sync', {
        script: `const data = new DataTransfer();
          data.items.add(new File([arguments[0]], 'My level.dat'));
          document.getElementById('stage').dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true }));`,
        args: [tiny.toString('latin1')],
      });
      await browser.waitFor('return window.plimbo.runs === 2 && window.plimbo.flips > 0', kLoadMs, 'the new game');
      await browser.press(Keys.Return);
      await page.waitTrace('"ev":"frame"', 'the first frame of play');
      const frame = await firstFrame();
      if (frame.PlayerX !== 32 || frame.PlayerY !== 64) throw new Error(`the player starts at ${frame.PlayerX}, ${frame.PlayerY}`);
      const shown = await run('return document.getElementById("playing").textContent');
      if (shown !== 'Playing My_level.dat') throw new Error(`the page says "${shown}"`);
    });

    await page.check('a file that cannot be played keeps the game: held under its box, on again after Return', async () => {
      await page.open('?trace=1');
      await browser.press(Keys.Return);
      await page.waitTrace('"ev":"frame"', 'play');
      // Its first line holds one number: the header's second value is read from line 2.
      await page.chooseFile(path.join(fixtureDir, 'Random.dat'));
      const text = await page.boxText();
      const wanted = 'Random.dat cannot be played: Feil: 13, Type mismatch (line 2)';
      if (text !== wanted) throw new Error(`the box says "${text}", not "${wanted}"`);
      await sleep(kStillMs / 2); // the picture that was on its way when the box opened
      const held = await run('return [window.plimbo.flips, window.plimbo.trace().length]');
      await browser.press(Keys.Right, kStillMs); // reaches the box, not the game
      const still = await run('return [window.plimbo.flips, window.plimbo.trace().length, document.getElementById("failure").open]');
      if (still[0] !== held[0] || still[1] !== held[1]) throw new Error(`the game ran under the box: ${held} then ${still}`);
      if (!still[2]) throw new Error('Right closed the box');
      const xBefore = (await page.events('frame')).pop().PlayerX;
      await browser.press(Keys.Return);
      await browser.waitFor(`return !document.getElementById("failure").open && window.plimbo.flips > ${held[0] + 10}`, kLoadMs, 'the game to go on');
      const after = await run('return [window.plimbo.runs, document.getElementById("playing").textContent]');
      if (after[0] !== 1 || after[1] !== '') throw new Error(`runs and bar after the box: ${after}`);
      const frames = await page.events('frame');
      if (frames.some((f) => f.PlayerX !== xBefore)) throw new Error('Right held in the box moved the player');
      if ((await page.events('level')).length !== 1) throw new Error('the level started again');
    });

    await page.check('a level whose first picture fails is refused before it replaces the game', async () => {
      // Its start is in range, but the picture around it reaches column 1024, past 16 bits.
      const wide = path.join(work, 'Wide.dat');
      const lastCol = 1030;
      fs.writeFileSync(wide, `${lastCol},2\r\n\r\n${'A'.repeat(1015)}Y${'A'.repeat(lastCol - 1015)}\r\n${'B'.repeat(lastCol + 1)}\r\n`);
      await page.chooseFile(wide);
      const text = await page.boxText();
      if (text !== 'Wide.dat cannot be played: Feil: 6, Overflow') throw new Error(`the box says "${text}"`);
      await browser.press(Keys.Return);
      await browser.waitFor('return !document.getElementById("failure").open && window.plimbo.runs === 1', kLoadMs, 'the same game');
    });

    await page.check('Space and Esc close a box as well', async () => {
      for (const key of [Keys.Space, Keys.Escape]) {
        await page.chooseFile(path.join(fixtureDir, 'Broken.dat'));
        const text = await page.boxText();
        if (text !== 'Broken.dat cannot be played: Feil: 13, Type mismatch (line 1)') throw new Error(`the box says "${text}"`);
        await browser.press(key);
        await browser.waitFor('return !document.getElementById("failure").open', kLoadMs, 'the box to close');
      }
      const menus = (await page.events('menu')).filter((m) => m.NoGame === 0);
      if (menus.length) throw new Error('Esc in the box opened the game\'s menu');
    });

    await page.check('a #level= link plays its level, padded or not; one that does not decode is a box', async () => {
      const data = zlib.deflateRawSync(tiny).toString('base64'); // with its "=" padding
      const url = data.replace(/\+/g, '-').replace(/\//g, '_');
      for (const [k, link] of [url, url.replace(/=+$/, '')].entries()) {
        await page.open(`?trace=1&link=${k}`, `#level=${link}`);
        await browser.press(Keys.Return);
        await page.waitTrace('"ev":"frame"', 'the first frame of play');
        const frame = await firstFrame();
        if (frame.PlayerX !== 32 || frame.PlayerY !== 64) throw new Error(`the player starts at ${frame.PlayerX}, ${frame.PlayerY}`);
      }
      await browser.open(`${base}?trace=1#level=AAAA`);
      const text = await page.boxText();
      if (!text.startsWith('This link holds no level: ')) throw new Error(`the box says "${text}"`);
      await browser.press(Keys.Return);
      await browser.waitFor('return window.plimbo.flips > 0 && window.plimbo.runs === 1', kLoadMs, 'the menu');
    });

    await page.check('a failure the game meets in play shows its box, then the ended page', async () => {
      // The start is near the last column the game's 16-bit pixels reach: the level starts,
      // and walking right overflows.
      const far = path.join(work, 'Far.dat');
      const lastCol = 1023;
      fs.writeFileSync(far, `${lastCol},2\r\n\r\n${'A'.repeat(lastCol - 1)}YA\r\n${'B'.repeat(lastCol + 1)}\r\n`);
      await page.open('?trace=1');
      await page.chooseFile(far);
      await browser.waitFor('return window.plimbo.runs === 2 && window.plimbo.flips > 0', kLoadMs, 'the new game');
      await browser.command('POST', '/actions', {
        actions: [{ type: 'key', id: 'keyboard', actions: [{ type: 'keyDown', value: Keys.Right }] }],
      });
      const text = await page.boxText();
      await browser.command('DELETE', '/actions');
      const title = await run('return document.getElementById("failure-title").textContent');
      if (title !== 'FEIL!' || text !== 'Feil: 6, Overflow') throw new Error(`the box says ${JSON.stringify([title, text])}`);
      await browser.press(Keys.Return);
      await browser.waitFor('return !document.getElementById("ended").hidden && window.plimbo.exitStatus === 1', kLoadMs, 'the ended page');
    });

    await page.check('"End" leaves the ended page, whose button starts again', async () => {
      await page.open();
      // Down, S (Down's twin, as on the desktop), Down: the End line.
      for (const key of [Keys.Down, 's', Keys.Down]) await browser.press(key);
      await browser.press(Keys.Return);
      await browser.waitFor('return !document.getElementById("ended").hidden && window.plimbo.exitStatus === 0', kLoadMs, 'the ended page');
      if (!(await run('return document.getElementById("screen").hidden'))) throw new Error('the picture is still shown');
      await run('document.getElementById("again").click()');
      await browser.waitFor('return window.plimbo.runs === 2 && window.plimbo.flips > 0 && !document.getElementById("screen").hidden', kLoadMs, 'the game again');
    });

    await page.check('the level list plays a shipped level at once; Continue plays on from the furthest one', async () => {
      await page.open('?trace=1');
      await run('localStorage.clear(); return 1');
      await page.open('?trace=1');
      if (!(await run('return document.getElementById("continue").hidden'))) throw new Error('Continue is offered before any level was reached');
      const listed = await run('return [...document.getElementById("levels").options].map((o) => o.value).filter(Boolean).join(" ")');
      const shipped = fs.readdirSync(gameDir).map((f) => /^Level(\d+)\.dat$/.exec(f)).filter(Boolean).map((m) => Number(m[1])).sort((a, b) => a - b);
      if (listed !== shipped.join(' ')) throw new Error(`the list holds ${listed}`);
      await run('const s = document.getElementById("levels"); s.value = "3"; s.dispatchEvent(new Event("change")); return 1');
      await browser.waitFor('return window.plimbo.runs === 2', kLoadMs, 'the new game');
      await page.waitTrace('"ev":"level","flip":0,"n":3', 'level 3 at once');
      await browser.waitFor('return localStorage.getItem("plimbo.furthestLevel") === "3"', kLoadMs, 'level 3 kept');
      await page.open('?trace=1');
      const label = await run('const c = document.getElementById("continue"); return !c.hidden && c.textContent');
      if (label !== 'Continue at level 3') throw new Error(`Continue says ${JSON.stringify(label)}`);
      await browser.click('#continue');
      await browser.waitFor('return window.plimbo.runs === 2', kLoadMs, 'the new game');
      await page.waitTrace('"ev":"level","flip":0,"n":3', 'level 3 again');
    });

    await page.check('nothing uncaught reached the console while games were replaced and ended', async () => {
      const lines = await browser.consoleLines();
      const bad = lines.filter((l) => l.level === 'SEVERE' && !/favicon/.test(l.message));
      if (bad.length) throw new Error(bad.map((l) => l.message).join(' | '));
    });

    await page.check('the page can be installed, and a second visit plays with the server stopped', async () => {
      await page.open();
      await browser.waitFor(`return navigator.serviceWorker.ready.then(() => caches.open('plimbo-page'))
        .then((c) => c.keys()).then((k) => (window.plimbo.kept = k.length)) && window.plimbo.kept >= 17`, kLoadMs, 'the files kept');
      const manifest = await browser.cdp('Page.getAppManifest');
      if (manifest.errors.length) throw new Error(`the manifest: ${JSON.stringify(manifest.errors)}`);
      const { installabilityErrors } = await browser.cdp('Page.getInstallabilityErrors');
      if (installabilityErrors.length) throw new Error(`not installable: ${JSON.stringify(installabilityErrors)}`);
      await page.server.stop();
      await page.open('?trace=1');
      await browser.press(Keys.Return);
      await page.waitTrace('"ev":"frame"', 'play with no server');
    });
  } finally {
    failed = await page.finish();
  }
  if (!failed) fs.rmSync(work, { recursive: true, force: true });
  process.exit(failed ? 1 : 0);
}

let failed = 0;
main().catch((e) => {
  console.error(e);
  process.exit(1);
});
