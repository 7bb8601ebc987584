// The page's side of the web build: Web Audio, local storage, modal panels, the web pop-up, the
// loop and its events, and the test hook `suzu`; the drawing is draw.js's (loaded before it).
// Depends on the browser and draw.js; loads files.json (what the site holds), then suzu.js (the game).
'use strict';

(function () {
  const params = new URLSearchParams(location.search);
  const EVENTS_KEPT = 500;  // the event log of the test hook keeps the newest ones
  const SOUNDS_KEPT = 48;         // decoded sounds kept for replay; each voice line is its own file
  const DOCUMENT_PREFIX = 'suzu.documents/';

  function platformCode() {
    const asked = params.get('platform');
    if (asked === 'ios') return 1;
    if (asked === 'android') return 2;
    if (asked === 'simulator') return 0;
    const ua = navigator.userAgent;
    // iPadOS presents itself as a Mac, but a Mac has no touch screen.
    if (/iPhone|iPad|iPod/.test(ua) || (/Macintosh/.test(ua) && navigator.maxTouchPoints > 1)) return 1;
    if (/Android/.test(ua)) return 2;
    return 0;
  }

  const testClock = /^\d+$/.test(params.get('clock') || '') ? Number(params.get('clock')) : -1;

  // --- What the site holds -------------------------------------------------------------------
  const files = new Set();
  function has(path) { return files.has(path); }

  // --- Drawing (draw.js) ---------------------------------------------------------------------
  const canvas = document.getElementById('screen');
  const drawing = window.SuzuDraw(canvas, has, () => { if (module) module._suzu_redraw(); });
  const scriptTag = drawing.scriptTag;

  // --- Sound -----------------------------------------------------------------------------------
  let audio = null;
  const sounds = new Map();  // path -> { buffer, loading, plays }, oldest first

  function audioContext() {
    if (!audio) {
      const Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return null;
      audio = new Context();
    }
    return audio;
  }

  // Browsers start sound only from a touch: the first one resumes the context and plays a
  // moment of silence, which is what iPhone browsers need to let later sounds out.
  function unlockAudio() {
    const context = audioContext();
    if (!context) return;
    if (context.state !== 'running') context.resume().catch(() => {});
    if (!unlockAudio.done) {
      unlockAudio.done = true;
      const source = context.createBufferSource();
      source.buffer = context.createBuffer(1, 1, 22050);
      source.connect(context.destination);
      source.start(0);
    }
  }

  function startSound(buffer) {
    const context = audioContext();
    if (!context || context.state !== 'running') return;  // locked until the first touch
    const source = context.createBufferSource();
    source.buffer = buffer;
    source.connect(context.destination);
    source.start(0);
  }

  function forgetOldSounds() {
    for (const [path, entry] of sounds) {
      if (sounds.size <= SOUNDS_KEPT) break;
      if (entry.buffer) sounds.delete(path);
    }
  }

  function play(path) {
    if (!has(path)) return false;
    let entry = sounds.get(path);
    if (entry) {
      sounds.delete(path);  // to the newest end
      sounds.set(path, entry);
      if (entry.buffer) startSound(entry.buffer);
      else entry.plays += 1;
      return true;
    }
    const context = audioContext();
    if (!context) return true;
    entry = { buffer: null, plays: 1 };
    sounds.set(path, entry);
    // Loaded when it is first said, as each voice is; played when decoded.
    fetch(path)
      .then((response) => (response.ok ? response.arrayBuffer() : Promise.reject(new Error(response.status))))
      .then((bytes) => new Promise((resolve, reject) => context.decodeAudioData(bytes, resolve, reject)))
      .then((buffer) => {
        entry.buffer = buffer;
        for (; entry.plays > 0; entry.plays -= 1) startSound(buffer);
        forgetOldSounds();
      })
      .catch((error) => {
        sounds.delete(path);
        console.info('sound ' + path + ' did not load: ' + error);
      });
    return true;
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
    panel.lang = scriptTag(title + message) || 'en';
    if (testStore) panel.appendChild(element('div', 'badge', 'TEST STORE: nothing is charged'));
    if (title) panel.appendChild(element('h2', '', title));
    if (message) panel.appendChild(element('p', '', message));
    const row = element('div', 'buttons' + (buttons.length > 2 ? ' stacked' : ''));
    let answered = false;
    buttons.forEach((label, index) => {
      const button = element('button', '', label);
      button.type = 'button';
      button.addEventListener('click', () => {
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

  function openPage(address) {
    closePage();
    webPage = element('div', 'webpage');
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
    const view = window.visualViewport;
    const width = view ? view.width : window.innerWidth;
    const height = view ? view.height : window.innerHeight;
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
    module._suzu_resize(width, height, window.devicePixelRatio || 1);
  }

  // A panel or page over the game takes the touch that was going on, as a phone's alert does: the
  // game hears nothing more of it, not even its release.
  function cancelTouch() {
    if (module) module._suzu_pointer(3, -1, 0, 0);
  }

  function pointer(phase, event) {
    event.preventDefault();
    if (panelOpen || webPage) return;
    const box = canvas.getBoundingClientRect();
    module._suzu_pointer(phase, event.pointerId, event.clientX - box.left, event.clientY - box.top);
  }

  function listen() {
    canvas.addEventListener('pointerdown', (event) => {
      firstTouch();
      if (canvas.setPointerCapture) canvas.setPointerCapture(event.pointerId);
      pointer(0, event);
    });
    canvas.addEventListener('pointermove', (event) => pointer(1, event));
    canvas.addEventListener('pointerup', (event) => pointer(2, event));
    canvas.addEventListener('pointercancel', (event) => pointer(2, event));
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
      module._suzu_lifecycle(hidden ? 1 : 2);
      if (!hidden) unlockAudio.done = false;  // an iPhone may have interrupted the sound
    });
    window.addEventListener('pagehide', () => module._suzu_lifecycle(3));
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
    alert(handle, title, message, buttons, testStore) {
      panels.push({ handle, title, message, buttons, testStore });
      showNextPanel();
    },
    openPage,
    closePage,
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
      startedResolve();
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
    started: false,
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
  };
  window.suzu = suzu;

  // --- Start ---------------------------------------------------------------------------------------
  if ('serviceWorker' in navigator && location.protocol !== 'file:') {
    navigator.serviceWorker.register('sw.js').catch((error) => console.info('no offline copy: ' + error));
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
