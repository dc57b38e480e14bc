// The page around the game: loads the font and the sounds once, starts a fresh game module for
// each run, scales the picture, plays the sounds the game asks for, shows the failure box and
// the ended page, and takes dropped or chosen level files.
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

  const query = new URLSearchParams(location.search);
  const el = (id) => document.getElementById(id);
  const screen = el('screen');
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
    trace: () => (current && current.FS && traceWanted() ? current.FS.readFile('/trace.jsonl', { encoding: 'utf8' }) : ''),
    gameFiles: () => (current && current.FS ? current.FS.readdir(kGameFolder).filter((f) => f[0] !== '.') : []),
  };
  window.plimbo = report;
  const traceWanted = () => query.get('trace') === '1';
  const shotFlips = new Set((query.get('shots') || '').split(',').filter(Boolean).map(Number));

  // ---- the picture: the largest whole factor of 640 x 480 that fits, nearest neighbour ----
  // The factor counts the display's own pixels, so each game pixel stays a whole square of them
  // on screens whose CSS pixel is not one display pixel.
  function fitPicture() {
    const stage = el('stage');
    const ratio = window.devicePixelRatio || 1;
    const factor = Math.max(1, Math.floor(Math.min(stage.clientWidth * ratio / kWidth, stage.clientHeight * ratio / kHeight)));
    screen.style.width = (kWidth * factor) / ratio + 'px';
    screen.style.height = (kHeight * factor) / ratio + 'px';
  }
  window.addEventListener('resize', fitPicture);
  document.addEventListener('fullscreenchange', fitPicture);
  el('fullscreen').addEventListener('click', () => {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else {
      el('stage').requestFullscreen().catch(() => {});
    }
    screen.focus();
  });

  // ---- sound: everything fetched at start, decoded once, played by name ----
  // Browsers let a page make sound only after the player did something on it, and making the
  // audio context is slow: both wait for the first key or click.
  const AudioContextClass = window.AudioContext || window.webkitAudioContext;
  let audio = null;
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

  function wakeAudio() {
    if (!AudioContextClass) return;
    if (!audio) {
      audio = new AudioContextClass();
      fetched.forEach((bytes, file) => decode(file, bytes));
      fetched.clear();
    }
    if (audio.state === 'suspended') audio.resume().catch(() => {});
  }
  window.addEventListener('keydown', wakeAudio, true);
  window.addEventListener('pointerdown', wakeAudio, true);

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
    source.connect(audio.destination);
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

  // ---- pacing: pictures held to their time, shown at a display refresh ----
  // Resolves at the first display refresh at or (by kFrameEarlyMs) before `dueMs`. A picture
  // already due waits for no refresh, but still for one turn of the browser's task queue (a
  // message, which no timer clamping slows), so a game running late keeps the page alive.
  const turns = new MessageChannel();
  const turnWaiters = [];
  turns.port1.onmessage = () => turnWaiters.shift()();
  function waitUntil(dueMs) {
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

  function present(rgba) {
    context2d.putImageData(new ImageData(rgba, kWidth, kHeight), 0, 0);
    report.flips += 1;
    report.lastPictureMs = performance.now();
    if (report.flips === 1) report.runFirstPictureMs = report.lastPictureMs;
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

  // ---- the failure box, as a dialog; resolves when it is closed ----
  function failureBox(title, text) {
    report.failure = { title, text };
    const dialog = el('failure');
    el('failure-title').textContent = title;
    el('failure-text').textContent = text;
    return new Promise((resolve) => {
      dialog.addEventListener('close', () => resolve(), { once: true });
      dialog.showModal();
    });
  }

  function makePageServices() {
    return { present, waitUntil, renderText, playEffect, music, failureBox, hide: () => { screen.hidden = true; } };
  }

  // ---- one run of the game: a fresh module each time ----
  let current = null;
  let pending = null; // a level waiting for the running game to end
  let fontBytes = null;
  let keyScript = null;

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

  function start(level) {
    showGame();
    report.runs += 1;
    report.flips = 0; // counted per run, as the game counts its flips
    const args = ['--game-dir', kGameFolder, '--font', kFontPath];
    if (level) args.push('--play', '/dropped/' + level.name);
    if (keyScript) args.push('--input', '/keys.txt');
    if (traceWanted()) args.push('--trace', '/trace.jsonl');
    el('playing').textContent = level ? 'Playing ' + level.name : '';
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
      const level = pending;
      pending = null;
      start(level);
    } else {
      showEnded();
    }
  }

  // A level file plays at once: the running game ends as its window closing would end it.
  function playLevel(file) {
    if (!file) return;
    if (file.size > kLargestLevelBytes) {
      failureBox('plimbo', `${file.name} is too large to be a level (${file.size} bytes).`);
      return;
    }
    file.arrayBuffer().then((bytes) => {
      const level = { name: file.name.replace(/[^A-Za-z0-9._-]/g, '_') || 'Level.dat', bytes: new Uint8Array(bytes) };
      if (current && current._plimbo_request_quit) {
        pending = level;
        current._plimbo_request_quit();
      } else if (!current) {
        start(level);
      }
    });
  }

  el('levelfile').addEventListener('change', (e) => {
    playLevel(e.target.files[0]);
    e.target.value = '';
  });
  document.addEventListener('dragover', (e) => {
    e.preventDefault();
    el('stage').classList.add('dropping');
  });
  document.addEventListener('dragleave', () => el('stage').classList.remove('dropping'));
  document.addEventListener('drop', (e) => {
    e.preventDefault();
    el('stage').classList.remove('dropping');
    const file = e.dataTransfer && e.dataTransfer.files[0];
    playLevel(file);
  });
  el('again').addEventListener('click', () => start(null));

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

  fitPicture();
  const fontReady = loadFont();
  fontReady.catch((e) => {
    report.failure = { title: 'plimbo', text: String(e) };
    failureBox('plimbo', String(e)).then(showEnded);
  });
  Promise.all([loadKeyScript(), loadModule()])
    .then(() => {
      start(null);
      kEffects.concat(Object.values(kSongs)).forEach(loadSound);
    })
    .catch((e) => {
      report.failure = { title: 'plimbo', text: String(e) };
      failureBox('plimbo', String(e)).then(showEnded);
    });

})();
