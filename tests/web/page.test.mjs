// Browser tests of the web build: the site of build-web/site served on this machine and played in
// the system's Chromium through playwright-core, on the page's test clocks (an address with clock=).
// Depends on node's test runner, playwright-core, site.mjs (the served site) and build/suzu-sim.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

import { chromiumPath, DESIGN, launchArgs, serveSite, toWindow, touchAlong } from './site.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = process.env.SUZU_WEB_SITE || path.join(root, 'build-web/site');
const sim = process.env.SUZU_SIM || path.join(root, 'build/suzu-sim');
const shots = process.env.SUZU_WEB_SHOTS || path.join(root, 'build-web/screenshots');
const CLOCK = 1767225600;  // 2026-01-01 00:00:00 UTC: both the page and the simulator start there
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

let server;
let origin;
let browser;

before(async () => {
  mkdirSync(shots, { recursive: true });
  ({ server, origin } = await serveSite(root, site));
  browser = await chromium.launch({ executablePath: chromiumPath(), args: launchArgs() });
});

after(async () => {
  await browser?.close();
  server?.kill();
});

// A page with its console watched: every error there fails the test that opened it.
async function open(context, query, { touch = true } = {}) {
  const page = await context.newPage();
  page.touch = touch;
  page.problems = [];
  page.requests = [];
  page.on('console', (message) => { if (message.type() === 'error') page.problems.push(message.text()); });
  page.on('pageerror', (error) => page.problems.push(error.message));
  page.on('request', (request) => page.requests.push(new URL(request.url()).pathname));
  await page.goto(`${origin}/?${query}`);
  await page.waitForFunction(() => window.suzu && window.suzu.started, null, { timeout: 30000 });
  await settle(page);
  return page;
}

// Waits for every image asked for so far, then draws the frame again (no step of the clocks).
async function settle(page) {
  await page.evaluate(() => suzu.settled());
  await page.evaluate(() => suzu.frames(0));
}

function noProblems(page) {
  assert.deepEqual(page.problems, [], 'the console shows no error');
}

// A touch along design points, a frame between phases: press, moves, release. A page opened
// without touch gets the mouse instead.
async function gesture(page, points) {
  const frame = () => page.evaluate(() => suzu.frames(1));
  if (!page.touch) {
    const at = points.map((p) => toWindow(page, p));
    await page.mouse.move(at[0].x, at[0].y);
    await page.mouse.down();
    for (const p of at.slice(1)) {
      await frame();
      await page.mouse.move(p.x, p.y);
    }
    await frame();
    await page.mouse.up();
    return;
  }
  await touchAlong(page, points);
}

// Press, one frame, release, as the simulator's tap.
async function tap(page, point) { await gesture(page, [point]); }

// A stroke over her: a press and eight moves along a line, then the release.
async function stroke(page, from, to, steps = 8) {
  await gesture(page, Array.from({ length: steps + 1 }, (_, i) => [from[0] + (to[0] - from[0]) * i / steps,
                                                                 from[1] + (to[1] - from[1]) * i / steps]));
}

async function centre(page, name) {
  const point = await page.evaluate((n) => suzu.query('centre', n), name);
  assert.ok(point, `${name} is on the screen`);
  return point;
}

async function events(page, kind) {
  return page.evaluate((k) => suzu.events.filter((e) => e.event === k), kind);
}

async function chooseEnglish(page) {
  await tap(page, await centre(page, 'language:english'));
  await page.evaluate(() => suzu.frames(12));  // the chooser's 100 ms, and then some
  const title = page.locator('.modal h2');
  await title.waitFor();
  return title.textContent();
}

async function answerAlert(page, label) {
  await page.locator('.modal button', { hasText: label }).click();
}

describe('first run on a phone', () => {
  let context;
  let page;
  before(async () => {
    context = await browser.newContext(PHONE);
    page = await open(context, `clock=${CLOCK}&platform=android`);
  });
  after(async () => context.close());

  test('TheChooserShowsFirstWithNoConsoleError', async () => {
    for (const key of ['english', 'korean', 'japanese', 'chinese', 'cantonese']) await centre(page, `language:${key}`);
    assert.equal(await page.evaluate(() => suzu.query('centre', 'handButton')), null, 'no toolbar before the choice');
    await page.screenshot({ path: path.join(shots, 'phone-chooser.png') });
    noProblems(page);
  });

  test('ATapOnTheChooserSavesTheLanguageAndTheHelpAlertFollows', async () => {
    assert.notEqual(await page.evaluate(() => suzu.audioState()), 'running', 'no sound before a touch');
    assert.equal(await chooseEnglish(page), 'This is a dating sim game');
    assert.equal((await page.evaluate(() => suzu.documents()))['language.data'], 'english');
    await page.waitForFunction(() => suzu.audioState() === 'running', null, { timeout: 5000 });
    await answerAlert(page, 'OK');
    await page.evaluate(() => suzu.frames(30));
    await settle(page);
    await centre(page, 'handButton');
    await page.screenshot({ path: path.join(shots, 'phone-scene.png') });
    noProblems(page);
  });

  test('AStrokeMakesHerSpeakWithTheLinesAndroidVoice', async () => {
    const before = (await events(page, 'say')).length;
    await stroke(page, [130, 250], [200, 300]);
    await page.evaluate(() => suzu.frames(20));
    const says = (await events(page, 'say')).slice(before);
    assert.equal(says.length, 1, 'one line is said');
    const line = says[0].line;
    assert.ok(line >= 1 && line <= 211 && !(line >= 170 && line <= 190), `line ${line} is a chatter line`);
    const voice = `sounds/android/english${line}.ogg`;
    assert.deepEqual((await events(page, 'sound')).at(-1), { event: 'sound', path: voice, found: true });
    const file = `sounds/web/english${line}.opus`;  // the web's encoding of it, which Chromium plays
    await page.waitForFunction((v) => performance.getEntriesByType('resource').some((r) => r.name.endsWith(v)),
                               file, { timeout: 10000 });
    assert.ok(page.requests.includes('/' + file), 'the voice is loaded when the line is said');
    await page.evaluate(() => suzu.frames(30));
    assert.deepEqual(await page.evaluate(() => [scrollX, scrollY, visualViewport.scale]), [0, 0, 1],
                     'the stroke neither scrolled nor zoomed the page');
    await page.screenshot({ path: path.join(shots, 'phone-stroke.png') });
    noProblems(page);
  });

  test('AReloadKeepsTheSavedValuesAndStartsTheSceneAtOnce', async () => {
    const stroked = await page.evaluate(() => suzu.query('state').exp);
    assert.ok(stroked > 10, 'the stroke raised her experience');
    await page.reload();  // the page is left (the exit event saves), then opened again
    await page.waitForFunction(() => window.suzu && window.suzu.started);
    await settle(page);
    assert.equal(await page.evaluate(() => suzu.query('centre', 'language:english')), null, 'no chooser again');
    await centre(page, 'handButton');
    const saved = await page.evaluate(() => suzu.documents());
    const state = await page.evaluate(() => suzu.query('state'));
    assert.equal(saved['language.data'], 'english');
    assert.equal(state.language, 'english');
    assert.ok(Math.abs(state.exp - Number(saved['exp.data'])) < 1e-9, 'the new run read the saved experience');
    assert.ok(Math.abs(state.exp - stroked) < 0.1, `experience ${state.exp} kept from ${stroked}, less a moment's decay`);
    assert.equal(await page.locator('.modal').count(), 0, 'no help alert on a later run');
    noProblems(page);
  });
});

describe('platforms and lifecycle', () => {
  test('AnIPhoneBrowserPlaysTheWavVoice', async () => {
    const context = await browser.newContext({ ...PHONE, viewport: { width: 375, height: 667 }, deviceScaleFactor: 2 });
    try {
      const page = await open(context, `clock=${CLOCK}&platform=ios`);
      await chooseEnglish(page);
      await answerAlert(page, 'OK');
      await page.evaluate(() => suzu.frames(30));
      await stroke(page, [140, 260], [190, 310]);
      await page.evaluate(() => suzu.frames(5));
      const line = (await events(page, 'say')).at(-1).line;
      assert.deepEqual((await events(page, 'sound')).at(-1),
                       { event: 'sound', path: `sounds/iphone/english${line}.wav`, found: true });
      noProblems(page);
    } finally {
      await context.close();
    }
  });

  test('HidingThePageSuspendsAndSavesShowingItResumes', async () => {
    const context = await browser.newContext(PHONE);
    try {
      const page = await open(context, `clock=${CLOCK}&platform=android`);
      await chooseEnglish(page);
      await answerAlert(page, 'OK');
      await page.evaluate(() => suzu.frames(120));
      const visibility = (state) => page.evaluate((s) => {
        Object.defineProperty(document, 'visibilityState', { value: s, configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
      }, state);
      await visibility('hidden');
      await visibility('hidden');  // told twice: suspended once
      const saved = await page.evaluate(() => suzu.documents());
      assert.equal(saved['suspendStartTime.data'], String(CLOCK + 2), 'the suspend saved the wall clock');
      await page.evaluate(() => suzu.frames(600));  // ten seconds pass with no frames
      await visibility('visible');
      const names = (await events(page, 'lifecycle')).map((e) => e.name);
      assert.deepEqual(names, ['start', 'suspend', 'resume']);
      noProblems(page);
    } finally {
      await context.close();
    }
  });

  test('ThePageIsInstallableFullScreenInPortrait', async () => {
    // A profile of its own: a browser offers no installing in a private window.
    const profile = mkdtempSync(path.join(tmpdir(), 'suzu-profile-'));
    const context = await chromium.launchPersistentContext(profile, { ...PHONE, executablePath: chromiumPath(),
                                                                      args: launchArgs() });
    try {
      const page = await open(context, `clock=${CLOCK}&platform=android`);
      await page.evaluate(() => navigator.serviceWorker.ready);
      const cdp = await context.newCDPSession(page);
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, [], 'Chromium would offer to install it');
      const { url } = await cdp.send('Page.getAppManifest');
      const manifest = await (await fetch(url)).json();
      assert.equal(manifest.display, 'fullscreen');
      assert.equal(manifest.orientation, 'portrait');
      noProblems(page);
    } finally {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    }
  });

  test('ThePagePlaysOfflineAfterTheFirstVisit', async () => {
    const context = await browser.newContext(PHONE);
    try {
      const page = await open(context, `clock=${CLOCK}&platform=android`);
      await page.evaluate(() => navigator.serviceWorker.ready);
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
      await context.setOffline(true);
      await page.reload();
      await page.waitForFunction(() => window.suzu && window.suzu.started, null, { timeout: 30000 });
      await settle(page);
      await chooseEnglish(page);
      await answerAlert(page, 'OK');
      await page.evaluate(() => suzu.frames(30));
      await settle(page);
      await centre(page, 'handButton');
      assert.equal(await page.evaluate(() => suzu.failedImages), 0, 'every image came from the offline copy');
    } finally {
      await context.close();
    }
  });
});

describe('what the page shows over the game', () => {
  let context;
  let page;
  before(async () => {
    context = await browser.newContext(PHONE);
    // No network here: the pop-up's page is answered by the test.
    await context.route('https://example.com/**', (route) => route.fulfill({
      status: 200, contentType: 'text/html', body: '<p id="shown">the social page</p>' }));
    page = await open(context, `clock=${CLOCK}&platform=android`);
    await chooseEnglish(page);
    await answerAlert(page, 'OK');
    await page.evaluate(() => suzu.frames(30));
  });
  after(async () => context.close());

  test('ThePurchasePanelSaysItIsATestStoreAndReportsTheAnswer', async () => {
    const logged = [];
    page.on('console', (message) => logged.push(message.text()));
    await page.evaluate(() => suzu.query('purchase', 'coins100'));
    const panel = page.locator('.modal.test-store');
    await panel.waitFor();
    assert.match(await panel.textContent(), /TEST STORE: nothing is charged/);
    assert.match(await panel.textContent(), /coins100/);
    await page.evaluate(() => suzu.frames(10));  // the game runs on under the panel
    await answerAlert(page, 'Buy (test)');
    await page.evaluate(() => suzu.frames(1));
    assert.equal(await page.locator('.modal').count(), 0);
    assert.ok(logged.includes('Store: coins100 purchased'), logged.join('\n'));
    assert.deepEqual((await events(page, 'purchase-request')).at(-1).products, ['coins100']);
    noProblems(page);
  });

  test('APanelThatOpensMidStrokeTakesTheTouchAndTheNextOneCounts', async () => {
    const said = async () => (await events(page, 'say')).length;
    const before = await said();
    const cdp = await page.context().newCDPSession(page);
    const send = (type, p) => {
      const at = toWindow(page, p);
      return cdp.send('Input.dispatchTouchEvent', { type, touchPoints: type === 'touchEnd' ? [] : [{ x: at.x, y: at.y }] });
    };
    await send('touchStart', [150, 260]);
    await page.evaluate(() => suzu.frames(1));
    await page.evaluate(() => suzu.query('purchase', 'coins100'));  // a panel comes up under the finger
    await send('touchMove', [170, 280]);
    await send('touchEnd', [170, 280]);
    await cdp.detach();
    await page.evaluate(() => suzu.frames(5));
    assert.equal(await said(), before, 'the release under the panel reached no one');
    await answerAlert(page, 'Cancel');
    await stroke(page, [130, 250], [200, 300]);
    await page.evaluate(() => suzu.frames(5));
    assert.equal(await said(), before + 1, 'the next stroke is heard');
    noProblems(page);
  });

  test('TheWebPopUpShowsThePageOverTheGameAndCloses', async () => {
    await page.evaluate(() => suzu.query('openURL', 'https://example.com/suzu'));
    const frame = page.frameLocator('.webpage iframe');
    assert.equal(await frame.locator('#shown').textContent(), 'the social page');
    assert.equal((await events(page, 'url')).at(-1).address, 'https://example.com/suzu');
    await page.locator('.webpage .close').click();  // the player's own close
    assert.equal(await page.locator('.webpage').count(), 0);
    await page.evaluate(() => suzu.query('openURL', 'https://example.com/again'));
    await page.evaluate(() => suzu.query('closeURL'));  // the game's close
    assert.equal(await page.locator('.webpage').count(), 0);
    noProblems(page);
  });
});

describe('the platform a browser stands for', () => {
  const cases = [
    { name: 'AnIPhoneBrowserCountsAsIOS', agent: 'Mozilla/5.0 (iPhone; CPU iPhone OS 17_0 like Mac OS X) AppleWebKit/605.1.15 Mobile/15E148',
      touch: true, platform: 'iPhone OS', click: 'sounds/iphone/click.wav' },
    // An iPad's browser presents itself as a Mac's; only its touch points tell it apart.
    { name: 'AnIPadBrowserCountsAsIOS', touchPoints: 5,
      agent: 'Mozilla/5.0 (Macintosh; Intel Mac OS X 10_15_7) AppleWebKit/605.1.15 Version/17.0 Safari',
      touch: true, platform: 'iPhone OS', click: 'sounds/iphone/click.wav' },
    { name: 'AnAndroidBrowserCountsAsAndroid', agent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 Chrome/126.0 Mobile',
      touch: true, platform: 'Android', click: 'sounds/android/click.ogg' },
    { name: 'ADesktopBrowserCountsAsTheSimulator', agent: 'Mozilla/5.0 (X11; Linux x86_64) AppleWebKit/537.36 Chrome/126.0 Safari/537.36',
      touch: false, platform: 'simulator', click: 'sounds/android/click.ogg' },
  ];
  // The numbers of the page's protocol.js are written from the module's own table (Protocol.h):
  // a row missing, added or changed on either side fails here.
  test('ThePageAndTheGameReadTheSameProtocolNumbers', async () => {
    const context = await browser.newContext({ viewport: { width: 390, height: 844 } });
    try {
      const page = await context.newPage();
      await page.goto(`${origin}/?clock=${CLOCK}`);
      await page.waitForFunction(() => window.suzu && window.suzu.started);
      const [pageSide, gameSide] = await page.evaluate(() => [{ ...window.SuzuProtocol }, suzu.query('protocol')]);
      assert.ok(Object.keys(gameSide).length > 0, 'the game answers with its rows');
      assert.deepEqual(pageSide, gameSide);
    } finally {
      await context.close();
    }
  });

  for (const c of cases) {
    test(c.name, async () => {
      const context = await browser.newContext({ viewport: { width: 390, height: 844 }, userAgent: c.agent,
                                                 hasTouch: c.touch, isMobile: c.touch });
      if (c.touchPoints) {
        await context.addInitScript((n) => Object.defineProperty(Navigator.prototype, 'maxTouchPoints',
                                                                  { get: () => n }), c.touchPoints);
      }
      try {
        const logged = [];
        const page = await context.newPage();
        page.on('console', (message) => logged.push(message.text()));
        page.touch = c.touch;
        await page.goto(`${origin}/?clock=${CLOCK}`);
        await page.waitForFunction(() => window.suzu && window.suzu.started);
        await tap(page, await centre(page, 'language:english'));
        assert.ok(logged.includes('platform: ' + c.platform), logged.join('\n'));
        assert.equal((await events(page, 'sound')).at(-1).path, c.click);
      } finally {
        await context.close();
      }
    });
  }
});

describe('saved values in the browser', () => {
  // A context whose storage holds these entries before the page's first script runs.
  async function seeded(entries, extraScript = '') {
    const context = await browser.newContext(PHONE);
    await context.addInitScript(({ seed, extra }) => {
      if (sessionStorage.getItem('seeded')) return;  // once, not again on a reload
      sessionStorage.setItem('seeded', '1');
      for (const [name, value] of Object.entries(seed)) localStorage.setItem('suzu.documents/' + name, value);
      if (extra) (0, eval)(extra);
    }, { seed: entries, extra: extraScript });
    return context;
  }

  test('DamagedOrOverlongSavedValuesReadAsTheirDefaults', async () => {
    const context = await seeded({ 'language.data': 'english', 'moodLevel.data': 'not a number',
                                   'energy.data': '7' + ' '.repeat(5000), 'money.data': '250' });
    try {
      const page = await open(context, `clock=${CLOCK}&platform=android`);
      await centre(page, 'handButton');  // the saved language starts the scene at once
      const state = await page.evaluate(() => suzu.query('state'));
      assert.equal(state.moodLevel, 5, 'a value that is no number takes the default mood');
      assert.equal(state.energy, 100, 'a value longer than a saved value can be reads as damaged: the default');
      assert.equal(state.language, 'english');
      await centre(page, 'moneyText');
      noProblems(page);
    } finally {
      await context.close();
    }
  });

  // The journal of a commit, as the game writes it: a header, each value with its lengths, and a
  // last line with the count and an FNV-1a checksum of all before it.
  function journal(writes) {
    const bytes = (text) => new TextEncoder().encode(text).length;
    let body = 'suzu journal 1\n';
    for (const [name, content] of writes) body += `${bytes(name)} ${bytes(content)}\n${name}${content}\n`;
    let hash = 14695981039346656037n;
    for (const byte of new TextEncoder().encode(body)) {
      hash ^= BigInt(byte);
      hash = (hash * 1099511628211n) & 0xffffffffffffffffn;
    }
    return `${body}end ${writes.length} ${hash.toString(16)}\n`;
  }

  test('AJournalAClosedTabLeftIsFinishedAtTheStartAndACutOneDropped', async () => {
    const whole = journal([['money.data', '340'], ['bigMoney.data', '23']]);
    for (const [text, money, bigMoney] of [[whole, '340', '23'], [whole.slice(0, -4), '40', '3']]) {
      const context = await seeded({ 'language.data': 'english', 'money.data': '40', 'bigMoney.data': '3',
                                     '.journal': text });
      try {
        const page = await open(context, `clock=${CLOCK}&platform=android`);
        await centre(page, 'handButton');
        const stored = await page.evaluate(() => suzu.documents());
        assert.equal(stored['money.data'], money);
        assert.equal(stored['bigMoney.data'], bigMoney);
        assert.equal(stored['.journal'], undefined, 'the journal is gone either way');
        noProblems(page);
      } finally {
        await context.close();
      }
    }
  });

  test('AFullStorageLosesTheSaveButNotTheGame', async () => {
    const full = `Storage.prototype.setItem = function () {
      throw new DOMException('full', 'QuotaExceededError');
    };`;
    const context = await seeded({}, full);
    try {
      const page = await open(context, `clock=${CLOCK}&platform=android`);
      assert.equal(await chooseEnglish(page), 'This is a dating sim game', 'the choice goes on without a save');
      await answerAlert(page, 'OK');
      await page.evaluate(() => suzu.frames(30));
      await stroke(page, [130, 250], [200, 300]);
      await page.evaluate(() => suzu.frames(5));
      assert.equal((await events(page, 'say')).length, 1, 'she still answers a stroke');
      assert.deepEqual(await page.evaluate(() => suzu.documents()), {}, 'nothing was stored');
      noProblems(page);
    } finally {
      await context.close();
    }
  });
});

describe('the letter-box', () => {
  test('ALandscapeWindowCentresTheScreenAndTapsStillHit', async () => {
    const context = await browser.newContext({ viewport: { width: 900, height: 500 }, deviceScaleFactor: 2,
                                               hasTouch: true });
    try {
      const page = await open(context, `clock=${CLOCK}&platform=android`);
      await page.setViewportSize({ width: 1000, height: 600 });  // turned or resized while running
      await page.evaluate(() => suzu.frames(1));
      await settle(page);
      assert.equal(await chooseEnglish(page), 'This is a dating sim game', 'the tap hit the English button');
      const bars = await page.evaluate(() => {
        const canvas = document.getElementById('screen');
        const probe = document.createElement('canvas');
        probe.width = canvas.width;
        probe.height = canvas.height;
        const ctx = probe.getContext('2d');
        ctx.drawImage(canvas, 0, 0);
        const pixel = (x, y) => [...ctx.getImageData(x, y, 1, 1).data.slice(0, 3)];
        return { size: [canvas.width, canvas.height], left: pixel(10, 300), right: pixel(canvas.width - 10, 300) };
      });
      assert.deepEqual(bars.size, [2000, 1200], 'the canvas has the window\'s device pixels');
      assert.deepEqual(bars.left, [0, 0, 0], 'a black bar on the left');
      assert.deepEqual(bars.right, [0, 0, 0], 'a black bar on the right');
      noProblems(page);
    } finally {
      await context.close();
    }
  });
});

// The four phone and tablet windows a player holds, as Chromium emulates them.
const VIEWPORTS = [
  { name: '390x844', viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 },
  { name: '320x568', viewport: { width: 320, height: 568 }, deviceScaleFactor: 2 },
  { name: '844x390', viewport: { width: 844, height: 390 }, deviceScaleFactor: 3 },
  { name: '768x1024', viewport: { width: 768, height: 1024 }, deviceScaleFactor: 2 },
];

// A phone context whose storage holds these saved values before the page's first script runs.
async function phoneWith(viewport, saved) {
  const context = await browser.newContext({ ...viewport, isMobile: true, hasTouch: true });
  await context.addInitScript((seed) => {
    if (sessionStorage.getItem('seeded')) return;
    sessionStorage.setItem('seeded', '1');
    for (const [name, value] of Object.entries(seed)) localStorage.setItem('suzu.documents/' + name, value);
  }, saved);
  return context;
}

// A tap as a finger gives it, and then the click the browser makes of it, which lands wherever the
// page then shows something under the finger.
async function fingerTap(page, point) {
  await page.evaluate(() => {
    window.clickSeen = new Promise((resolve) => addEventListener('click', () => resolve(true),
                                                                  { once: true, capture: true }));
  });
  await tap(page, point);
  const clicked = await page.evaluate(() => Promise.race([window.clickSeen,
                                                          new Promise((r) => setTimeout(() => r(false), 2000))]));
  assert.ok(clicked, 'the browser made a click of the tap');
  await page.evaluate(() => suzu.frames(2));
}

async function openGiftMenu(page) {
  await tap(page, await centre(page, 'giftButton'));
  await page.evaluate(() => suzu.frames(30));  // the 300 ms slide, and then some
  await settle(page);
}

async function controls(page) { return page.evaluate(() => suzu.query('controls')); }

describe('a phone\'s taps', () => {
  const saved = { 'language.data': 'english', 'money.data': '50', 'energy.data': '100' };
  // Each control that opens an alert, with the button that then answers it without effect.
  const openers = [
    { control: 'gift:mug:buy', title: 'Mug', answer: 'CANCEL' },
    { control: 'gift:luxuryHandbag:buy', title: 'Oops', answer: 'OK' },
    { control: 'gift:cocktail:use', title: 'Oops', answer: 'OK' },
    { control: 'gift:fragranceOil:use', title: 'Oops', answer: 'OK' },
    { control: 'gift:energyDrink:use', title: 'Oops', answer: 'OK' },
    { control: 'facebookButton', title: 'Like PebbleStudio on Facebook', answer: 'Later' },
    { control: 'rateUsButton', title: 'Rate Suzu Now!', answer: 'Later' },
    { control: 'shop:buy:1', title: 'Test store', answer: 'Cancel', shop: true },
    { control: 'shop:buy:4', title: 'Test store', answer: 'Cancel', shop: true },
    { control: 'shop:buy:6', title: 'Test store', answer: 'Cancel', shop: true },
  ];
  for (const v of VIEWPORTS) {
    test(`TheTapThatOpensAnAlertLeavesItUpAt${v.name}`, async () => {
      const context = await phoneWith(v, saved);
      try {
        const page = await open(context, `clock=${CLOCK}&platform=android`);
        await openGiftMenu(page);
        for (const o of openers) {
          if (o.shop && (await page.evaluate(() => suzu.query('centre', 'shop:back'))) === null) {
            await tap(page, await centre(page, 'coinShopButton'));
            await page.evaluate(() => suzu.frames(30));
          }
          await fingerTap(page, await centre(page, o.control));
          const modal = page.locator('.modal');
          assert.equal(await modal.count(), 1, `${o.control}: the alert is still up`);
          assert.equal(await modal.locator('h2').textContent(), o.title, `${o.control}: its alert`);
          await answerAlert(page, o.answer);
          await page.evaluate(() => suzu.frames(2));
          assert.equal(await modal.count(), 0, `${o.control}: a tap on ${o.answer} answers it`);
        }
        assert.equal((await page.evaluate(() => suzu.documents()))['money.data'], '50', 'nothing was bought');
        noProblems(page);
      } finally {
        await context.close();
      }
    });
  }

  // The first touch asks for full screen; the browser's bars go while the finger is down, and the
  // window grows under it (here at the bottom, so the finger's window point stays).
  for (const v of VIEWPORTS) {
    test(`TheFirstChoiceLandsWhenTheBarsGoUnderTheFingerAt${v.name}`, async () => {
      const { width, height } = v.viewport;
      const bars = Math.round(height * 0.25);
      const context = await browser.newContext({ viewport: { width, height: height - bars },
                                                 deviceScaleFactor: v.deviceScaleFactor, isMobile: true, hasTouch: true });
      try {
        const page = await open(context, `clock=${CLOCK}&platform=android`);
        const at = toWindow(page, await centre(page, 'language:cantonese'));
        const cdp = await context.newCDPSession(page);
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at] });
        await page.evaluate(() => suzu.frames(1));
        await page.setViewportSize({ width, height });
        await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
        await cdp.detach();
        await page.evaluate(() => suzu.frames(12));
        assert.equal((await page.evaluate(() => suzu.documents()))['language.data'], 'cantonese',
                     'the tap chose the button it pressed');
        noProblems(page);
      } finally {
        await context.close();
      }
    });
  }

  // Every control's touch area is at least 44 points (one CSS pixel each at 320 x 568) each way, or
  // meets a neighbour's there; no two overlap, and a tap inside it, off the art, acts.
  for (const v of VIEWPORTS.slice(0, 2)) {
    test(`TheGiftMenusTargetsAreAThumbWideAndApartAt${v.name}`, async () => {
      const context = await phoneWith(v, saved);
      try {
        const page = await open(context, `clock=${CLOCK}&platform=android`);
        await openGiftMenu(page);
        await page.screenshot({ path: path.join(shots, `gift-menu-${v.name}.png`) });
        const menu = ['backButton', 'facebookButton', 'coinShopButton', 'rateUsButton'];
        const all = (await controls(page)).filter((c) => menu.includes(c.name) || c.name.startsWith('gift:'));
        assert.ok(all.length >= 27, 'the gift menu\'s buttons, top row and back button are there');
        const [L, T, R, B] = [0, 1, 2, 3];
        const overlap = (a, b) => a[L] < b[R] - 1e-6 && b[L] < a[R] - 1e-6 && a[T] < b[B] - 1e-6 && b[T] < a[B] - 1e-6;
        for (const c of all) {
          const box = c.touch;
          for (const other of all) {
            if (other === c) continue;
            const artsApart = !overlap(c.art, other.art);
            if (artsApart) assert.ok(!overlap(box, other.touch), `${c.name} and ${other.name} do not overlap`);
          }
          const meets = (edge, opposite) => all.some((o) => o !== c && Math.abs(o.touch[opposite] - box[edge]) < 1e-6);
          assert.ok(box[R] - box[L] >= 44 - 1e-6 || (meets(L, R) || meets(R, L)), `${c.name} is 44 points wide or meets a neighbour`);
          assert.ok(box[B] - box[T] >= 44 - 1e-6 || (meets(T, B) || meets(B, T)), `${c.name} is 44 points high or meets a neighbour`);
          assert.ok(box[L] <= c.art[L] && box[T] <= c.art[T] && box[R] >= c.art[R] && box[B] >= c.art[B],
                    `${c.name}'s touch area holds its art`);
        }
        // For looking: each touch area outlined over the menu.
        const outlines = all.map((c) => {
          const [a, b] = [toWindow(page, [c.touch[L], c.touch[T]]), toWindow(page, [c.touch[R], c.touch[B]])];
          return { left: a.x, top: a.y, width: b.x - a.x, height: b.y - a.y };
        });
        await page.evaluate((boxes) => boxes.forEach((b) => {
          const d = document.createElement('div');
          d.className = 'target-outline';
          Object.assign(d.style, { position: 'absolute', zIndex: 30, boxSizing: 'border-box', border: '1px solid #0f0',
                                   left: b.left + 'px', top: b.top + 'px', width: b.width + 'px', height: b.height + 'px' });
          document.body.appendChild(d);
        }), outlines);
        await page.screenshot({ path: path.join(shots, `gift-targets-${v.name}.png`) });
        await page.evaluate(() => document.querySelectorAll('.target-outline').forEach((d) => d.remove()));
        const use = all.find((c) => c.name === 'gift:milk:use');
        const buy = all.find((c) => c.name === 'gift:milk:buy');
        assert.ok(use.touch[B] - use.touch[T] >= 30 && buy.touch[B] - buy.touch[T] >= 30, 'USE and BUY share the row');
        // Off the art, in the touch area: below BUY (between the rows) buys, above USE uses.
        await fingerTap(page, [(buy.art[L] + buy.art[R]) / 2, buy.art[B] + 6]);
        assert.equal(await page.locator('.modal h2').textContent(), 'Milk', 'a tap under BUY asks to buy the milk');
        await answerAlert(page, 'CANCEL');
        await fingerTap(page, [(use.art[L] + use.art[R]) / 2, use.art[T] - 6]);
        assert.equal(await page.locator('.modal p').textContent(), 'You don\'t have any Milk', 'a tap over USE uses');
        await answerAlert(page, 'OK');
        noProblems(page);
      } finally {
        await context.close();
      }
    });
  }
});

describe('what the page shows, in the game\'s language', () => {
  // Han-only texts: their script alone cannot tell Japanese from Chinese, nor Hong Kong from Taiwan.
  const cases = [
    { language: 'cantonese', tag: 'zh-HK', control: 'gift:bouquet:use', text: '你冇花束' },
    { language: 'japanese', tag: 'ja', control: 'gift:underwear:buy', text: '下着' },
    { language: 'japanese', tag: 'ja', control: 'gift:milk:buy', text: '牛乳' },
  ];
  for (const v of VIEWPORTS.slice(0, 2)) {
    for (const c of cases) {
      test(`AnAlertIn${c.language}(${c.text})IsTagged${c.tag}At${v.name}`, async () => {
        const context = await phoneWith(v, { 'language.data': c.language, 'money.data': '200' });
        try {
          const page = await open(context, `clock=${CLOCK}&platform=android`);
          await openGiftMenu(page);
          await fingerTap(page, await centre(page, c.control));
          const panel = page.locator('.modal .panel');
          assert.match(await panel.textContent(), new RegExp(c.text));
          assert.equal(await panel.getAttribute('lang'), c.tag, 'the alert carries the game\'s tag');
          assert.equal(await page.evaluate(() => document.documentElement.lang), c.tag, 'and so does the page');
          await page.screenshot({ path: path.join(shots, `alert-${c.language}-${c.control.split(':')[1]}-${v.name}.png`) });
          noProblems(page);
        } finally {
          await context.close();
        }
      });
    }
  }
});

describe('sound on a phone', () => {
  // Headless Chromium lets sound out at once; a phone's browser keeps a page's sound locked until
  // its first touch, which the page's Web Audio context is made to do here.
  async function lockedUntilATouch(context) {
    await context.addInitScript(() => {
      const Real = window.AudioContext;
      window.AudioContext = class extends Real {
        #unlocked = false;
        get state() { return this.#unlocked ? super.state : 'suspended'; }
        resume() {
          if (!navigator.userActivation.isActive) return Promise.resolve();  // no touch: nothing changes
          this.#unlocked = true;
          return super.resume();
        }
      };
    });
    return context;
  }

  // A later run says line 191 at its start, before any touch, while the browser keeps sound locked.
  const cases = [
    { name: 'TheGreetingStartsWithTheFirstTouch', frames: 10, heard: true },
    { name: 'AGreetingWhoseLineIsOverStaysUnheard', frames: 600, heard: false },
  ];
  for (const c of cases) {
    test(c.name, async () => {
      const context = await lockedUntilATouch(await phoneWith(VIEWPORTS[0], { 'language.data': 'korean' }));
      try {
        const page = await open(context, `clock=${CLOCK}&platform=android`);
        const greeting = 'sounds/android/korean191.ogg';
        assert.deepEqual((await events(page, 'sound')).at(-1), { event: 'sound', path: greeting, found: true });
        await page.waitForFunction(() => performance.getEntriesByType('resource').some((r) => r.name.includes('korean191')));
        assert.notEqual(await page.evaluate(() => suzu.audioState()), 'running', 'locked before a touch');
        await page.evaluate((n) => suzu.frames(n), c.frames);
        await tap(page, [300, 150]);  // beside her: no line of its own
        await page.waitForFunction(() => suzu.audioState() === 'running', null, { timeout: 5000 });
        await page.evaluate(() => new Promise((r) => setTimeout(r, 300)));  // the decode, if it was still going
        const started = await page.evaluate(() => suzu.soundsStarted);
        assert.equal(started.includes(greeting), c.heard, `started: ${started.join(', ')}`);
        noProblems(page);
      } finally {
        await context.close();
      }
    });
  }

  test('OfflineEveryVoiceOfTheChosenLanguagePlays', async () => {
    const profile = await lockedUntilATouch(await browser.newContext({ ...PHONE }));
    try {
      const page = await open(profile, `clock=${CLOCK}&platform=ios`);
      await tap(page, await centre(page, 'language:cantonese'));
      await page.evaluate(() => suzu.frames(12));
      await answerAlert(page, 'OK');
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 30000 });
      const keptNow = () => page.evaluate(() => caches.open('suzu-kept').then((c) => c.keys()).then((k) => k.map((r) => r.url)));
      let kept = await keptNow();
      for (let i = 0; i < 600 && kept.length < 211; i += 1) {  // at most a minute, as the worker fetches
        await page.waitForTimeout(100);
        kept = await keptNow();
      }
      assert.equal(kept.length, 211, 'the 211 voices of one language');
      assert.ok(kept.every((u) => /\/sounds\/web\/cantonese\d+\.(opus|mp3)$/.test(u)), 'Cantonese voices only');
      await profile.setOffline(true);
      await page.reload();
      await page.waitForFunction(() => window.suzu && window.suzu.started, null, { timeout: 30000 });
      await settle(page);
      await page.evaluate(() => suzu.frames(30));
      await stroke(page, [130, 250], [200, 300]);
      await page.evaluate(() => suzu.frames(5));
      const line = (await events(page, 'say')).at(-1).line;
      const voice = `sounds/iphone/cantonese${line}.wav`;
      await page.waitForFunction((v) => suzu.soundsStarted.includes(v), voice, { timeout: 10000 });
    } finally {
      await profile.close();
    }
  });
});

// The same inputs at the same frames on the same clocks give the simulator's frame.
describe('the page draws what the simulator draws', () => {
  test('TheSceneMatchesTheSimulatorsScreenshotOutsideTexts', async (t) => {
    const work = mkdtempSync(path.join(tmpdir(), 'suzu-web-'));
    try {
      const simShot = path.join(work, 'sim.png');
      const button = [160, 112];  // the English button's centre (checked on the page below)
      const script = `tap ${button[0]} ${button[1]}\nwait 200ms\nanswer 1\nwait 1s\nscreenshot ${simShot}\n`;
      writeFileSync(path.join(work, 'script'), script);
      const run = spawnSync(sim, ['--clock', String(CLOCK), '--platform', 'simulator', path.join(work, 'script')],
                            { encoding: 'utf8' });
      assert.equal(run.status, 0, run.stderr);

      const context = await browser.newContext({ viewport: DESIGN, deviceScaleFactor: 1 });
      try {
        const page = await open(context, `clock=${CLOCK}&platform=simulator`, { touch: false });
        assert.deepEqual(await centre(page, 'language:english'), button);
        await tap(page, button);
        await page.evaluate(() => suzu.frames(12));
        await answerAlert(page, 'OK');
        await page.evaluate(() => suzu.frames(60));
        await settle(page);  // the scene's images are in
        const webShot = path.join(work, 'web.png');
        await page.addStyleTag({ content: '.saves-button { display: none; }' });  // the page's own menu, no bars here
        await page.screenshot({ path: webShot });
        const texts = await page.evaluate(() => suzu.query('texts'));
        const result = await page.evaluate(compareImages, {
          a: readFileSync(simShot).toString('base64'), b: readFileSync(webShot).toString('base64'), masks: texts,
        });
        const { diff, ...figures } = result;
        t.diagnostic(JSON.stringify(figures));
        // Kept for looking: both frames and where they differ (red), masked texts in blue.
        writeFileSync(path.join(shots, 'compare-sim.png'), readFileSync(simShot));
        writeFileSync(path.join(shots, 'compare-web.png'), readFileSync(webShot));
        writeFileSync(path.join(shots, 'compare-diff.png'), Buffer.from(diff, 'base64'));
        assert.equal(result.width, DESIGN.width);
        assert.equal(result.height, DESIGN.height);
        assert.ok(result.meanDifference < 4, `mean difference ${result.meanDifference} of 255`);
        assert.ok(result.farPixels < 0.003, `${result.farPixels * 100} % of the pixels differ by more than 48`);
        noProblems(page);
      } finally {
        await context.close();
      }
    } finally {
      rmSync(work, { recursive: true, force: true });
    }
  });
});

// The page draws a frame only when it differs from the last one drawn, and then only the moving
// layer where it changed; counted by the page (suzu.drawing), on the test clocks.
describe('the page draws only what changed', () => {
  let context;
  let page;
  before(async () => {
    context = await browser.newContext(PHONE);
    page = await open(context, `clock=${CLOCK}&platform=android`);
    await chooseEnglish(page);
    await answerAlert(page, 'OK');
    await page.evaluate(() => suzu.frames(30));
    await settle(page);
  });
  after(async () => context.close());

  const drawing = () => page.evaluate(() => suzu.drawing());

  test('AnIdlePageAsksForNoRedrawOfUnchangedFrames', async () => {
    const before = await drawing();
    for (let i = 0; i < 20; i += 1) await page.evaluate(() => suzu.frames(0));  // drawn again, unchanged
    assert.equal((await drawing()).draws, before.draws, 'no frame was drawn again');
    await page.evaluate(() => suzu.frames(1));  // the sway moves her
    assert.equal((await drawing()).draws, before.draws + 1, 'the changed frame was drawn once');
    await page.evaluate(() => suzu.frames(0));
    assert.equal((await drawing()).draws, before.draws + 1, 'and not again');
  });

  test('WhileSheSwaysOnlyTheMovingLayerIsRedrawnWhereItChanged', async () => {
    // More frames than the moving layer waits before it shrinks to what moves (2 s).
    for (let i = 0; i < 150; i += 1) await page.evaluate(() => suzu.frames(1));
    const before = await drawing();
    for (let i = 0; i < 30; i += 1) await page.evaluate(() => suzu.frames(1));
    const after = await drawing();
    const [movingFrom, movingTo, count] = after.layers;
    assert.ok(movingFrom >= 1, 'the backdrop lies on the still layer below');
    assert.ok(movingTo < count, 'the toolbar and status bar lie on the still layer above');
    assert.deepEqual(after.pixels.slice(0, 1).concat(after.pixels.slice(2)),
                     before.pixels.slice(0, 1).concat(before.pixels.slice(2)), 'the still layers were not drawn');
    const { width, height } = await page.evaluate(() => ({ width: screen.width, height: screen.height }));
    const screenPixels = width * height * 9;
    assert.ok(after.pixels[1] - before.pixels[1] < 30 * screenPixels * 0.6, 'less than the screen each frame');
    assert.ok(after.area.width * after.area.height < screenPixels * 0.6, 'the area that changed, not the screen');
  });

  test('AResizeRedrawsEveryLayer', async () => {
    const before = await drawing();
    await page.setViewportSize({ width: 380, height: 800 });
    await page.waitForFunction(() => suzu.drawing().draws > 0 && document.getElementById('screen').width === 380 * 3);
    const after = await drawing();
    assert.ok(after.pixels.every((p, i) => p > before.pixels[i]), 'all three layers were drawn anew');
    await page.setViewportSize(PHONE.viewport);
    await page.waitForFunction(() => document.getElementById('screen').width === 390 * 3);
    noProblems(page);
  });
});

// Runs in the page: decodes both PNGs and compares them outside the text boxes (widened by 3
// pixels for antialiasing and the fonts' different advances). meanDifference is per channel and
// pixel, of 255; farPixels the share of pixels with no neighbour within 48 in the other frame.
async function compareImages({ a, b, masks }) {
  const load = async (data) => {
    const bitmap = await createImageBitmap(await (await fetch('data:image/png;base64,' + data)).blob());
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const ctx = canvas.getContext('2d');
    ctx.drawImage(bitmap, 0, 0);
    return ctx.getImageData(0, 0, bitmap.width, bitmap.height);
  };
  const [x, y] = [await load(a), await load(b)];
  if (x.width !== y.width || x.height !== y.height) return { width: y.width, height: y.height, sizes: 'differ' };
  const masked = new Uint8Array(x.width * x.height);
  for (const [l, t, r, bottom] of masks) {
    for (let row = Math.max(0, Math.floor(t) - 3); row < Math.min(x.height, Math.ceil(bottom) + 3); row += 1) {
      for (let col = Math.max(0, Math.floor(l) - 3); col < Math.min(x.width, Math.ceil(r) + 3); col += 1) {
        masked[row * x.width + col] = 1;
      }
    }
  }
  const picture = new ImageData(x.width, x.height);
  let sum = 0;
  let far = 0;
  let counted = 0;
  // The difference of a pixel from the nearest match among its neighbours in the other frame, so
  // that an edge placed a fraction of a pixel apart (whole-pixel blits against the canvas's exact
  // positions) does not count, while a part missing, moved or faded does.
  const differenceAt = (i) => {
    const row = Math.floor(i / x.width);
    const col = i % x.width;
    let best = 255;
    for (let dy = -1; dy <= 1; dy += 1) {
      for (let dx = -1; dx <= 1; dx += 1) {
        const r = row + dy;
        const c = col + dx;
        if (r < 0 || c < 0 || r >= x.height || c >= x.width) continue;
        const j = r * x.width + c;
        let worst = 0;
        for (let k = 0; k < 3; k += 1) worst = Math.max(worst, Math.abs(x.data[i * 4 + k] - y.data[j * 4 + k]));
        best = Math.min(best, worst);
      }
    }
    return best;
  };
  for (let i = 0; i < masked.length; i += 1) {
    const worst = differenceAt(i);
    const grey = (x.data[i * 4] + x.data[i * 4 + 1] + x.data[i * 4 + 2]) / 12;
    picture.data.set(masked[i] ? [grey, grey, 160, 255] : worst > 48 ? [255, 0, 0, 255] : [grey, grey, grey, 255],
                     i * 4);
    if (masked[i]) continue;
    for (let c = 0; c < 3; c += 1) sum += Math.abs(x.data[i * 4 + c] - y.data[i * 4 + c]);
    if (worst > 48) far += 1;
    counted += 1;
  }
  const canvas = new OffscreenCanvas(x.width, x.height);
  canvas.getContext('2d').putImageData(picture, 0, 0);
  const png = new Uint8Array(await (await canvas.convertToBlob()).arrayBuffer());
  let binary = '';
  for (const byte of png) binary += String.fromCharCode(byte);
  return { width: x.width, height: x.height, compared: counted, meanDifference: sum / (counted * 3),
           farPixels: far / counted, diff: btoa(binary) };
}
