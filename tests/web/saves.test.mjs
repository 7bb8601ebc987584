// Browser tests of the page's menu for the saved game (site/saves.js): where its button sits at the
// phone viewports, a game backed up, the site's storage cleared and the game restored, damaged backups
// refused, a backup moving desktop -> page -> desktop, and Safari's once-only home-screen notice.
// Depends on node's test runner, playwright-core, site.mjs (the served site), build/suzu-sim and build/suzu.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

import { chromiumPath, launchArgs, serveSite, toWindow, touchAlong } from './site.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = process.env.SUZU_WEB_SITE || path.join(root, 'build-web/site');
const sim = process.env.SUZU_SIM || path.join(root, 'build/suzu-sim');
const desktop = process.env.SUZU_BIN || path.join(path.dirname(sim), 'suzu');
const shots = process.env.SUZU_WEB_SHOTS || path.join(root, 'build-web/screenshots');
const CLOCK = 1767225600;  // 2026-01-01 00:00:00 UTC
// The phones of the page's tests: portrait at DPR 3 and 2, landscape, a tablet.
const VIEWPORTS = [
  { name: '390x844', viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, menuInTheBar: true },
  { name: '320x568', viewport: { width: 320, height: 568 }, deviceScaleFactor: 2 },
  { name: '844x390', viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, menuInTheBar: true },
  { name: '768x1024', viewport: { width: 768, height: 1024 }, deviceScaleFactor: 2 },
];
const PHONE = { ...VIEWPORTS[0], isMobile: true, hasTouch: true };
const SAFARI = 'Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) ' +
               'Version/17.0 Mobile/15E148 Safari/604.1';

let server;
let origin;
let browser;
let work;

before(async () => {
  mkdirSync(shots, { recursive: true });
  work = mkdtempSync(path.join(tmpdir(), 'suzu-saves-'));
  ({ server, origin } = await serveSite(root, site));
  browser = await chromium.launch({ executablePath: chromiumPath(), args: launchArgs() });
});

after(async () => {
  await browser?.close();
  server?.kill();
  if (work) rmSync(work, { recursive: true, force: true });
});

// --- The page ----------------------------------------------------------------------------------------

async function started(page) {
  await page.waitForFunction(() => window.suzu && window.suzu.started, null, { timeout: 30000 });
  await page.evaluate(() => suzu.settled());
  await page.evaluate(() => suzu.frames(0));
}

async function open(context, query) {
  const page = await context.newPage();
  page.problems = [];
  page.on('console', (message) => { if (message.type() === 'error') page.problems.push(message.text()); });
  page.on('pageerror', (error) => page.problems.push(error.message));
  await page.goto(`${origin}/?${query}`);
  await started(page);
  return page;
}

function noProblems(page) { assert.deepEqual(page.problems, [], 'the console shows no error'); }

async function centre(page, name) {
  const point = await page.evaluate((n) => suzu.query('centre', n), name);
  assert.ok(point, `${name} is on the screen`);
  return point;
}

async function chooseEnglish(page) {
  await touchAlong(page, [await centre(page, 'language:english')]);
  await page.evaluate(() => suzu.frames(12));
  await page.locator('.modal button', { hasText: 'OK' }).click();
  await page.evaluate(() => suzu.frames(30));
  await page.evaluate(() => suzu.settled());
  await page.evaluate(() => suzu.frames(0));
}

async function stroke(page) {
  await touchAlong(page, Array.from({ length: 9 }, (_, i) => [130 + i * 8, 250 + i * 6]));
  await page.evaluate(() => suzu.frames(400));  // the line is said and gone
}

async function openMenu(page) {
  await page.locator('.saves-button').tap();
  await page.locator('.saves-menu').waitFor();
}

// "Back up": the file the browser downloads, as text.
async function backUp(page) {
  await openMenu(page);
  const [download] = await Promise.all([page.waitForEvent('download'),
                                        page.locator('.saves-menu button', { hasText: 'Back up' }).tap()]);
  const file = path.join(work, `backup-${Date.now()}-${Math.random().toString(36).slice(2)}.txt`);
  await download.saveAs(file);
  return { file, text: readFileSync(file, 'utf8'), name: download.suggestedFilename() };
}

// "Restore" with a file: the panel that answers.
async function chooseForRestore(page, file) {
  await openMenu(page);
  const [chooser] = await Promise.all([page.waitForEvent('filechooser'),
                                       page.locator('.saves-menu button', { hasText: 'Restore' }).tap()]);
  await chooser.setFiles(file);
  const panel = page.locator('.modal.saves-panel');
  await panel.waitFor();
  return panel;
}

async function restore(page, file) {
  const panel = await chooseForRestore(page, file);
  assert.equal(await panel.locator('h2').textContent(), 'Restore this saved game?');
  const summary = await panel.locator('li').allTextContents();
  await page.screenshot({ path: path.join(shots, 'saves-question.png') });
  await Promise.all([page.waitForEvent('load'), panel.locator('button', { hasText: 'Restore' }).click()]);
  await started(page);
  return summary;
}

function valuesOf(backup) {
  const out = {};
  for (const line of backup.split('\n').slice(2)) {
    const [key, ...rest] = line.split(' ');
    if (key.endsWith('.data')) out[key] = rest.join(' ');
  }
  return out;
}

function savedOnly(documents, keys) { return Object.fromEntries(keys.map((k) => [k, documents[k]])); }

function overlaps(a, b) {
  return a.x < b.left + b.width && b.left < a.x + a.width && a.y < b.top + b.height && b.top < a.y + a.height;
}

// --- The tests ---------------------------------------------------------------------------------------------

describe('the saved game\'s menu at the phone viewports', () => {
  for (const v of VIEWPORTS) {
    test(`ItsButtonSitsOutsideTheGamesScreenAt${v.name}`, async () => {
      const context = await browser.newContext({ ...v, isMobile: true, hasTouch: true });
      try {
        const page = await open(context, `clock=${CLOCK}&platform=android`);
        await chooseEnglish(page);
        const screen = await page.evaluate(() => suzu.screen());
        const button = await page.locator('.saves-button').boundingBox();
        assert.ok(!overlaps(button, screen), `the button ${JSON.stringify(button)} is off the screen ${JSON.stringify(screen)}`);
        assert.ok(button.x >= 0 && button.y >= 0 && button.x + button.width <= v.viewport.width &&
                  button.y + button.height <= v.viewport.height, 'inside the window');
        assert.ok(button.width >= 36 && button.height >= 36, `a target of ${button.width} px`);
        await page.screenshot({ path: path.join(shots, `saves-button-${v.name}.png`) });
        await openMenu(page);
        const items = await page.locator('.saves-menu button').allTextContents();
        assert.deepEqual(items, ['Back up', 'Restore', 'Add to home screen'], 'not installed: all three');
        for (const box of await Promise.all((await page.locator('.saves-menu button').all()).map((b) => b.boundingBox()))) {
          assert.ok(box.height >= 44 && box.x >= 0 && box.x + box.width <= v.viewport.width, JSON.stringify(box));
        }
        if (v.menuInTheBar) {
          const menu = await page.locator('.saves-menu').boundingBox();
          assert.ok(!overlaps(menu, screen), `the open menu ${JSON.stringify(menu)} stays in the bar`);
        }
        await page.screenshot({ path: path.join(shots, `saves-menu-${v.name}.png`) });
        // The menu takes no touch from the game, and a tap beside it closes it.
        const said = await page.evaluate(() => suzu.events.filter((e) => e.event === 'say').length);
        await page.touchscreen.tap(toWindow(page, [160, 300]).x, toWindow(page, [160, 300]).y);
        await page.evaluate(() => suzu.frames(5));
        assert.equal(await page.locator('.saves-menu').count(), 0, 'closed');
        assert.equal(await page.evaluate(() => suzu.events.filter((e) => e.event === 'say').length), said);
        noProblems(page);
      } finally {
        await context.close();
      }
    });
  }

  test('TheStepsForAddingToTheHomeScreenShowWhereTheBrowserHasNoPrompt', async () => {
    const context = await browser.newContext({ ...PHONE, userAgent: SAFARI });
    try {
      const page = await open(context, `clock=${CLOCK}&platform=ios`);
      await page.locator('.saves-notice button').click();  // Safari's notice, first
      await openMenu(page);
      await page.locator('.saves-menu button', { hasText: 'Add to home screen' }).tap();
      const panel = page.locator('.modal.saves-panel');
      assert.match(await panel.textContent(), /Share.*Add to Home Screen/);
      await panel.locator('button', { hasText: 'OK' }).click();
      assert.equal(await page.locator('.modal').count(), 0);
      noProblems(page);
    } finally {
      await context.close();
    }
  });

  test('TheBrowsersOwnInstallPromptIsUsedWhereItHasOne', async () => {
    const context = await browser.newContext(PHONE);
    try {
      const page = await open(context, `clock=${CLOCK}&platform=android`);
      await page.evaluate(() => {
        const offer = new Event('beforeinstallprompt', { cancelable: true });
        offer.prompt = () => { window.prompted = (window.prompted || 0) + 1; };
        window.dispatchEvent(offer);
      });
      await openMenu(page);
      await page.locator('.saves-menu button', { hasText: 'Add to home screen' }).tap();
      assert.equal(await page.evaluate(() => window.prompted), 1, 'the browser\'s prompt');
      assert.equal(await page.locator('.modal').count(), 0, 'no steps of our own');
      // A prompt shows once: the next time, the steps.
      await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 450)));
      await openMenu(page);
      await page.locator('.saves-menu button', { hasText: 'Add to home screen' }).tap();
      assert.match(await page.locator('.modal.saves-panel').textContent(), /Add to Home screen|Install/);
      noProblems(page);
    } finally {
      await context.close();
    }
  });

  test('OnAnIPhoneBackUpGoesToTheShareSheet', async () => {
    const context = await browser.newContext({ ...PHONE, userAgent: SAFARI });
    await context.addInitScript(() => {
      window.shared = [];
      Navigator.prototype.canShare = (data) => Boolean(data && data.files && data.files.length === 1);
      Navigator.prototype.share = (data) => {
        window.shared.push(data.files[0].name);
        return data.files[0].text().then((text) => { window.shared.push(text); });
      };
    });
    try {
      const page = await open(context, `clock=${CLOCK}&platform=ios`);
      await page.locator('.saves-notice button').click();
      await openMenu(page);
      await page.locator('.saves-menu button', { hasText: 'Back up' }).tap();
      await page.waitForFunction(() => window.shared.length === 2);
      const [name, text] = await page.evaluate(() => window.shared);
      assert.match(name, /^suzu-saved-game-\d{4}-\d\d-\d\d\.txt$/);
      assert.match(text, /^Suzu saved game\nformat 1\nlanguage\.data 0\n/);
      noProblems(page);
    } finally {
      await context.close();
    }
  });

  test('ADoubleTapOnAMenuItemDoesNotReachTheGame', async () => {
    const context = await browser.newContext(PHONE);
    try {
      const page = await open(context, `clock=${CLOCK}&platform=android`);
      await chooseEnglish(page);
      await page.evaluate(() => suzu.frames(300));
      const said = await page.evaluate(() => suzu.events.filter((e) => e.event === 'say').length);
      await openMenu(page);
      const item = await page.locator('.saves-menu button', { hasText: 'Back up' }).boundingBox();
      const at = { x: item.x + item.width / 2, y: item.y + item.height / 2 };
      const downloads = [];
      page.on('download', (d) => downloads.push(d));
      await page.touchscreen.tap(at.x, at.y);
      await page.touchscreen.tap(at.x, at.y);  // the second tap, where the menu was, over the game
      await page.evaluate(() => suzu.frames(30));
      await page.waitForEvent('download').catch(() => {});
      assert.equal(downloads.length, 1, 'one backup');
      assert.equal(await page.evaluate(() => suzu.events.filter((e) => e.event === 'say').length), said,
                   'she was not touched');
      noProblems(page);
    } finally {
      await context.close();
    }
  });
});

describe('backing up and restoring on the page', () => {
  test('APlayedGameBackedUpStorageClearedAndRestoredHasTheSameValuesAndScene', async () => {
    const context = await browser.newContext(PHONE);
    try {
      const page = await open(context, `clock=${CLOCK}&platform=android`);
      await chooseEnglish(page);
      for (let i = 0; i < 3; i += 1) await stroke(page);
      await page.evaluate(() => suzu.frames(1810));  // the 30-second decay run saves the stats
      const played = await page.evaluate(() => suzu.query('state'));
      const backup = await backUp(page);
      assert.match(backup.name, /^suzu-saved-game-\d{4}-\d\d-\d\d\.txt$/);
      assert.match(backup.text, /^Suzu saved game\nformat 1\n/);
      const values = valuesOf(backup.text);
      assert.equal(Object.keys(values).length, 33);
      assert.ok(Number(values['exp.data']) > 10, 'the strokes are in the backup');
      const keys = Object.keys(values);
      const stored = await page.evaluate(() => suzu.documents());
      for (const [key, value] of Object.entries(stored)) {
        if (key in values) assert.equal(values[key], value, `${key} as stored`);  // the rest were never read: defaults
      }
      await page.screenshot({ path: path.join(shots, 'saves-before-clearing.png') });

      // The site's storage cleared, as a browser's "clear site data" does, after the page was left.
      await page.goto('about:blank');
      const cdp = await context.newCDPSession(page);
      await cdp.send('Storage.clearDataForOrigin', { origin, storageTypes: 'all' });
      await cdp.detach();
      // Opened again at the moment of the backup's last save: the restored run's start decays nothing.
      const at = Number(values['suspendStartTime.data']);
      await page.goto(`${origin}/?clock=${at}&platform=android`);
      await started(page);
      await centre(page, 'language:english');  // a first run again
      const summary = await restore(page, backup.file);
      assert.deepEqual(summary.slice(0, 2), [`Coins: 100 and 3 premium (the same)`, `Rung: stranger (the same)`]);

      assert.deepEqual(savedOnly(await page.evaluate(() => suzu.documents()), keys), values, 'the same saved values');
      const restored = await page.evaluate(() => suzu.query('state'));
      for (const field of ['language', 'relationship', 'mood', 'currentScene', 'currentTool', 'touchMode']) {
        assert.deepEqual(restored[field], played[field], field);
      }
      // The numbers as saved: 14 significant digits of what the played game held.
      for (const field of ['moodLevel', 'exp', 'energy']) {
        assert.ok(Math.abs(restored[field] - played[field]) < 1e-9, `${field}: ${restored[field]} and ${played[field]}`);
      }
      await centre(page, 'handButton');  // the scene, not the chooser
      assert.equal(await page.locator('.modal').count(), 0, 'no help alert: not a first run');
      await page.screenshot({ path: path.join(shots, 'saves-after-restoring.png') });
      noProblems(page);
    } finally {
      await context.close();
    }
  });

  // The standard CRC-32, to make a damaged value that only the value checks can find.
  function crc32(text) {
    let c = 0xffffffff;
    for (const byte of Buffer.from(text)) {
      c ^= byte;
      for (let k = 0; k < 8; k += 1) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    }
    return ((c ^ 0xffffffff) >>> 0).toString(16).padStart(8, '0');
  }
  function resealed(text) {
    const body = text.slice(0, text.lastIndexOf('checksum '));
    return body + 'checksum ' + crc32(body) + '\n';
  }

  const DAMAGED = [
    { name: 'Truncated', damage: (t) => t.slice(0, Math.floor(t.length * 0.6)), says: /cut short/ },
    { name: 'WrongChecksum', damage: (t) => t.replace(/checksum (\w)/, (m, d) => 'checksum ' + (d === '0' ? '1' : '0')),
      says: /checksum does not match/ },
    { name: 'AValueOutOfRange', damage: (t) => resealed(t.replace(/^energy\.data .*$/m, 'energy.data 150')),
      says: /"150" for energy\.data, which the game never saves there/ },
    { name: 'NoBackupAtAll', damage: () => 'a shopping list\n', says: /is no saved game of Suzu/ },
  ];

  test('ADamagedBackupChangesNothingAndSaysWhy', async () => {
    const context = await browser.newContext(PHONE);
    try {
      const page = await open(context, `clock=${CLOCK}&platform=android`);
      await chooseEnglish(page);
      await stroke(page);
      await page.evaluate(() => suzu.frames(1810));
      const good = (await backUp(page)).text;
      await page.evaluate(() => { window.notReloaded = true; });
      for (const c of DAMAGED) {
        const file = path.join(work, `damaged-${c.name}.txt`);
        writeFileSync(file, c.damage(good));
        const before = await page.evaluate(() => suzu.documents());
        const panel = await chooseForRestore(page, file);
        assert.equal(await panel.locator('h2').textContent(), 'This file cannot be restored', c.name);
        const message = await panel.locator('p').textContent();
        assert.match(message, c.says, c.name);
        assert.match(message, /Nothing was changed\.$/, c.name);
        await page.screenshot({ path: path.join(shots, `saves-refused-${c.name}.png`) });
        await panel.locator('button', { hasText: 'OK' }).click();
        assert.deepEqual(await page.evaluate(() => suzu.documents()), before, `${c.name}: the storage is as it was`);
        assert.equal(await page.evaluate(() => window.notReloaded), true, `${c.name}: the game ran on`);
      }
      // A good backup whose question is answered "Cancel" changes nothing either.
      const file = path.join(work, 'good.txt');
      writeFileSync(file, good);
      const before = await page.evaluate(() => suzu.documents());
      const panel = await chooseForRestore(page, file);
      assert.equal(await panel.locator('h2').textContent(), 'Restore this saved game?');
      await panel.locator('button', { hasText: 'Cancel' }).click();
      assert.deepEqual(await page.evaluate(() => suzu.documents()), before);
      assert.equal(await page.evaluate(() => window.notReloaded), true);
      noProblems(page);
    } finally {
      await context.close();
    }
  });
});

describe('a backup moves between the desktop and the page', () => {
  test('DesktopToPageToDesktopKeepsEveryValue', async () => {
    const documents = path.join(work, 'desktop');
    const script = path.join(work, 'play');
    writeFileSync(script, ['tap language:english', 'wait 200ms', 'answer 1', 'call saveMoney 1234',
                           'call saveBigMoney 9', 'call saveQuantity fragranceOilQuantity 2',
                           'call saveCanGoPlaces hotspring 1', 'call popupPlus 30 600 160 240', 'wait 31s', 'exit',
                           ''].join('\n'));
    const played = spawnSync(sim, ['--documents', documents, '--clock', String(CLOCK), script], { encoding: 'utf8' });
    assert.equal(played.status, 0, played.stderr);
    const first = path.join(work, 'from-desktop.txt');
    const exported = spawnSync(desktop, ['--documents', documents, '--export-save', first], { encoding: 'utf8' });
    assert.equal(exported.status, 0, exported.stderr);
    const text = readFileSync(first, 'utf8');
    assert.match(text, /\nmoney\.data 1234\n/);

    const context = await browser.newContext(PHONE);
    let back;
    try {
      const at = Number(valuesOf(text)['suspendStartTime.data']);
      const page = await open(context, `clock=${at}&platform=android`);
      const summary = await restore(page, first);
      assert.deepEqual(summary, ['Coins: 100 and 3 premium \u2192 1234 and 9 premium', 'Rung: stranger \u2192 new friend',
                                 'Gifts: 0 \u2192 2 (Fragrance Oil 2)', 'Cake: none (the same)']);
      back = await backUp(page);
      noProblems(page);
    } finally {
      await context.close();
    }
    assert.equal(back.text, text, 'the page backs up the very file the desktop made');

    const other = path.join(work, 'desktop-again');
    const declined = spawnSync(desktop, ['--documents', other, '--import-save', back.file], { input: 'n\n', encoding: 'utf8' });
    assert.equal(declined.status, 1);
    assert.match(declined.stdout, /Coins: 100 and 3 premium \u2192 1234 and 9 premium[\s\S]*Replace it\? \[y\/N\] Nothing was changed/);
    const imported = spawnSync(desktop, ['--documents', other, '--import-save', back.file], { input: 'y\n', encoding: 'utf8' });
    assert.equal(imported.status, 0, imported.stderr + imported.stdout);
    const last = path.join(work, 'desktop-again.txt');
    assert.equal(spawnSync(desktop, ['--documents', other, '--export-save', last]).status, 0);
    assert.equal(readFileSync(last, 'utf8'), text, 'and the desktop reads it back whole');
  });
});

describe('Safari\'s seven days', () => {
  const CASES = [
    { name: 'SafariOnAnIPhoneSaysItOnce', agent: SAFARI, notice: true },
    { name: 'AnIPadsSafariToo', notice: true, touchPoints: 5,
      agent: 'Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 (KHTML, like Gecko) Version/17.0 Safari/605.1.15' },
    { name: 'ChromeOnAnIPhoneSaysNothing', notice: false,
      agent: 'Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like Gecko) CriOS/126.0 Mobile/15E148 Safari/604.1' },
    { name: 'AnAndroidPhoneSaysNothing', notice: false,
      agent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0 Mobile Safari/537.36' },
    { name: 'PersistentStorageGrantedSaysNothing', agent: SAFARI, notice: false,
      script: 'StorageManager.prototype.persisted = () => Promise.resolve(true);' },
    { name: 'OnTheHomeScreenSaysNothingAndOffersNoAdding', agent: SAFARI, notice: false, installed: true,
      script: 'Object.defineProperty(Navigator.prototype, "standalone", { get: () => true });' },
  ];
  for (const c of CASES) {
    test(c.name, async () => {
      const context = await browser.newContext({ ...PHONE, userAgent: c.agent });
      if (c.touchPoints) {
        await context.addInitScript((n) => Object.defineProperty(Navigator.prototype, 'maxTouchPoints', { get: () => n }),
                                    c.touchPoints);
      }
      if (c.script) await context.addInitScript(c.script);
      try {
        const page = await open(context, `clock=${CLOCK}&platform=ios`);
        await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 100)));  // the storage's answer
        const notice = page.locator('.saves-notice');
        assert.equal(await notice.count(), c.notice ? 1 : 0);
        if (c.notice) {
          assert.match(await notice.textContent(), /keeps her progress only when she is on your Home Screen/);
          assert.match(await notice.textContent(), /Share.*Add to Home Screen/);
          // 390 x 844: the bar under the game has room for it.
          const screen = await page.evaluate(() => suzu.screen());
          const box = await notice.boundingBox();
          assert.ok(!overlaps(box, screen), `the notice ${JSON.stringify(box)} is off the screen ${JSON.stringify(screen)}`);
          await page.screenshot({ path: path.join(shots, `saves-notice-${c.name}.png`) });
          await notice.locator('button', { hasText: 'OK' }).click();
          assert.equal(await notice.count(), 0);
          await page.reload();
          await started(page);
          await page.evaluate(() => new Promise((resolve) => setTimeout(resolve, 100)));
          assert.equal(await page.locator('.saves-notice').count(), 0, 'once');
        }
        await openMenu(page);
        const items = await page.locator('.saves-menu button').allTextContents();
        assert.equal(items.includes('Add to home screen'), !c.installed);
        noProblems(page);
      } finally {
        await context.close();
      }
    });
  }
});
