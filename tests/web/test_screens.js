// The page on the screens players have, in headless Chromium: an ordinary 1080p browser
// window, a small low one and a phone held upright (touch, three display pixels to a CSS
// pixel). The picture fits and the page never scrolls; on the phone the touch buttons walk
// and jump together; full screen keeps Esc for the game and has its own way out; Esc as the
// first key still lets the sound start.
//   node test_screens.js WEB_DIR
// Prints one line per check; exits 1 when any check fails.
'use strict';

const path = require('path');
const { Keys, sleep } = require('./WebDriver.js');
const { PageChecks } = require('./PageChecks.js');

const webDir = process.argv[2] && path.resolve(process.argv[2]);
if (!webDir) {
  console.error('usage: node test_screens.js WEB_DIR');
  process.exit(2);
}
const kTouchLabels = ['Left', 'Right', 'Up', 'Down', 'Return', 'Esc'];
// The smallest a button a thumb hits reliably may be, in CSS pixels.
const kThumb = 44;

// Where the picture and the touch buttons are, and whether the page scrolls.
const kMeasure = `const r = (e) => { const b = e.getBoundingClientRect(); return { x: b.x, y: b.y, w: b.width, h: b.height }; };
  const stage = document.getElementById('stage');
  return {
    window: { w: innerWidth, h: innerHeight },
    stage: r(stage),
    picture: r(document.getElementById('screen')),
    scrolls: document.documentElement.scrollWidth > innerWidth || document.documentElement.scrollHeight > innerHeight,
    buttons: [...document.querySelectorAll('#touch button')].filter((b) => b.offsetParent).map((b) => ({ label: b.getAttribute('aria-label'), ...r(b) })),
  };`;

const inside = (a, box) => a.x >= box.x - 0.5 && a.y >= box.y - 0.5 && a.x + a.w <= box.x + box.w + 0.5 && a.y + a.h <= box.y + box.h + 0.5;
const overlap = (a, b) => a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
const centre = (b) => ({ x: b.x + b.w / 2, y: b.y + b.h / 2 });

async function main() {
  const page = await PageChecks.start(webDir, {});
  const { browser } = page;
  const screenOn = async (size) => {
    await browser.emulate(size);
    await page.open('?trace=1');
    return page.run(kMeasure);
  };
  const expectFits = (m) => {
    const view = { x: 0, y: 0, ...m.window };
    if (m.scrolls) throw new Error('the page scrolls');
    if (!inside(m.picture, view)) throw new Error(`the picture ${JSON.stringify(m.picture)} is not inside the window`);
  };
  // The picture as large as the stage allows, to a pixel, on its limiting side.
  const expectExactFit = (m) => {
    const fills = Math.abs(m.picture.w - m.stage.w) <= 1 || Math.abs(m.picture.h - m.stage.h) <= 1;
    if (!fills || !inside(m.picture, m.stage)) throw new Error(`the picture ${JSON.stringify(m.picture)} does not fit the stage ${JSON.stringify(m.stage)}`);
  };
  const touchButtons = () => page.run(kMeasure).then((m) => Object.fromEntries(m.buttons.map((b) => [b.label, b])));
  const tap = async (button) => {
    await browser.touch('touchStart', [centre(button)]);
    await sleep(120);
    await browser.touch('touchEnd', []);
    await sleep(120);
  };
  try {
    await page.check('a 1920 x 937 window: the picture fits its height exactly, the controls beside it', async () => {
      const m = await screenOn({ width: 1920, height: 937 });
      expectFits(m);
      expectExactFit(m);
      if (m.picture.h < 900) throw new Error(`the picture is ${m.picture.w} x ${m.picture.h}`);
      if (m.buttons.length) throw new Error('touch buttons on a screen without touch');
    });

    await page.check('a 1280 x 577 window: the whole factor 1, 640 x 480', async () => {
      const m = await screenOn({ width: 1280, height: 577 });
      expectFits(m);
      if (m.picture.w !== 640 || m.picture.h !== 480) throw new Error(`the picture is ${m.picture.w} x ${m.picture.h}`);
    });

    await page.check('a 390 x 844 phone: the picture as wide as the screen, six touch buttons beside it, no sideways scroll', async () => {
      const m = await screenOn({ width: 390, height: 844, phone: true });
      expectFits(m);
      if (Math.abs(m.picture.w - 390) > 1) throw new Error(`the picture is ${m.picture.w} x ${m.picture.h}`);
      const labels = m.buttons.map((b) => b.label).sort();
      if (labels.join(' ') !== [...kTouchLabels].sort().join(' ')) throw new Error(`the touch buttons are ${labels.join(' ')}`);
      for (const b of m.buttons) {
        if (b.w < kThumb || b.h < kThumb) throw new Error(`${b.label} is ${b.w} x ${b.h}`);
        if (!inside(b, { x: 0, y: 0, ...m.window })) throw new Error(`${b.label} is outside the screen`);
        if (overlap(b, m.picture)) throw new Error(`${b.label} covers the picture of an upright phone`);
        const other = m.buttons.find((o) => o !== b && overlap(o, b));
        if (other) throw new Error(`${b.label} and ${other.label} overlap`);
      }
    });

    await page.check('on the phone, Return starts a game and Right with Up held together walk and jump', async () => {
      const buttons = await touchButtons();
      await tap(buttons.Return);
      await page.waitTrace('"ev":"frame"', 'play');
      const start = (await page.events('frame')).pop();
      await browser.touch('touchStart', [centre(buttons.Right), centre(buttons.Up)]);
      await sleep(500);
      await browser.touch('touchEnd', []);
      const frames = (await page.events('frame')).filter((f) => f.flip > start.flip);
      const walked = frames.some((f) => f.PlayerX > start.PlayerX);
      const jumped = frames.some((f) => f.PlayerY < start.PlayerY);
      if (!walked || !jumped) throw new Error(`from ${start.PlayerX}, ${start.PlayerY}: walked ${walked}, jumped ${jumped}`);
      const held = await page.run('return document.querySelectorAll("#touch button.held").length');
      if (held) throw new Error(`${held} buttons still held after the fingers left`);
    });

    await page.check('in full screen the picture fits the screen, Esc reaches the game, and the leave control leaves', async () => {
      await browser.emulate({ width: 1280, height: 577 });
      await page.open('?trace=1');
      await browser.press(Keys.Return);
      await page.waitTrace('"ev":"frame"', 'play');
      await browser.click('#fullscreen');
      await page.waitFor('return document.fullscreenElement && document.fullscreenElement.id === "stage"', 'full screen');
      const hint = await page.waitFor('const h = document.getElementById("fullscreen-hint"); return !h.hidden && h.textContent', 'the hint');
      const m = await page.run(kMeasure);
      const whole = m.picture.w % 640 === 0 && m.picture.h === (m.picture.w / 640) * 480;
      const fills = Math.abs(m.picture.w - m.stage.w) <= 1 || Math.abs(m.picture.h - m.stage.h) <= 1;
      if (!inside(m.picture, m.stage) || !(whole || fills)) throw new Error(`in full screen the picture is ${JSON.stringify(m.picture)} on ${JSON.stringify(m.stage)}`);
      const locked = await page.run('return window.plimbo.escapeLocked');
      console.log(`     Esc kept for the game by the keyboard lock: ${locked}; the hint: "${hint}"`);
      await browser.press(Keys.Escape);
      await page.waitTrace('"ev":"menu","flip"|"NoGame":0', 'the game\'s menu');
      if (!(await page.run('return !!document.fullscreenElement'))) throw new Error('Esc left full screen');
      await browser.click('#leave');
      await page.waitFor('return !document.fullscreenElement', 'full screen left');
    });

    await page.check('Esc as the first key: the next key lets the sound run, and it reaches the speaker', async () => {
      await page.open('?trace=1');
      await browser.press(Keys.Escape);
      const early = await page.run('return window.plimbo.audioState()');
      console.log(`     the sound after Esc alone: ${early}`);
      if (early !== 'running') {
        await page.waitFor('return !document.getElementById("sound-note").hidden', 'the note on the sound held back');
      }
      await browser.press(Keys.Return); // New Game: the song starts
      await page.waitFor('return window.plimbo.audioState() === "running"', 'the sound to run');
      await page.waitFor('return window.plimbo.soundPeak() > 0.01', 'sound from the speaker');
      if (!(await page.run('return document.getElementById("sound-note").hidden'))) throw new Error('the note stays');
    });

    await page.check('nothing uncaught reached the console', async () => {
      const bad = (await browser.consoleLines()).filter((l) => l.level === 'SEVERE');
      if (bad.length) throw new Error(bad.map((l) => l.message).join(' | '));
    });
  } finally {
    failed = await page.finish();
  }
  process.exit(failed ? 1 : 0);
}

let failed = 0;
main().catch((e) => {
  console.error(e);
  process.exit(1);
});
