// The page around the game: loads the font and the sounds once, starts a fresh game module for
// each run, fits the picture to the window, plays the sounds the game asks for, shows the
// boxes (which hold the game while they are open) and the ended view, gives touch screens
// the game's keys, keeps the player's furthest level, and takes level files chosen, dropped,
// picked from the shipped list or carried in a link.
//
// The game module (plimbo.js, made by the WebAssembly build) reaches this file only through
// the `page` object handed to it at start (see makePageServices).
'use strict';

(function () {
  const kWidth = 640;
  const kHeight = 480;
  const kFontFamily = 'URW Gothic';
  const kFontFile = 'URWGothic-Book.otf';
  // Where the game module finds its files; the same names the desktop reads from its folder.
  const kGameFolder = '/game';
  const kFontPath = '/font/' + kFontFile;
  const kEffects = ['jingle.wav', 'box.wav', 'Nothing.wav'];
  // The song is rendered from its MIDI file when the page is built; a command naming
  // "bomber.mid" plays "bomber.ogg".
  const kSongs = { 'bomber.mid': 'bomber.ogg' };
  // A picture is shown at the first display refresh at most this early before its time.
  const kFrameEarlyMs = 2;
  // Past the largest grid the game can draw (1024 rows of 32768 cells); a bigger file is not
  // read into the page's memory at all.
  const kLargestLevelBytes = 64 * 1024 * 1024;
  // A whole factor that leaves more of the window's limiting side unused than this is given
  // up for an exact fit.
  const kMostUnused = 0.2;
  // The name a level from a link plays under.
  const kLinkLevelName = 'Linked.dat';
  const kFurthestKey = 'plimbo.furthestLevel';
  const kShippedLevel = /^Level(\d+)\.dat$/;
  // How long a sound held back by the browser waits before the page says so.
  const kSoundNoteMs = 300;

  const query = new URLSearchParams(location.search);
  const el = (id) => document.getElementById(id);
  const screen = el('screen');
  const stage = el('stage');
  const context2d = screen.getContext('2d', { alpha: false });

  // What tests read: when the first picture appeared, how many there were, asked-for shots.
  const report = {
    startMs: performance.now(),
    firstPictureMs: null,
    runFirstPictureMs: null, // the first and the latest picture of the running game
    lastPictureMs: null,
    flips: 0,
    runs: 0,
    exitStatus: null,
    failure: null,
    shots: {}, // flip -> base64 RGBA of the pictures asked for with ?shots=F,F...
    sounds: [], // every sound started: its file and the flip
    trace: () => {
      try {
        return current && current.FS && traceWanted() ? current.FS.readFile('/trace.jsonl', { encoding: 'utf8' }) : '';
      } catch (e) {
        return ''; // the run has not opened it yet
      }
    },
    gameFiles: () => (current && current.FS ? current.FS.readdir(kGameFolder).filter((f) => f[0] !== '.') : []),
    audioState: () => (audio ? audio.state : 'none'),
    // The loudest sample the speaker was given since the last call (0 to 1).
    soundPeak: () => {
      const peak = loudest;
      loudest = 0;
      return peak;
    },
  };
  window.plimbo = report;
  const traceWanted = () => query.get('trace') === '1';
  const shotFlips = new Set((query.get('shots') || '').split(',').filter(Boolean).map(Number));

  // ---- the picture: fitted to the window, every pixel kept sharp ----
  // The largest whole factor of 640 x 480 is best: each game pixel a whole square of the
  // display's own pixels (the factor counts those, not CSS pixels). Where that would waste
  // much of the window (a 1080p browser window, a phone), the picture fits exactly instead,
  // still scaled by nearest neighbour.
  function pictureScale(width, height) {
    const ratio = window.devicePixelRatio || 1;
    const exact = Math.min(width / kWidth, height / kHeight);
    const whole = Math.floor(exact * ratio) / ratio;
    if (whole <= 0 || (exact - whole) / exact > kMostUnused) return exact;
    return whole;
  }

  // The controls go beside the picture or under it, whichever leaves it larger (a wide, low
  // window takes them at the side).
  const kLayouts = ['bar-below', 'bar-side'];
  function fitPicture() {
    const full = document.fullscreenElement === stage;
    const setLayout = (layout) => kLayouts.forEach((l) => document.body.classList.toggle(l, l === layout));
    const now = kLayouts.find((l) => document.body.classList.contains(l)) || kLayouts[0];
    let best = null;
    for (const layout of full ? [now] : kLayouts) {
      setLayout(layout);
      const scale = pictureScale(stage.clientWidth, stage.clientHeight);
      if (!best || scale > best.scale + 1e-9) best = { layout, scale };
    }
    setLayout(best.layout);
    screen.style.width = Math.floor(kWidth * best.scale) + 'px';
    screen.style.height = Math.floor(kHeight * best.scale) + 'px';
  }
  window.addEventListener('resize', fitPicture);

  // ---- full screen: the stage alone, Esc kept for the game where the browser allows ----
  let hintTimer = null;
  function showFullScreenBar(locked) {
    el('fullscreen-hint').textContent = locked
      ? 'Esc is the game\u2019s: hold it down to leave full screen.'
      : 'Esc leaves full screen here; the game\u2019s menu is on Esc again outside it.';
    el('fullscreen-bar').hidden = false;
    el('fullscreen-hint').hidden = false;
    clearTimeout(hintTimer);
    hintTimer = setTimeout(() => { el('fullscreen-hint').hidden = true; }, 4000);
  }
  async function enterFullScreen() {
    await stage.requestFullscreen();
    let locked = false;
    if (navigator.keyboard && navigator.keyboard.lock) {
      try {
        await navigator.keyboard.lock(['Escape']);
        locked = true;
      } catch (e) { /* the browser keeps Esc for itself */ }
    }
    report.escapeLocked = locked;
    showFullScreenBar(locked);
  }
  document.addEventListener('fullscreenchange', () => {
    if (document.fullscreenElement !== stage) {
      el('fullscreen-bar').hidden = true;
      if (navigator.keyboard && navigator.keyboard.unlock) navigator.keyboard.unlock();
    }
    fitPicture();
  });
  el('fullscreen').addEventListener('click', () => {
    if (document.fullscreenElement) document.exitFullscreen();
    else enterFullScreen().catch(() => {});
    screen.focus();
  });
  el('leave').addEventListener('click', () => {
    if (document.fullscreenElement) document.exitFullscreen();
  });

  // ---- sound: everything fetched at start, decoded once, played by name ----
  // Browsers let a page make sound only after the player did something on it, and making the
  // audio context is slow: both wait for the first key, click or touch. A browser that does
  // not count that one (some take Esc or Shift as no sign of the player) is asked again at
  // each later one until the sound runs.
  const AudioContextClass = window.AudioContext || window.webkitAudioContext;
  let audio = null;
  let speaker = null; // every sound goes through it, so the page can tell that sound came out
  let loudest = 0;
  const fetched = new Map(); // file -> its bytes, until decoded
  const buffers = new Map(); // file -> AudioBuffer
  let effectSource = null;
  let songSource = null;
  let songOpen = null;

  function decode(file, bytes) {
    audio.decodeAudioData(bytes)
      .then((buffer) => {
        buffers.set(file, buffer);
        if (file === songOpen && songWanted) startSong(file);
      })
      .catch(() => {}); // a sound that cannot be had is silence, as on the desktop
  }

  function listenToSpeaker() {
    const samples = new Float32Array(speaker.fftSize);
    const sample = () => {
      speaker.getFloatTimeDomainData(samples);
      for (const v of samples) loudest = Math.max(loudest, Math.abs(v));
    };
    setInterval(sample, 50);
  }

  const kWakeEvents = ['keydown', 'keyup', 'pointerdown', 'pointerup', 'touchend', 'click'];
  function wakeAudio() {
    if (!AudioContextClass) return;
    if (!audio) {
      audio = new AudioContextClass();
      speaker = audio.createAnalyser();
      speaker.connect(audio.destination);
      listenToSpeaker();
      fetched.forEach((bytes, file) => decode(file, bytes));
      fetched.clear();
    }
    if (audio.state === 'running') {
      kWakeEvents.forEach((type) => window.removeEventListener(type, wakeAudio, true));
      el('sound-note').hidden = true;
    } else {
      audio.resume().catch(() => {});
      // Still held back by the browser a moment later: the player hears why there is none.
      setTimeout(() => { el('sound-note').hidden = audio.state === 'running'; }, kSoundNoteMs);
    }
  }
  kWakeEvents.forEach((type) => window.addEventListener(type, wakeAudio, true));

  function loadSound(file) {
    fetch(file)
      .then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(new Error(file))))
      .then((bytes) => { if (audio) decode(file, bytes); else fetched.set(file, bytes); })
      .catch(() => {});
  }

  function play(file) {
    report.sounds.push({ file, flip: report.flips });
    const source = audio.createBufferSource();
    source.buffer = buffers.get(file);
    source.connect(speaker);
    source.start();
    return source;
  }

  function stop(source) {
    if (source) {
      try { source.stop(); } catch (e) { /* already ended */ }
    }
    return null;
  }

  function playEffect(name) {
    const buffer = buffers.get(name);
    if (!audio || !buffer) return;
    stop(effectSource);
    effectSource = play(name);
  }

  // The same three commands as the desktop's: open, play from the start once, close. A song
  // asked to play before it is decoded starts when it is.
  let songWanted = false;
  function startSong(file) {
    songSource = stop(songSource);
    songSource = play(file);
    songWanted = false;
  }

  function music(verb, name) {
    const file = kSongs[name];
    if (!file) return;
    if (verb === 'open') {
      songOpen = file;
    } else if (verb === 'play') {
      if (songOpen !== file) return;
      if (buffers.has(file)) startSong(file);
      else songWanted = true;
    } else if (verb === 'close') {
      if (songOpen === file) {
        songSource = stop(songSource);
        songOpen = null;
        songWanted = false;
      }
    }
  }

  // ---- text: the shipped font, drawn white and read back as coverage ----
  const textCanvas = document.createElement('canvas');
  const textContext = textCanvas.getContext('2d', { willReadFrequently: true });

  function renderText(text, pixels, width, height, baseline, origin) {
    textCanvas.width = Math.max(1, width);
    textCanvas.height = Math.max(1, height);
    textContext.clearRect(0, 0, textCanvas.width, textCanvas.height);
    textContext.font = pixels + 'px "' + kFontFamily + '"';
    textContext.textBaseline = 'alphabetic';
    textContext.fillStyle = '#fff';
    textContext.fillText(text, origin, baseline);
    const rgba = textContext.getImageData(0, 0, width, height).data;
    const coverage = new Uint8Array(width * height);
    for (let i = 0; i < coverage.length; ++i) coverage[i] = rgba[i * 4 + 3];
    return coverage;
  }

  // ---- boxes: one at a time, and the game holds still while one is open ----
  // The game waits in waitUntil before each picture; while a box is open that wait does not
  // end, and the game's keys are left to the box (WebInput asks holdsKeys). Return, Space and
  // Esc close it when they are let go, so the key that closed it never reaches the game.
  const dialog = el('failure');
  let boxes = Promise.resolve();
  let openBoxes = 0; // shown or waiting to be
  let idleWaiters = [];
  const kBoxKeys = new Set(['Enter', 'NumpadEnter', 'Space', 'Escape']);
  let boxKeyDown = null;

  dialog.addEventListener('keydown', (e) => {
    if (!kBoxKeys.has(e.code)) return;
    e.preventDefault();
    boxKeyDown = e.code;
  });
  dialog.addEventListener('keyup', (e) => {
    if (e.code === boxKeyDown) {
      e.preventDefault();
      boxKeyDown = null;
      dialog.close();
    }
  });
  dialog.addEventListener('cancel', (e) => e.preventDefault()); // Esc closes as it is let go

  function showBox(title, text) {
    openBoxes += 1;
    const shown = boxes.then(() => new Promise((resolve) => {
      report.failure = { title, text };
      el('failure-title').textContent = title;
      el('failure-text').textContent = text;
      boxKeyDown = null;
      dialog.addEventListener('close', () => resolve(), { once: true });
      dialog.showModal();
    })).then(() => {
      openBoxes -= 1;
      if (!openBoxes) {
        idleWaiters.forEach((w) => w());
        idleWaiters = [];
        screen.focus();
      }
    });
    boxes = shown;
    return shown;
  }

  const noBoxes = () => (openBoxes ? new Promise((resolve) => idleWaiters.push(resolve)) : Promise.resolve());

  // ---- pacing: pictures held to their time, shown at a display refresh ----
  // Resolves at the first display refresh at or (by kFrameEarlyMs) before `dueMs`. A picture
  // already due waits for no refresh, but still for one turn of the browser's task queue (a
  // message, which no timer clamping slows), so a game running late keeps the page alive.
  const turns = new MessageChannel();
  const turnWaiters = [];
  turns.port1.onmessage = () => turnWaiters.shift()();
  function waitForTime(dueMs) {
    return new Promise((resolve) => {
      if (performance.now() >= dueMs - kFrameEarlyMs) {
        turnWaiters.push(resolve);
        turns.port2.postMessage(0);
        return;
      }
      const tick = (now) => {
        if (now >= dueMs - kFrameEarlyMs) resolve();
        else requestAnimationFrame(tick);
      };
      requestAnimationFrame(tick);
    });
  }
  function waitUntil(dueMs) {
    return openBoxes ? noBoxes() : waitForTime(dueMs);
  }

  function present(rgba) {
    context2d.putImageData(new ImageData(rgba, kWidth, kHeight), 0, 0);
    report.flips += 1;
    report.lastPictureMs = performance.now();
    if (report.flips === 1) {
      report.runFirstPictureMs = report.lastPictureMs;
      listLevels();
      if (pending) current._plimbo_request_quit();
    }
    if (report.firstPictureMs === null) {
      report.firstPictureMs = performance.now();
      el('loading').hidden = true;
    }
    if (shotFlips.has(report.flips)) {
      let binary = '';
      for (let i = 0; i < rgba.length; i += 0x8000) binary += String.fromCharCode.apply(null, rgba.subarray(i, i + 0x8000));
      report.shots[report.flips] = btoa(binary); // RGBA, row by row
    }
  }

  // ---- the furthest level reached, kept in the browser ----
  function furthestLevel() {
    let n = 0;
    try { n = Number(localStorage.getItem(kFurthestKey)) || 0; } catch (e) { /* no storage */ }
    return Number.isInteger(n) && n > 0 ? n : 0;
  }
  function showContinue() {
    const n = furthestLevel();
    el('continue').hidden = !n;
    el('continue').textContent = `Continue at level ${n}`;
  }
  function levelReached(n) {
    if (n > furthestLevel()) {
      try { localStorage.setItem(kFurthestKey, String(n)); } catch (e) { /* no storage */ }
    }
    showContinue();
  }

  function makePageServices() {
    return {
      present, waitUntil, renderText, playEffect, music, levelReached,
      failureBox: (title, text) => showBox(title, text),
      holdsKeys: () => openBoxes > 0,
      hide: () => { screen.hidden = true; },
    };
  }

  // ---- one run of the game: a fresh module each time ----
  // A run is { level: { name, bytes } } for a level file, { levelNo: N } for the folder's
  // level N, or {} for the menu.
  let current = null;
  let pending = null; // a run waiting for the running game to end
  let fontBytes = null;
  let keyScript = null;
  let playedFile = null; // the level file of the running game, for "Copy link"

  function showGame() {
    el('ended').hidden = true;
    screen.hidden = false;
    fitPicture();
    screen.focus();
  }

  function showEnded() {
    screen.hidden = true;
    el('loading').hidden = true;
    el('ended').hidden = false;
    el('again').focus();
  }

  function showPlaying(level) {
    playedFile = level || null;
    el('playing').textContent = level ? 'Playing ' + level.name : '';
    el('copylink').hidden = !level;
    el('link').hidden = true;
  }

  function start(run) {
    showGame();
    report.runs += 1;
    report.flips = 0; // counted per run, as the game counts its flips
    const { level, levelNo } = run;
    const args = ['--game-dir', kGameFolder, '--font', kFontPath];
    if (level) args.push('--play', '/dropped/' + level.name);
    if (levelNo) args.push('--level', String(levelNo));
    if (keyScript) args.push('--input', '/keys.txt');
    if (traceWanted()) args.push('--trace', '/trace.jsonl');
    showPlaying(level);
    const module = {
      arguments: args,
      page: makePageServices(),
      canvas: screen,
      // The module loads its code and data while the font is still on its way; main runs
      // once the font is in the page and in the module's files.
      preRun: [(m) => {
        m.addRunDependency('font');
        fontReady.then(() => {
          m.FS.mkdir('/font');
          m.FS.writeFile(kFontPath, fontBytes);
          if (level) {
            m.FS.mkdir('/dropped');
            m.FS.writeFile('/dropped/' + level.name, level.bytes);
          }
          if (keyScript) m.FS.writeFile('/keys.txt', keyScript);
          m.removeRunDependency('font');
        }, () => {});
      }],
      print: (t) => console.log(t),
      printErr: (t) => console.warn(t),
      onExit: (status) => finished(module, status),
      onAbort: (what) => {
        report.failure = { title: 'plimbo', text: String(what) };
        finished(module, 1);
      },
    };
    current = module;
    window.createPlimbo(module).catch((e) => {
      if (e && e.name === 'ExitStatus') return; // onExit has it
      report.failure = { title: 'plimbo', text: String(e) };
      finished(module, 1);
    });
  }

  function finished(module, status) {
    if (module !== current) return;
    report.exitStatus = status;
    current = null;
    effectSource = stop(effectSource);
    songSource = stop(songSource);
    songOpen = null;
    songWanted = false;
    if (pending) {
      const run = pending;
      pending = null;
      start(run);
    } else {
      showEnded();
    }
  }

  // The running game ends as its window closing would end it, and `run` starts after it. A
  // game still loading is asked at its first picture (its main must have started to hear it).
  function replaceGame(run) {
    if (!current) {
      start(run);
      return;
    }
    pending = run;
    if (report.flips > 0) current._plimbo_request_quit();
  }

  // ---- level files: each is tried first, so one that cannot be played costs no game ----
  // The try runs in a module of its own that never runs the game: it is there even while no
  // game is, and the running game is left alone.
  let checker = null;
  function levelProblem(level) {
    if (!checker) {
      checker = window.createPlimbo({
        noInitialRun: true,
        print: (t) => console.log(t),
        printErr: (t) => console.warn(t),
      }).then((m) => {
        m.FS.mkdir('/check');
        return m;
      });
    }
    return checker.then((m) => {
      const path = '/check/' + level.name;
      m.FS.writeFile(path, level.bytes);
      try {
        return m.ccall('plimbo_level_problem', 'string', ['string', 'string'], [path, kGameFolder]);
      } finally {
        m.FS.unlink(path);
      }
    });
  }

  const safeName = (name) => name.replace(/[^A-Za-z0-9._-]/g, '_') || 'Level.dat';

  // Plays `bytes` as the level file `name` (as the player named it) if it can be played.
  async function playLevelBytes(name, bytes) {
    const level = { name: safeName(name), bytes };
    const problem = await levelProblem(level).catch((e) => String(e));
    if (problem) {
      await showBox('plimbo', `${name} cannot be played: ${problem}`);
      return;
    }
    replaceGame({ level });
  }

  function playLevelFile(file) {
    if (!file) return;
    if (file.size > kLargestLevelBytes) {
      showBox('plimbo', `${file.name} is too large to be a level (${file.size} bytes).`);
      return;
    }
    file.arrayBuffer()
      .then((bytes) => playLevelBytes(file.name, new Uint8Array(bytes)))
      .catch((e) => showBox('plimbo', `${file.name} cannot be read: ${e.message}`));
  }

  el('levelfile').addEventListener('change', (e) => {
    playLevelFile(e.target.files[0]);
    e.target.value = '';
  });
  document.addEventListener('dragover', (e) => {
    e.preventDefault();
    stage.classList.add('dropping');
  });
  document.addEventListener('dragleave', () => stage.classList.remove('dropping'));
  document.addEventListener('drop', (e) => {
    e.preventDefault();
    stage.classList.remove('dropping');
    const file = e.dataTransfer && e.dataTransfer.files[0];
    playLevelFile(file);
  });
  el('again').addEventListener('click', () => start({}));

  // ---- levels in links ----
  // The level a link carries, or null; a link that does not decode is a box.
  async function linkedLevel(hash) {
    const data = LevelLink.dataOf(hash);
    if (data === null) return null;
    try {
      return await LevelLink.read(data, kLargestLevelBytes);
    } catch (e) {
      await showBox('plimbo', `This link holds no level: ${e.message}.`);
      return null;
    }
  }

  window.addEventListener('hashchange', () => {
    linkedLevel(location.hash).then((bytes) => { if (bytes) playLevelBytes(kLinkLevelName, bytes); });
  });

  el('copylink').addEventListener('click', async () => {
    if (!playedFile) return;
    const link = await LevelLink.make(location.origin + location.pathname, playedFile.bytes);
    const shown = el('link');
    shown.value = link;
    shown.hidden = false;
    shown.select();
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(link).catch(() => {}); // the link stays shown to copy by hand
    }
  });

  // ---- the shipped levels and the furthest one reached ----
  let levelsListed = false;
  function listLevels() {
    if (levelsListed || !current || !current.FS) return;
    levelsListed = true;
    const numbers = current.FS.readdir(kGameFolder)
      .map((f) => kShippedLevel.exec(f)).filter(Boolean).map((m) => Number(m[1])).sort((a, b) => a - b);
    const select = el('levels');
    for (const n of numbers) {
      const option = document.createElement('option');
      option.value = String(n);
      option.textContent = `Level ${n}`;
      select.appendChild(option);
    }
  }
  el('levels').addEventListener('change', (e) => {
    const n = Number(e.target.value);
    e.target.value = '';
    if (n) replaceGame({ levelNo: n });
  });
  el('continue').addEventListener('click', () => {
    const n = furthestLevel();
    if (n) replaceGame({ levelNo: n });
  });

  // ---- touch: buttons that press the game's keys, several at once ----
  // Each button is the key its data-code names, held while any finger is on it. The keys go
  // to the page as key events, so the game reads them as it reads the keyboard.
  function sendKey(code, down) {
    window.dispatchEvent(new KeyboardEvent(down ? 'keydown' : 'keyup', { code, key: code, bubbles: true, cancelable: true }));
  }
  for (const button of el('touch').querySelectorAll('button')) {
    const fingers = new Set();
    const code = button.dataset.code;
    const lift = (e) => {
      if (!fingers.delete(e.pointerId)) return;
      if (!fingers.size) {
        button.classList.remove('held');
        sendKey(code, false);
      }
    };
    button.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      button.setPointerCapture(e.pointerId);
      if (!fingers.size) {
        button.classList.add('held');
        sendKey(code, true);
      }
      fingers.add(e.pointerId);
    });
    button.addEventListener('pointerup', lift);
    button.addEventListener('pointercancel', lift);
    button.addEventListener('lostpointercapture', lift);
    button.addEventListener('contextmenu', (e) => e.preventDefault());
  }
  function showTouch() {
    if (!el('touch').hidden) return;
    el('touch').hidden = false;
    fitPicture();
  }
  if ((window.matchMedia && matchMedia('(pointer: coarse)').matches) || navigator.maxTouchPoints > 0) showTouch();
  window.addEventListener('touchstart', showTouch, { passive: true, once: true });

  // ---- start: the module and the font at once (the first picture needs both), sounds beside ----
  function loadFont() {
    return fetch(kFontFile)
      .then((r) => (r.ok ? r.arrayBuffer() : Promise.reject(new Error('cannot load ' + kFontFile))))
      .then((bytes) => {
        fontBytes = new Uint8Array(bytes);
        const face = new FontFace(kFontFamily, bytes);
        document.fonts.add(face);
        return face.load();
      });
  }

  function loadKeyScript() {
    const url = query.get('keys');
    if (!url) return Promise.resolve();
    return fetch(url).then((r) => r.text()).then((t) => { keyScript = t; });
  }

  function loadModule() {
    return new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = 'plimbo.js';
      script.onload = resolve;
      script.onerror = () => reject(new Error('cannot load plimbo.js'));
      document.body.appendChild(script);
    });
  }

  // The page's files are kept by a service worker, so the page plays again without a network
  // and can be installed.
  if ('serviceWorker' in navigator && window.isSecureContext) {
    navigator.serviceWorker.register('sw.js').catch(() => {});
  }

  fitPicture();
  showContinue();
  const fontReady = loadFont();
  fontReady.catch((e) => {
    showBox('plimbo', String(e)).then(showEnded);
  });
  Promise.all([loadKeyScript(), loadModule()])
    .then(async () => {
      kEffects.concat(Object.values(kSongs)).forEach(loadSound);
      const linked = await linkedLevel(location.hash);
      if (linked) {
        const level = { name: kLinkLevelName, bytes: linked };
        const problem = await levelProblem(level).catch((e) => String(e));
        if (!problem) {
          start({ level });
          return;
        }
        await showBox('plimbo', `${kLinkLevelName} cannot be played: ${problem}`);
      }
      start({});
    })
    .catch((e) => {
      showBox('plimbo', String(e)).then(showEnded);
    });
})();
