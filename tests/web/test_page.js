// The page in a real browser: headless Chromium through chromedriver, the page served from
// localhost as a player gets it. Checks the first picture against the native runner's, the
// real keyboard path, a replayed level (trace and pictures against the native runner's), a
// level file chosen on the page, the failure dialog, and "End" with its start-again button.
//   node test_page.js WEB_DIR NATIVE_PLIMBO GAME_DIR REPLAY_DIR FIXTURE_DIR
// Prints one line per check and the load time; exits 1 when any check fails.
'use strict';

const childProcess = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { Browser, Keys } = require('./WebDriver.js');
const { readBmp, fromRgbaBase64, compareOutsideTexts, redInk, blackInk } = require('./Pictures.js');
const { serve } = require('../../tools/web-serve.js');

const [webDir, nativeGame, gameDir, replayDir, fixtureDir] = process.argv.slice(2).map((p) => path.resolve(p));
if (!fixtureDir) {
  console.error('usage: node test_page.js WEB_DIR NATIVE_PLIMBO GAME_DIR REPLAY_DIR FIXTURE_DIR');
  process.exit(2);
}
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'plimbo-page-'));
const kLoadMs = 20000;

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

const results = [];
let describePage = async () => '';
async function check(name, body) {
  const started = Date.now();
  try {
    await body();
    results.push({ name, ok: true });
    console.log(`ok   ${name} (${Date.now() - started} ms)`);
  } catch (e) {
    results.push({ name, ok: false });
    console.log(`FAIL ${name}: ${e.message}`);
    console.log(`     the page: ${await describePage().catch((err) => err.message)}`);
  }
}

function expectNoFaults(faults, what) {
  if (faults.length) throw new Error(`${what}: ${faults.join('; ')}`);
}

async function main() {
  const server = await new Promise((resolve) => serve(webDir, 0, resolve));
  const base = `http://127.0.0.1:${server.address().port}/index.html`;
  const browser = await Browser.start({ windowWidth: 1400, windowHeight: 1200 });
  const run = (script) => browser.run(script);
  describePage = () => run(`return JSON.stringify({ report: { ...window.plimbo, shots: Object.keys(window.plimbo.shots) },
    ended: !document.getElementById('ended').hidden, dialog: document.getElementById('failure').open })`);
  const waitTrace = (pattern, what) =>
    browser.waitFor(`return ${JSON.stringify(pattern)}.split('|').every((p) => window.plimbo.trace().includes(p))`, kLoadMs, what);
  const chooseFile = async (file) => {
    const el = await browser.command('POST', '/element', { using: 'css selector', value: '#levelfile' });
    await browser.command('POST', `/element/${Object.values(el)[0]}/value`, { text: file });
  };
  try {
    await check('the page has every sheet and level; its first picture is the menu as the native runner draws it, scaled by 2', async () => {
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

    await check('"Full screen" puts the picture on the whole screen, scaled again', async () => {
      const button = await browser.command('POST', '/element', { using: 'css selector', value: '#fullscreen' });
      await browser.command('POST', `/element/${Object.values(button)[0]}/click`, {});
      await browser.waitFor('return document.fullscreenElement && document.fullscreenElement.id === "stage"', kLoadMs, 'full screen');
      // Headless Chromium's screen is 800 x 600: a factor of 1 is the largest that fits.
      await browser.waitFor('return document.getElementById("screen").style.width === "640px"', kLoadMs, 'the picture at 640 x 480');
      await run('document.exitFullscreen(); return 1');
      await browser.waitFor('return !document.fullscreenElement && document.getElementById("screen").style.width === "1280px"', kLoadMs, 'the window again');
    });

    await check('Return and Esc from the real keyboard start a game and open the menu', async () => {
      await browser.open(`${base}?trace=1`);
      await browser.waitFor('return window.plimbo.firstPictureMs', kLoadMs, 'the first picture');
      await browser.press(Keys.Return);
      await waitTrace('"ev":"level","flip"', 'the level to start');
      await browser.press(Keys.Escape);
      await waitTrace('"ev":"menu","flip"|"NoGame":0', 'the menu with a game in progress');
    });

    await check('a replayed level gives the native trace and pictures, and plays its sounds', async () => {
      const keys = path.join(replayDir, 'Level1.keys');
      const last = Number(fs.readFileSync(keys, 'utf8').trim().split('\n').pop().split(/\s/)[0]);
      const shots = [Math.floor(last / 2), last];
      const script = 'data:text/plain,' + encodeURIComponent(fs.readFileSync(keys, 'utf8'));
      const url = `${base}?trace=1&shots=${shots.join(',')}&keys=${encodeURIComponent(script)}`;
      await browser.open(url);
      await browser.press(Keys.Shift); // not one of the game's keys, but it lets the page make sound
      await browser.waitFor(`return window.plimbo.flips > ${last}`, kLoadMs + last * 50, `flip ${last}`);
      const pace = await run('return (window.plimbo.flips - 1) * 1000 / (window.plimbo.lastPictureMs - window.plimbo.runFirstPictureMs)');
      console.log(`     pictures a second in play: ${pace.toFixed(1)}`);
      const native = nativeRun('level1', keys, last, shots);
      const page = await run('return window.plimbo.trace()');
      // The music commands name the song in the game's folder, which the page calls /game.
      const nativeTrace = native.trace.split(JSON.stringify(gameDir + '/').slice(1, -1)).join('/game/');
      if (traceBefore(page, last) !== traceBefore(nativeTrace, last)) {
        fs.writeFileSync(path.join(work, 'page.jsonl'), page);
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

    await check('a chosen level file plays at once', async () => {
      await browser.open(`${base}?trace=1`);
      await browser.waitFor('return window.plimbo.firstPictureMs', kLoadMs, 'the first picture');
      await chooseFile(path.join(fixtureDir, 'Tiny.dat'));
      await browser.waitFor('return window.plimbo.runs === 2 && window.plimbo.flips > 0', kLoadMs, 'the new game');
      await browser.press(Keys.Return);
      await waitTrace('"ev":"frame"', 'the first frame of play');
      const frame = JSON.parse((await run('return window.plimbo.trace()')).split('\n').find((l) => l.includes('"ev":"frame"')));
      if (frame.PlayerX !== 32 || frame.PlayerY !== 64) throw new Error(`the player starts at ${frame.PlayerX}, ${frame.PlayerY}`);
    });

    await check('a level dropped on the page plays at once', async () => {
      await browser.open(`${base}?trace=1`);
      await browser.waitFor('return window.plimbo.firstPictureMs', kLoadMs, 'the first picture');
      await browser.command('POST', '/execute/sync', {
        script: `const data = new DataTransfer();
          data.items.add(new File([arguments[0]], 'My level.dat'));
          document.getElementById('stage').dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true }));`,
        args: [fs.readFileSync(path.join(fixtureDir, 'Tiny.dat'), 'latin1')],
      });
      await browser.waitFor('return window.plimbo.runs === 2 && window.plimbo.flips > 0', kLoadMs, 'the new game');
      await browser.press(Keys.Return);
      await waitTrace('"ev":"frame"', 'the first frame of play');
      const frame = JSON.parse((await run('return window.plimbo.trace()')).split('\n').find((l) => l.includes('"ev":"frame"')));
      if (frame.PlayerX !== 32 || frame.PlayerY !== 64) throw new Error(`the player starts at ${frame.PlayerX}, ${frame.PlayerY}`);
      const shown = await run('return document.getElementById("playing").textContent');
      if (shown !== 'Playing My_level.dat') throw new Error(`the page says "${shown}"`);
    });

    await check('a failure shows the dialog, then the ended page', async () => {
      // A chosen file starts at once, without the menu: the broken one fails before any picture.
      await chooseFile(path.join(fixtureDir, 'Broken.dat'));
      await browser.waitFor('return window.plimbo.runs === 3', kLoadMs, 'the new game');
      await browser.waitFor('return document.getElementById("failure").open', kLoadMs, 'the failure dialog');
      const shown = await run('return [document.getElementById("failure-title").textContent, document.getElementById("failure-text").textContent]');
      if (shown[0] !== 'FEIL!' || shown[1] !== 'Feil: 13, Type mismatch') throw new Error(`the dialog says ${JSON.stringify(shown)}`);
      await browser.press(Keys.Return); // its OK button has the focus
      await browser.waitFor('return !document.getElementById("ended").hidden && window.plimbo.exitStatus === 1', kLoadMs, 'the ended page');
    });

    await check('"End" leaves the ended page, whose button starts again', async () => {
      await browser.open(base);
      await browser.waitFor('return window.plimbo.firstPictureMs', kLoadMs, 'the first picture');
      // Down, S (Down's twin, as on the desktop), Down: the End line.
      for (const key of [Keys.Down, 's', Keys.Down]) await browser.press(key);
      await browser.press(Keys.Return);
      await browser.waitFor('return !document.getElementById("ended").hidden && window.plimbo.exitStatus === 0', kLoadMs, 'the ended page');
      if (!(await run('return document.getElementById("screen").hidden'))) throw new Error('the picture is still shown');
      await run('document.getElementById("again").click()');
      await browser.waitFor('return window.plimbo.runs === 2 && window.plimbo.flips > 0 && !document.getElementById("screen").hidden', kLoadMs, 'the game again');
    });
  } finally {
    await browser.stop();
    server.close();
  }
  const failed = results.filter((r) => !r.ok).length;
  if (!failed) fs.rmSync(work, { recursive: true, force: true });
  console.log(`${results.length - failed} of ${results.length} checks passed`);
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
