// The page's side of the web build: images (loaded ahead on a first visit), Web Audio, local storage,
// modal panels, the web pop-up, the loop and its events, the offline copy's voices, and the test hook
// `suzu`; the drawing is draw.js's (loaded before it).
// Depends on the browser, protocol.js and draw.js; loads files.json (what the site holds), then suzu.js (the game).
'use strict';

(function () {
  const params = new URLSearchParams(location.search);
  const EVENTS_KEPT = 500;  // the event log of the test hook keeps the newest ones
  const SOUNDS_KEPT = 48;         // decoded sounds kept for replay; each voice line is its own file
  const DOCUMENT_PREFIX = 'suzu.documents/';

  const P = window.SuzuProtocol;  // the numbers the game reads (protocol.js, from Protocol.h)

  function platformCode() {
    const asked = params.get('platform');
    if (asked === 'ios') return P.PLATFORM_IOS;
    if (asked === 'android') return P.PLATFORM_ANDROID;
    if (asked === 'simulator') return P.PLATFORM_DESKTOP;
    const ua = navigator.userAgent;
    // iPadOS presents itself as a Mac, but a Mac has no touch screen.
    if (/iPhone|iPad|iPod/.test(ua) || (/Macintosh/.test(ua) && navigator.maxTouchPoints > 1)) return P.PLATFORM_IOS;
    if (/Android/.test(ua)) return P.PLATFORM_ANDROID;
    return P.PLATFORM_DESKTOP;
  }

  const testClock = /^\d+$/.test(params.get('clock') || '') ? Number(params.get('clock')) : -1;

  // --- What the site holds -------------------------------------------------------------------
  const files = new Set();
  function has(path) { return files.has(path); }

  // The game asks for "sounds/iphone/NAME.wav" or "sounds/android/NAME.ogg"; the site holds each
  // sound once, encoded for the web as "sounds/web/NAME.opus" (Opus in Ogg) and "NAME.mp3" (for
  // browsers without Opus, as older iPhones). The file of the format this browser plays, or null.
  const SOUND_PATH = /^sounds\/(?:iphone|android)\/([a-z]+[0-9]*)\.(?:wav|ogg)$/;
  const opusPlays = (() => {
    try {
      return document.createElement('audio').canPlayType('audio/ogg; codecs="opus"') !== '';
    } catch (error) {
      return false;
    }
  })();
  let soundFormat = opusPlays ? 'opus' : 'mp3';
  function soundFile(path, format = soundFormat) {
    const match = SOUND_PATH.exec(path);
    const file = match ? 'sounds/web/' + match[1] + '.' + format : null;
    return file && has(file) ? file : null;
  }

  // --- Drawing (draw.js) ---------------------------------------------------------------------
  const canvas = document.getElementById('screen');
  const drawing = window.SuzuDraw(canvas, has, () => { if (module) module._suzu_redraw(); }, imageSource);

  // --- Images loaded ahead ------------------------------------------------------------------------
  // On a first visit (no offline copy yet serves the page) every image of the resolution in use is
  // fetched while the chooser is up, a few at a time, so that the scene that follows the choice has
  // its images at once. An image the game asks for goes to the front of the queue, and the fetches
  // no one waits for give it the line once the frame has asked for all it needs (they start again
  // later, from the queue's end).
  const AHEAD_AT_ONCE = 6;  // a browser's connections to one server
  const ahead = new Map();  // path -> { url, waiting: [callbacks], started, abort }
  const aheadQueue = [];
  let aheadRunning = 0;
  let aheadDone = null;     // resolves when the queue has run dry once
  let makingWay = false;

  function makeWay() {
    makingWay = false;
    for (const item of ahead.values()) if (item.abort && item.waiting.length === 0) item.abort();
  }

  function runAhead() {
    while (aheadRunning < AHEAD_AT_ONCE && aheadQueue.length > 0) {
      const path = aheadQueue.shift();
      const item = ahead.get(path);
      if (item.started) continue;
      item.started = true;
      aheadRunning += 1;
      const control = new AbortController();
      item.abort = () => control.abort();
      fetch(path, { signal: control.signal })
        .then((response) => (response.ok ? response.blob() : Promise.reject(new Error(response.status))))
        // A failed fetch: the image tries itself; a stopped one goes back to the queue.
        .then((blob) => URL.createObjectURL(blob), () => (control.signal.aborted ? null : path))
        .then((url) => {
          aheadRunning -= 1;
          item.abort = null;
          if (url === null) {
            item.started = false;
            if (item.waiting.length > 0) aheadQueue.unshift(path);
            else aheadQueue.push(path);
          } else {
            item.url = url;
            item.waiting.splice(0).forEach((callback) => callback(url));
          }
          runAhead();
        });
    }
    if (aheadRunning === 0 && aheadQueue.length === 0 && aheadDone) aheadDone.resolve();
  }

  function loadAhead(paths) {
    let resolve;
    aheadDone = { promise: new Promise((r) => { resolve = r; }), resolve: () => resolve() };
    for (const path of paths) {
      if (ahead.has(path)) continue;
      ahead.set(path, { url: null, waiting: [], started: false });
      aheadQueue.push(path);
    }
    runAhead();
    return aheadDone.promise;
  }

  // Calls back with the address to load an image from: its fetched copy, once fetched.
  function imageSource(path, callback) {
    const item = ahead.get(path);
    if (!item) return callback(path);
    if (item.url) return callback(item.url);
    item.waiting.push(callback);
    if (!item.started) {
      aheadQueue.splice(aheadQueue.indexOf(path), 1);
      aheadQueue.unshift(path);
      if (!makingWay) {
        makingWay = true;
        setTimeout(makeWay, 0);  // after this frame's drawing has asked for every image it shows
      }
      runAhead();
    }
    return undefined;
  }

  // The images the site lists at the resolution the first image was asked in.
  function imagesAtScale(contentScale) {
    const out = [];
    for (const path of files) {
      if (!path.startsWith('images/') || path.endsWith('@2x.png')) continue;
      const sharp = path.replace(/\.png$/, '@2x.png');
      out.push(contentScale === 2 && has(sharp) ? sharp : path);
    }
    return out;
  }

  // --- Sound -----------------------------------------------------------------------------------
  let audio = null;
  const sounds = new Map();  // path -> { buffer, asks: [engine times while it loads] }, oldest first

  function audioContext() {
    if (!audio) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return null;
      audio = new Context();
    }
    return audio;
  }

  // A voice asked for while sound is still locked (the greeting, said before any touch): the last
  // one only, started when a touch unlocks sound if its line can still be up, that is if less than
  // the voice's own length has passed on the engine clock.
  let heldVoice = null;  // { buffer, path, askedAt }

  function engineTime() { return module ? module._suzu_engineTime() : 0; }

  function startHeldVoice() {
    const held = heldVoice;
    heldVoice = null;
    if (held && engineTime() - held.askedAt < held.buffer.duration * 1000) startSound(held.buffer, held.path, held.askedAt);
  }

  // Browsers start sound only from a touch: the first one resumes the context and plays a
  // moment of silence, which is what iPhone browsers need to let later sounds out.
  function unlockAudio() {
    const context = audioContext();
    if (!context) return;
    if (context.state !== 'running') context.resume().then(startHeldVoice).catch(() => {});
    else startHeldVoice();
    if (!unlockAudio.done) {
      unlockAudio.done = true;
      const source = context.createBufferSource();
      source.buffer = context.createBuffer(1, 1, 22050);
      source.connect(context.destination);
      source.start(0);
    }
  }

  function startSound(buffer, path, askedAt) {
    const context = audioContext();
    if (!context) return;
    if (context.state !== 'running') {  // locked until the first touch
      heldVoice = { buffer, path, askedAt };
      return;
    }
    const source = context.createBufferSource();
    source.buffer = buffer;
    source.connect(context.destination);
    source.start(0);
    suzu.soundsStarted.push(path);
    if (suzu.soundsStarted.length > EVENTS_KEPT) suzu.soundsStarted.shift();
  }

  function forgetOldSounds() {
    for (const [path, entry] of sounds) {
      if (sounds.size <= SOUNDS_KEPT) break;
      if (entry.buffer) sounds.delete(path);
    }
  }

  function decoded(context, file) {
    return fetch(file)
      .then((response) => (response.ok ? response.arrayBuffer() : Promise.reject(new Error(response.status))))
      .then((bytes) => new Promise((resolve, reject) => context.decodeAudioData(bytes, resolve, reject)));
  }

  function play(path) {
    const file = soundFile(path);
    if (!file) return false;
    const askedAt = engineTime();
    let entry = sounds.get(path);
    if (entry) {
      sounds.delete(path);  // to the newest end
      sounds.set(path, entry);
      if (entry.buffer) startSound(entry.buffer, path, askedAt);
      else entry.asks.push(askedAt);
      return true;
    }
    const context = audioContext();
    if (!context) return true;
    entry = { buffer: null, asks: [askedAt] };
    sounds.set(path, entry);
    // Loaded when it is first said (from the offline copy once it has the language's voices);
    // played when decoded. A browser that says it plays Opus but cannot decode it gets MP3 from then on.
    decoded(context, file)
      .catch((error) => {
        const fallback = soundFormat === 'opus' ? soundFile(path, 'mp3') : null;
        if (!fallback) return Promise.reject(error);
        soundFormat = 'mp3';
        if (keptPaths) keepAssets(keptPaths);  // the offline copy, too, in the format that plays
        return decoded(context, fallback);
      })
      .then((buffer) => {
        entry.buffer = buffer;
        entry.asks.splice(0).forEach((at) => startSound(buffer, path, at));
        forgetOldSounds();
      })
      .catch((error) => {
        sounds.delete(path);
        console.info('sound ' + path + ' did not load: ' + error);
      });
    return true;
  }

  // --- The offline copy's voices -----------------------------------------------------------------
  // The service worker keeps the files of the newest list (the voices of the game's language) and
  // lets the others go; it is told once it runs, on a first visit only after the images are in.
  let keptPaths = null;   // as the game named them
  let keptAssets = null;  // the site's files for them
  let workerReady = null;

  function sendKeptAssets() {
    if (!keptAssets || !workerReady) return;
    const list = keptAssets;
    workerReady.then((registration) => {
      if (registration.active && list === keptAssets) registration.active.postMessage({ keep: list });
    });
  }

  function keepAssets(paths) {
    keptPaths = paths;
    keptAssets = paths.map((p) => soundFile(p) || (has(p) ? p : null)).filter((p) => p !== null);
    sendKeptAssets();
  }

  // --- Modal panels and the web pop-up ----------------------------------------------------------
  const panels = [];  // waiting to be shown, oldest first
  let panelOpen = false;

  function element(tag, className, text) {
    const e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined) e.textContent = text;
    return e;
  }

  function showNextPanel() {
    if (panelOpen || panels.length === 0) return;
    const { handle, title, message, buttons, testStore } = panels.shift();
    panelOpen = true;
    const modal = element('div', 'modal' + (testStore ? ' test-store' : ''));
    modal.setAttribute('role', 'alertdialog');
    const panel = element('div', 'panel');
    // The game's texts in the game's language (the test store is the page's own, in English).
    panel.lang = testStore ? 'en' : pageLanguage;
    if (testStore) panel.appendChild(element('div', 'badge', 'TEST STORE: nothing is charged'));
    if (title) panel.appendChild(element('h2', '', title));
    if (message) panel.appendChild(element('p', '', message));
    const row = element('div', 'buttons' + (buttons.length > 2 ? ' stacked' : ''));
    let answered = false;
    // A button answers only a press that began on it: the tap that brought the panel up (its click
    // follows the release that opened it, at the same point) is spent. A key's click has detail 0.
    let pressedButton = null;
    modal.addEventListener('pointerdown', (event) => {
      pressedButton = event.target instanceof Element ? event.target.closest('button') : null;
    }, true);
    modal.addEventListener('pointercancel', () => { pressedButton = null; }, true);
    buttons.forEach((label, index) => {
      const button = element('button', '', label);
      button.type = 'button';
      button.addEventListener('click', (event) => {
        if (event.detail !== 0 && pressedButton !== button) return;
        if (answered) return;  // one answer a panel, however fast the presses come
        answered = true;
        modal.remove();
        panelOpen = false;
        module._suzu_alertAnswered(handle, index + 1);
        showNextPanel();
      });
      row.appendChild(button);
    });
    panel.appendChild(row);
    modal.appendChild(panel);
    document.body.appendChild(modal);
    cancelTouch();
  }

  let webPage = null;
  let pageLanguage = 'en';  // the game's language (BCP 47), which tags everything the page shows

  function openPage(address) {
    closePage();
    webPage = element('div', 'webpage');
    webPage.lang = pageLanguage;
    const bar = element('div', 'bar');
    const close = element('button', 'close', '\u2715');
    close.type = 'button';
    close.setAttribute('aria-label', 'Close');
    close.addEventListener('click', closePage);
    const link = element('a', 'address', address);
    link.href = address;
    link.target = '_blank';
    link.rel = 'noopener';
    bar.appendChild(close);
    bar.appendChild(link);
    const frame = element('iframe');
    frame.src = address;
    frame.referrerPolicy = 'no-referrer';
    // The page may run and open its own links, but never navigate the game away.
    frame.setAttribute('sandbox', 'allow-scripts allow-same-origin allow-forms allow-popups');
    webPage.appendChild(bar);
    webPage.appendChild(frame);
    document.body.appendChild(webPage);
    cancelTouch();
  }

  function closePage() {
    if (webPage) webPage.remove();
    webPage = null;
  }

  // --- The loop and its events ------------------------------------------------------------------
  let module = null;
  let fullScreenWanted = false;
  let touched = false;

  function standalone() {
    return matchMedia('(display-mode: fullscreen), (display-mode: standalone)').matches || navigator.standalone;
  }

  function firstTouch() {
    unlockAudio();
    if (touched) return;
    touched = true;
    if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
    const root = document.documentElement;
    if (fullScreenWanted && testClock < 0 && !standalone() && root.requestFullscreen && !document.fullscreenElement) {
      root.requestFullscreen({ navigationUI: 'hide' }).catch(() => {});
    }
  }

  function resize() {
    touchesHeld.forEach((held) => { held.resized = true; });
    const view = window.visualViewport;
    const width = view ? view.width : window.innerWidth;
    const height = view ? view.height : window.innerHeight;
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    module._suzu_resize(width, height, window.devicePixelRatio || 1);
    window.dispatchEvent(new Event('suzu-screen'));  // the saved game's menu (saves.js) follows the letter-box
  }

  // A panel or page over the game takes the touch that was going on, as a phone's alert does: the
  // game hears nothing more of it, not even its release.
  function cancelTouch() {
    if (module) module._suzu_pointer(P.TOUCH_TAKEN, -1, 0, 0);
  }

  // Each touch is read through the letter-box of its press (the backend keeps it). When the window
  // changes under a finger (the first touch asks for full screen and the browser's bars go), the
  // later phases follow the finger on the screen from where it pressed, not the page's new origin.
  const touchesHeld = new Map();  // pointerId -> { x, y, screenX, screenY, resized }

  function pointer(phase, event) {
    event.preventDefault();
    if (phase === P.TOUCH_PRESS) {
      const box = canvas.getBoundingClientRect();
      touchesHeld.set(event.pointerId, { x: event.clientX - box.left, y: event.clientY - box.top,
                                         screenX: event.screenX, screenY: event.screenY, resized: false });
    }
    const held = touchesHeld.get(event.pointerId);
    if (phase === P.TOUCH_RELEASE) touchesHeld.delete(event.pointerId);
    if (panelOpen || webPage || !held) return;
    const box = canvas.getBoundingClientRect();
    const x = held.resized ? held.x + event.screenX - held.screenX : event.clientX - box.left;
    const y = held.resized ? held.y + event.screenY - held.screenY : event.clientY - box.top;
    module._suzu_pointer(phase, event.pointerId, x, y);
  }

  function listen() {
    canvas.addEventListener('pointerdown', (event) => {
      firstTouch();
      if (canvas.setPointerCapture) canvas.setPointerCapture(event.pointerId);
      pointer(P.TOUCH_PRESS, event);
    });
    canvas.addEventListener('pointermove', (event) => pointer(P.TOUCH_MOVE, event));
    canvas.addEventListener('pointerup', (event) => pointer(P.TOUCH_RELEASE, event));
    canvas.addEventListener('pointercancel', (event) => pointer(P.TOUCH_RELEASE, event));
    document.addEventListener('touchend', unlockAudio, { passive: true });  // iPhones unlock on the lift
    document.addEventListener('keydown', unlockAudio);
    for (const type of ['contextmenu', 'gesturestart', 'selectstart', 'dblclick']) {
      document.addEventListener(type, (event) => event.preventDefault());
    }
    // Nothing scrolls but a long panel's text.
    document.addEventListener('touchmove', (event) => {
      if (!(event.target instanceof Element && event.target.closest('.modal .panel'))) event.preventDefault();
    }, { passive: false });
    window.addEventListener('resize', resize);
    if (window.visualViewport) window.visualViewport.addEventListener('resize', resize);
    document.addEventListener('visibilitychange', () => {
      const hidden = document.visibilityState === 'hidden';
      module._suzu_lifecycle(hidden ? P.LIFECYCLE_SUSPEND : P.LIFECYCLE_RESUME);
      if (!hidden) unlockAudio.done = false;  // an iPhone may have interrupted the sound
    });
    window.addEventListener('pagehide', () => module._suzu_lifecycle(P.LIFECYCLE_EXIT));
    // Back from the browser's page cache after an exit: a new run, as when the app is opened again.
    window.addEventListener('pageshow', (event) => { if (event.persisted) location.reload(); });
  }

  function frame() {
    module._suzu_animationFrame();
    requestAnimationFrame(frame);
  }

  // --- What the game calls (bridge.js) ------------------------------------------------------------
  window.SuzuPage = Object.assign({}, drawing.calls, {
    play,
    readDocument(name) {
      try {
        return localStorage.getItem(DOCUMENT_PREFIX + name);
      } catch (error) {
        return null;  // storage switched off: every value reads as its default
      }
    },
    writeDocument(name, content) {
      try {
        localStorage.setItem(DOCUMENT_PREFIX + name, content);
        return true;
      } catch (error) {
        return false;  // full or switched off; the game ignores a failed write
      }
    },
    removeDocument(name) {
      try {
        localStorage.removeItem(DOCUMENT_PREFIX + name);
      } catch (error) {
        // switched off: there is nothing to remove
      }
    },
    alert(handle, title, message, buttons, testStore) {
      panels.push({ handle, title, message, buttons, testStore });
      showNextPanel();
    },
    openPage,
    closePage,
    language(tag) {
      pageLanguage = tag || 'en';
      document.documentElement.lang = pageLanguage;
    },
    keepAssets,
    wantFullScreen() { fullScreenWanted = true; },
    platform: platformCode,
    testClock() { return testClock; },
    startLoop(instance) {
      module = instance;
      listen();
      resize();
      module._suzu_start();
      document.getElementById('loading')?.remove();
      if (testClock < 0) requestAnimationFrame(frame);
      suzu.started = true;
      suzu.startedAt = performance.now();
      startedResolve();
      keepOffline();
    },
    observe(event, fields) {
      suzu.events.push(Object.assign({ event }, fields));
      if (suzu.events.length > EVENTS_KEPT) suzu.events.splice(0, suzu.events.length - EVENTS_KEPT);
    },
    log(line) { console.info(line); },
  });

  // --- The test hook ------------------------------------------------------------------------------
  let startedResolve;
  const suzu = {
    events: [],
    soundsStarted: [],  // the sounds that began to play (the game's paths), newest last
    started: false,
    startedAt: 0,       // performance.now() of the first frame
    get failedImages() { return drawing.failedImages(); },  // images the site lists that did not load
    drawing: drawing.counts,  // the page's drawings: { draws, area, pixels, layers, cached }
    ready: new Promise((resolve) => { startedResolve = resolve; }),
    // Test runs (an address with clock=SECONDS): `count` frames on the virtual clocks.
    frames(count) { module._suzu_testFrames(count); },
    query(what, name) { return JSON.parse(module.ccall('suzu_testQuery', 'string', ['string', 'string'], [what, name || ''])); },
    documents() {
      const out = {};
      for (let i = 0; i < localStorage.length; i += 1) {
        const key = localStorage.key(i);
        if (key.startsWith(DOCUMENT_PREFIX)) out[key.slice(DOCUMENT_PREFIX.length)] = localStorage.getItem(key);
      }
      return out;
    },
    // "none" before anything asked for sound, then the Web Audio context's state.
    audioState() { return audio ? audio.state : 'none'; },
    // Resolves once every image asked for so far has loaded (or failed).
    settled: drawing.settled,
    // For the saved game's menu (saves.js): the game's screen in CSS pixels, whether the page runs
    // installed, and taking the touch going on from the game.
    screen() {
      const r = window.devicePixelRatio || 1;
      const box = drawing.screenBox();
      return { left: box.left / r, top: box.top / r, width: box.width / r, height: box.height / r };
    },
    standalone,
    cancelTouch,
  };
  window.suzu = suzu;

  // --- Start ---------------------------------------------------------------------------------------
  // The offline copy is made after the first frame, so that it never competes with the game's own
  // download: on a first visit the images are fetched ahead first, then the service worker keeps
  // them (from the browser's cache) with the page, and then the voices of the game's language.
  function keepOffline() {
    const worker = 'serviceWorker' in navigator && location.protocol !== 'file:';
    const firstVisit = !worker || !navigator.serviceWorker.controller;
    // Once the chooser has its own images, so that those come first.
    const images = firstVisit ? suzu.settled().then(() => loadAhead(imagesAtScale(drawing.firstContentScale() || 1)))
                              : Promise.resolve();
    if (!worker) return;
    images
      .then(() => navigator.serviceWorker.register('sw.js'))
      .then(() => {
        workerReady = navigator.serviceWorker.ready;
        sendKeptAssets();
      })
      .catch((error) => console.info('no offline copy: ' + error));
  }

  fetch('files.json')
    .then((response) => response.json())
    .then((list) => {
      for (const [folder, names] of Object.entries(list)) names.forEach((name) => files.add(folder + name));
      window.Module = {
        print: (line) => console.info(line),
        printErr: (line) => console.info(line),
        onAbort: (what) => console.error('suzu stopped: ' + what),
      };
      const script = document.createElement('script');
      script.src = 'suzu.js';
      document.body.appendChild(script);
    })
    .catch((error) => console.error('the game could not load: ' + error));
})();
