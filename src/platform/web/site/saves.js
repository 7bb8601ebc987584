// The page's menu for the saved game: a button in the letter-box space outside the game's screen
// (or on the screen's free top edge where there are no bars) opening "Back up", "Restore" and, where
// the page is not installed, "Add to home screen"; and, in Safari on iPhone and iPad, a once-only
// notice that progress is kept only on the Home Screen. Depends on the page (page.js: the `suzu`
// hook) and the game's suzu_backup, suzu_backupBound, suzu_checkBackup and suzu_restoreBackup.
'use strict';

(function () {
  const hook = window.suzu;
  const NOTICE_SHOWN = 'suzu.page/homeScreenNotice';  // "1" once the notice was shown; no saved value
  const BUTTON = 44;    // CSS pixels: a thumb's target where the bar has room
  const MIN_BAR = 32;   // a bar narrower than this holds no button
  const GAP = 8;        // from the window's edges and between the button and what it opens
  const NOTICE_WIDTH = 374;
  const STRAY_TAP_MS = 400;  // a double tap's second tap comes within this  // the notice's widest, CSS pixels: the bar of a 390-point phone
  // Where there are no bars: the screen's top edge between the status bars and the wallet, in
  // design points, where nothing of the game is drawn.
  const ON_SCREEN = { x: 196, y: 2, size: 28 };

  const agent = navigator.userAgent;
  // iPadOS presents itself as a Mac, but a Mac has no touch screen.
  const iOS = /iPhone|iPad|iPod/.test(agent) || (/Macintosh/.test(agent) && navigator.maxTouchPoints > 1);
  const safari = iOS && !/CriOS|FxiOS|EdgiOS|OPiOS|GSA\//.test(agent);
  const installed = Boolean(hook.standalone());  // asked before a touch can turn the page full screen
  let installPrompt = null;  // the browser's own install prompt, where it offers one

  window.addEventListener('beforeinstallprompt', (event) => {
    event.preventDefault();  // kept for the menu's "Add to home screen"
    installPrompt = event;
  });
  window.addEventListener('appinstalled', () => { installPrompt = null; });

  function element(tag, className, text) {
    const e = document.createElement(tag);
    if (className) e.className = className;
    if (text !== undefined) e.textContent = text;
    return e;
  }

  function game(name, returns, types, args) { return window.Module.ccall(name, returns, types, args); }

  // --- Where the button goes --------------------------------------------------------------------------
  const probe = element('div');
  probe.style.cssText = 'position:fixed;visibility:hidden;pointer-events:none;padding:env(safe-area-inset-top) ' +
                        'env(safe-area-inset-right) env(safe-area-inset-bottom) env(safe-area-inset-left)';

  function safeArea() {
    const style = getComputedStyle(probe);
    return { top: parseFloat(style.paddingTop) || 0, right: parseFloat(style.paddingRight) || 0,
             bottom: parseFloat(style.paddingBottom) || 0, left: parseFloat(style.paddingLeft) || 0 };
  }

  // The button's box in CSS pixels: at the right end of the top bar, else at the top of the right bar,
  // else on the screen's free top edge.
  function buttonBox() {
    const view = window.visualViewport;
    const width = view ? view.width : window.innerWidth;
    const screen = hook.screen();
    const safe = safeArea();
    const top = screen.top - safe.top;
    const right = width - screen.left - screen.width - safe.right;
    if (top >= MIN_BAR) {
      const size = Math.min(BUTTON, top - 4);
      return { left: width - safe.right - GAP - size, top: safe.top + (top - size) / 2, size, where: 'top bar' };
    }
    if (right >= MIN_BAR) {
      const size = Math.min(BUTTON, right - 4);
      return { left: screen.left + screen.width + (right - size) / 2, top: safe.top + GAP, size, where: 'right bar' };
    }
    const scale = screen.width / 320;
    return { left: screen.left + ON_SCREEN.x * scale, top: screen.top + ON_SCREEN.y * scale,
             size: ON_SCREEN.size * scale, where: 'screen edge' };
  }

  const button = element('button', 'saves-button', '\u22ee');
  button.type = 'button';
  button.setAttribute('aria-label', 'Saved game: back up, restore');
  let box = null;

  function layout() {
    box = buttonBox();
    Object.assign(button.style, { left: box.left + 'px', top: box.top + 'px', width: box.size + 'px',
                                  height: box.size + 'px', fontSize: Math.round(box.size * 0.5) + 'px' });
    button.dataset.where = box.where;
    placeMenu();
    placeNotice();
  }

  // Under the button, its right edge on the button's, inside the window.
  function place(floating) {
    const view = window.visualViewport;
    const width = view ? view.width : window.innerWidth;
    const height = view ? view.height : window.innerHeight;
    const w = floating.offsetWidth;
    const h = floating.offsetHeight;
    let left = Math.max(GAP, Math.min(width - GAP - w, box.left + box.size - w));
    const top = Math.max(GAP, Math.min(height - GAP - h, box.top + box.size + GAP));
    if (box.where === 'right bar') {
      // Wholly in the bar where it is wide enough.
      const screen = hook.screen();
      const barLeft = screen.left + screen.width + GAP;
      if (barLeft + w <= width - GAP) left = Math.max(left, barLeft);
    }
    Object.assign(floating.style, { left: left + 'px', top: top + 'px' });
  }

  // --- Panels: the page's .modal look --------------------------------------------------------------------
  // A question or a message over everything; the touch going on is taken from the game, as an alert
  // takes it. Each button acts once, however fast the taps come.
  function panel(title, body, buttons) {
    const modal = element('div', 'modal saves-panel');
    modal.setAttribute('role', 'alertdialog');
    const inner = element('div', 'panel');
    inner.appendChild(element('h2', '', title));
    for (const part of body) inner.appendChild(part);
    const row = element('div', 'buttons' + (buttons.length > 2 ? ' stacked' : ''));
    let answered = false;
    for (const { label, act } of buttons) {
      const b = element('button', '', label);
      b.type = 'button';
      b.addEventListener('click', () => {
        if (answered) return;
        answered = true;
        modal.remove();
        if (act) act();
      });
      row.appendChild(b);
    }
    inner.appendChild(row);
    modal.appendChild(inner);
    document.body.appendChild(modal);
    hook.cancelTouch();
  }

  function paragraph(text) { return element('p', '', text); }

  // --- The menu --------------------------------------------------------------------------------------------
  let menu = null;

  // The backdrop outlives a chosen item's menu a moment, so that the second tap of a quick double
  // tap lands on it and not on the game under it.
  function closeMenu(linger = 0) {
    if (!menu) return;
    const backdrop = menu.backdrop;
    if (linger > 0) setTimeout(() => backdrop.remove(), linger);
    else backdrop.remove();
    menu.remove();
    menu = null;
  }

  function openMenu() {
    closeNotice();
    if (menu) {
      closeMenu();
      return;
    }
    const backdrop = element('div', 'saves-backdrop');
    backdrop.addEventListener('pointerdown', (event) => {
      event.preventDefault();
      closeMenu();
    });
    menu = element('div', 'saves-menu');
    menu.setAttribute('role', 'menu');
    menu.backdrop = backdrop;
    const items = [['Back up', backUp], ['Restore', chooseBackup]];
    if (!installed) items.push(['Add to home screen', addToHomeScreen]);
    for (const [label, act] of items) {
      const b = element('button', '', label);
      b.type = 'button';
      b.setAttribute('role', 'menuitem');
      b.addEventListener('click', () => {
        closeMenu(STRAY_TAP_MS);
        act();
      });
      menu.appendChild(b);
    }
    document.body.appendChild(backdrop);
    document.body.appendChild(menu);
    placeMenu();
    hook.cancelTouch();
  }

  // A tall phone's top bar holds the menu as a row beside the button; elsewhere it drops under the button.
  function placeMenu() {
    if (!menu) return;
    menu.classList.remove('row');
    menu.style.width = '';
    if (box.where === 'top bar') {
      const bar = hook.screen().top - safeArea().top;
      menu.classList.add('row');
      menu.style.width = box.left - 2 * GAP + 'px';
      const h = menu.offsetHeight;
      if (h + 2 * GAP <= bar) {
        Object.assign(menu.style, { left: GAP + 'px', top: safeArea().top + (bar - h) / 2 + 'px' });
        return;
      }
      menu.classList.remove('row');
      menu.style.width = '';
    }
    place(menu);
  }

  // --- Back up ---------------------------------------------------------------------------------------------
  function backupName() {
    const d = new Date();
    const two = (n) => String(n).padStart(2, '0');
    return `suzu-saved-game-${d.getFullYear()}-${two(d.getMonth() + 1)}-${two(d.getDate())}.txt`;
  }

  // On iPhone and iPad the share sheet ("Save to Files") keeps the file; a download there, above all
  // from the Home Screen, may only show it. Elsewhere the browser's download.
  function backUp() {
    const text = game('suzu_backup', 'string', [], []);
    if (iOS && typeof File === 'function' && navigator.canShare) {
      const file = new File([text], backupName(), { type: 'text/plain' });
      if (navigator.canShare({ files: [file] })) {
        navigator.share({ files: [file] }).catch((error) => {
          if (error.name !== 'AbortError') download(text);  // the player's own cancel is no failure
        });
        return;
      }
    }
    download(text);
  }

  function download(text) {
    const link = element('a');
    link.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
    link.download = backupName();
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  // --- Restore ---------------------------------------------------------------------------------------------
  function chooseBackup() {
    const input = element('input', 'saves-file');
    input.type = 'file';
    input.accept = '.txt,text/plain';
    input.style.display = 'none';
    input.addEventListener('change', () => {
      const file = input.files && input.files[0];
      input.remove();
      if (file) readBackup(file);
    });
    document.body.appendChild(input);
    input.click();
  }

  function cannotRestore(problem) {
    panel('This file cannot be restored', [paragraph('It ' + problem + '. Nothing was changed.')], [{ label: 'OK' }]);
  }

  // One byte more than a backup can have: the game's own check then says that the file is too long.
  async function readBackup(file) {
    const bound = game('suzu_backupBound', 'number', [], []);
    let bytes;
    try {
      bytes = new Uint8Array(await file.slice(0, bound + 1).arrayBuffer());
    } catch (error) {
      cannotRestore('cannot be read (' + error.message + ')');
      return;
    }
    const check = JSON.parse(game('suzu_checkBackup', 'string', ['array', 'number'], [bytes, bytes.length]));
    if (!check.ok) {
      cannotRestore(check.problem);
      return;
    }
    const list = element('ul', 'saves-summary');
    for (const line of check.summary) list.appendChild(element('li', '', line));
    panel('Restore this saved game?', [paragraph('It replaces the game saved here:'), list],
          [{ label: 'Restore', act: () => restore(bytes) }, { label: 'Cancel' }]);
  }

  function restore(bytes) {
    const done = JSON.parse(game('suzu_restoreBackup', 'string', ['array', 'number'], [bytes, bytes.length]));
    if (done.ok) {
      location.reload();  // the game starts again from the restored values
      return;
    }
    panel('The saved game was not restored', [paragraph('It ' + done.problem + '.')],
          [{ label: 'OK', act: () => location.reload() }]);
  }

  // --- Add to home screen ----------------------------------------------------------------------------------
  function installSteps() {
    if (iOS) return 'Tap the Share button (the square with an arrow), then \u201cAdd to Home Screen\u201d.';
    if (/Android/.test(agent)) {
      if (/SamsungBrowser/.test(agent)) return 'Open the menu (\u2630), then \u201cAdd page to\u201d and \u201cHome screen\u201d.';
      if (/Firefox/.test(agent)) return 'Open the menu (\u22ee), then \u201cInstall\u201d.';
      return 'Open the browser\u2019s menu (\u22ee), then \u201cAdd to Home screen\u201d or \u201cInstall app\u201d.';
    }
    if (/Edg\//.test(agent)) return 'Open the menu (\u2026), then \u201cApps\u201d and \u201cInstall this site as an app\u201d.';
    if (/Chrome\//.test(agent)) return 'Click the install icon at the right of the address bar, or open the menu (\u22ee) and choose \u201cInstall Suzu\u201d.';
    if (/Macintosh/.test(agent) && /Safari\//.test(agent)) return 'Choose File, then \u201cAdd to Dock\u201d.';
    return 'This browser does not add pages to the home screen; Chrome, Edge and Safari do. Meanwhile \u201cBack up\u201d keeps a copy of the game.';
  }

  function addToHomeScreen() {
    if (installPrompt) {
      const prompt = installPrompt;
      installPrompt = null;  // a prompt can be shown once
      prompt.prompt();
      return;
    }
    panel('Add to home screen', [paragraph(installSteps())], [{ label: 'OK' }]);
  }

  // --- Safari's seven days ---------------------------------------------------------------------------------
  let notice = null;

  function closeNotice() {
    if (notice) notice.remove();
    notice = null;
  }

  function showNotice() {
    notice = element('div', 'saves-notice');
    notice.setAttribute('role', 'status');
    notice.appendChild(paragraph('Suzu keeps her progress only when she is on your Home Screen: Safari clears a ' +
                                 'website\u2019s data after seven days without a visit. ' + installSteps()));
    const ok = element('button', '', 'OK');
    ok.type = 'button';
    ok.addEventListener('click', closeNotice);
    notice.appendChild(ok);
    document.body.appendChild(notice);
    placeNotice();
  }

  // In the bar under the game where it has room, else under the button.
  function placeNotice() {
    if (!notice) return;
    const view = window.visualViewport;
    const width = view ? view.width : window.innerWidth;
    const height = view ? view.height : window.innerHeight;
    notice.style.width = Math.min(NOTICE_WIDTH, width - 2 * GAP) + 'px';
    const screen = hook.screen();
    const below = height - screen.top - screen.height - safeArea().bottom;
    const h = notice.offsetHeight;
    if (below >= h + 2 * GAP) {
      Object.assign(notice.style, { left: (width - notice.offsetWidth) / 2 + 'px',
                                    top: screen.top + screen.height + (below - h) / 2 + 'px' });
    } else {
      place(notice);
    }
  }

  async function noticeOnce() {
    if (!safari || installed) return;
    try {
      if (localStorage.getItem(NOTICE_SHOWN)) return;
      // Where the browser keeps the storage for good, nothing needs saying.
      if (navigator.storage && navigator.storage.persisted && (await navigator.storage.persisted())) return;
      localStorage.setItem(NOTICE_SHOWN, '1');
    } catch (error) {
      return;  // storage switched off: the notice could not be kept to once
    }
    showNotice();
  }

  // --- Start -----------------------------------------------------------------------------------------------
  hook.ready.then(() => {
    document.body.appendChild(probe);
    button.addEventListener('click', openMenu);
    document.body.appendChild(button);
    layout();
    window.addEventListener('suzu-screen', layout);
    document.addEventListener('keydown', (event) => { if (event.key === 'Escape') closeMenu(); });
    noticeOnce();
  });
})();
