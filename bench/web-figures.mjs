// Figures of the web build, measured in headless Chromium on this machine: what is downloaded
// before the first frame, the time to the first frame, and what a phone pays to show the scene:
// CPU seconds of every browser process over a fixed time, animation frames and drawn frames a
// second, at 1 and 3 device pixels a point, idle and during a stroke; with --before, against another
// build of the page (for example the one of an earlier commit) in the same runs, alternated.
// Depends on playwright-core and site.mjs (tests/web), scripts/serve-web.py, a built build-web/site and Linux's /proc.
// Run: node bench/web-figures.mjs [--runs N] [--seconds S] [--before OTHER/build-web/site] [--only-play]
import { readdirSync, readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { DESIGN, chromiumPath, launchArgs, serveSite } from '../tests/web/site.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const { chromium } = createRequire(path.join(root, 'tests/web/package.json'))('playwright-core');
function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at > 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
}
const runs = Number(option('--runs', 3)) || 3;
const seconds = Number(option('--seconds', 10)) || 10;
const beforeSite = option('--before', '');
const onlyPlay = process.argv.includes('--only-play');
const VIEW = { width: 390, height: 844 };
const phone = (scale) => ({ viewport: VIEW, deviceScaleFactor: scale, isMobile: true, hasTouch: true });
const IDLE_FRAMES = 600;
const SETTLE_MS = 3000;  // after the help alert: the first line's box has faded, the images are drawn
const TICKS = 100;       // clock ticks a second of /proc/PID/stat (USER_HZ)
const MOVE_MS = 1000 / 60;  // a stroke's finger moves once a display frame

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

// CPU seconds (user and system) so far of every process below this one: the browser and all its
// helpers (renderers, the GPU and display process, the network and storage services). The servers
// are left out: they are Python, not Chromium.
function browserCpu() {
  const parents = new Map();
  const cpu = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    let stat;
    try {
      stat = readFileSync(`/proc/${name}/stat`, 'utf8');
    } catch {
      continue;  // ended while listed
    }
    const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    if (stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')')) === 'python3') continue;
    parents.set(Number(name), Number(fields[1]));
    cpu.set(Number(name), (Number(fields[11]) + Number(fields[12])) / TICKS);
  }
  let total = 0;
  for (const [pid, seconds] of cpu) {
    for (let p = parents.get(pid), hops = 0; p !== undefined && hops < 64; p = parents.get(p), hops += 1) {
      if (p === process.pid) {
        total += seconds;
        break;
      }
    }
  }
  return total;
}

// One first visit with an empty cache: the bytes that arrived before the chooser was drawn with
// its images, and the time from the navigation to that frame. The scene's images that the page
// fetches ahead once the chooser's have come are left out (they go under the chooser).
async function firstVisit(browser, origin) {
  const context = await browser.newContext({ ...phone(3), serviceWorkers: 'block' });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  await page.goto(origin + '/');
  await page.waitForFunction(() => window.suzu && window.suzu.started, null, { timeout: 30000 });
  const { ms, files } = await page.evaluate(async () => {
    await suzu.settled();
    await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    const drawn = performance.now();  // since the navigation started
    const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
    return { ms: drawn,
             files: entries.filter((e) => e.responseEnd > 0 && e.responseEnd <= drawn && e.transferSize > 0 &&
                                          !(e.initiatorType === 'fetch' && new URL(e.name).pathname.startsWith('/images/')))
               .map((e) => ({ url: e.name, bytes: e.transferSize })) };
  });
  await context.close();
  return { ms, files };
}

function toWindow(point) {
  const scale = Math.min(VIEW.width / DESIGN.width, VIEW.height / DESIGN.height);
  return { x: (VIEW.width - DESIGN.width * scale) / 2 + point[0] * scale,
           y: (VIEW.height - DESIGN.height * scale) / 2 + point[1] * scale };
}

// Her sway takes its steps from the wall clock's seconds, so two runs started at different times
// draw different motions, and what a run costs follows them (by up to half). Every page measured
// here reads a wall clock that starts at the same instant at its load and runs at the real rate,
// so that every run of every build draws the same motions.
const CLOCK_START_MS = Date.UTC(2027, 0, 1, 12);
function sameClockEveryRun(context) {
  return context.addInitScript((start) => {
    Date.now = () => Math.floor(start + performance.now());
  }, CLOCK_START_MS);
}

// The scene after English is chosen and the help alert answered.
async function openScene(browser, origin, scale) {
  const context = await browser.newContext(phone(scale));
  await sameClockEveryRun(context);
  const page = await context.newPage();
  await page.goto(origin + '/');
  await page.waitForFunction(() => window.suzu && window.suzu.started, null, { timeout: 30000 });
  await page.evaluate(() => suzu.settled());
  const at = toWindow(await page.evaluate(() => suzu.query('centre', 'language:english')));
  await page.touchscreen.tap(at.x, at.y);
  await page.locator('.modal button').click();
  await page.evaluate(() => suzu.settled());
  // Counts every call into the page's drawing and every animation frame, for either page.
  await page.evaluate(() => {
    window.figures = { draws: 0, frames: 0 };
    const draw = SuzuPage.draw;
    SuzuPage.draw = (...args) => {
      window.figures.draws += 1;
      return draw(...args);
    };
    const count = () => {
      window.figures.frames += 1;
      requestAnimationFrame(count);
    };
    requestAnimationFrame(count);
  });
  await page.waitForTimeout(SETTLE_MS);
  return { context, page };
}

// A finger held on the scene and moved round her face, one move a display frame.
async function strokeFor(page, ms) {
  const cdp = await page.context().newCDPSession(page);
  const at = (t) => toWindow([160 + 60 * Math.cos(t / 400), 230 + 50 * Math.sin(t / 300)]);
  const start = Date.now();
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [at(0)] });
  for (let move = 1, t = 0; t < ms; move += 1, t = Date.now() - start) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [at(t)] });
    const due = start + move * MOVE_MS;  // on time, whatever the sending took
    await new Promise((resolve) => setTimeout(resolve, Math.max(0, due - Date.now())));
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// `seconds` of the scene, idle or stroked: CPU seconds of all the browser's processes, and the
// animation frames and drawings a second that the page ran.
async function play(browser, origin, scale, stroked) {
  const { context, page } = await openScene(browser, origin, scale);
  try {
    const counts = () => page.evaluate(() => ({ ...window.figures, at: performance.now() }));
    const first = await counts();
    const cpu = browserCpu();
    if (stroked) await strokeFor(page, seconds * 1000);
    else await page.waitForTimeout(seconds * 1000);
    const used = browserCpu() - cpu;
    const last = await counts();
    const span = (last.at - first.at) / 1000;
    return { cpu: used * (seconds / span), fps: (last.frames - first.frames) / span,
             drawn: (last.draws - first.draws) / span };
  } finally {
    await context.close();
  }
}

// The least a page that moves at all pays: a canvas the size of the screen that changes one
// 10-pixel square a frame, 60 times a second.
const LEAST_MOVING_PAGE = `<!doctype html><meta name="viewport" content="width=device-width"><body style="margin:0"><canvas style="display:block;width:100vw;height:100vh">
</canvas><script>
const canvas = document.querySelector('canvas');
canvas.width = innerWidth * devicePixelRatio;
canvas.height = innerHeight * devicePixelRatio;
const ctx = canvas.getContext('2d', { alpha: false });
let frame = 0;
function step() {
  ctx.fillStyle = frame++ % 2 ? '#f00' : '#0f0';
  ctx.fillRect(100, 100, 10, 10);
  requestAnimationFrame(step);
}
requestAnimationFrame(step);
</script>`;

// What the browser costs for the same time with a blank page (moving = false) or with the least
// moving page: the floors under every figure.
async function floor(browser, scale, moving) {
  const context = await browser.newContext(phone(scale));
  const page = await context.newPage();
  if (moving) await page.setContent(LEAST_MOVING_PAGE);
  else await page.goto('about:blank');
  await page.waitForTimeout(1000);
  const cpu = browserCpu();
  await page.waitForTimeout(seconds * 1000);
  const used = browserCpu() - cpu;
  await context.close();
  return used;
}

// The old figure: the time the engine step and the drawing take inside the page, per idle frame.
async function idleFrames(browser, origin) {
  const { context, page } = await openScene(browser, origin, 3);
  return page.evaluate(async (count) => {
    const step = Module._suzu_animationFrame;
    const costs = [];
    Module._suzu_animationFrame = () => {
      const start = performance.now();
      step();
      costs.push(performance.now() - start);
    };
    await new Promise((resolve) => {
      const wait = () => (costs.length >= count ? resolve() : requestAnimationFrame(wait));
      wait();
    });
    Module._suzu_animationFrame = step;
    const sorted = costs.sort((a, b) => a - b);
    return { median: sorted[Math.floor(sorted.length / 2)], p95: sorted[Math.floor(sorted.length * 0.95)] };
  }, IDLE_FRAMES).finally(() => context.close());
}

const sites = [{ name: 'this page', ...(await serveSite(root, path.join(root, 'build-web/site'))) }];
if (beforeSite) sites.push({ name: 'before', ...(await serveSite(root, path.resolve(beforeSite))) });
const browser = await chromium.launch({ executablePath: chromiumPath(), args: launchArgs() });
try {
  const origin = sites[0].origin;
  if (!onlyPlay) {
    const visits = [];
    for (let i = 0; i < runs; i += 1) visits.push(await firstVisit(browser, origin));
    const idle = [];
    for (let i = 0; i < runs; i += 1) idle.push(await idleFrames(browser, origin));
    const byKind = {};
    for (const f of visits[0].files) {
      const name = new URL(f.url).pathname.slice(1) || 'index.html';
      const kind = name.startsWith('images/') ? 'images' : name;
      byKind[kind] = (byKind[kind] || 0) + f.bytes;
    }
    const total = Object.values(byKind).reduce((a, b) => a + b, 0);
    console.log('download before the first frame (bytes, as sent):');
    for (const [kind, bytes] of Object.entries(byKind).sort((a, b) => b[1] - a[1])) console.log(`  ${kind}: ${bytes}`);
    console.log(`  total: ${total} (${(total / 1024).toFixed(0)} KiB)`);
    console.log(`first frame: median ${median(visits.map((v) => v.ms)).toFixed(0)} ms over ${runs} first visits`);
    console.log(`idle frame: median ${median(idle.map((r) => r.median)).toFixed(3)} ms, ` +
                `p95 ${median(idle.map((r) => r.p95)).toFixed(3)} ms (step and drawing in the page, ${IDLE_FRAMES} frames)`);
  }

  // Every case of every site once a round, the sites alternated, so that the load of the machine
  // falls on both alike.
  const cases = [];
  for (const scale of [1, 3]) for (const stroked of [false, true]) cases.push({ scale, stroked });
  const results = new Map();
  const blanks = [];
  const leastMoving = { 1: [], 3: [] };
  for (let round = 0; round < runs; round += 1) {
    blanks.push(await floor(browser, 3, false));
    for (const scale of [1, 3]) leastMoving[scale].push(await floor(browser, scale, true));
    for (const c of cases) {
      for (const site of round % 2 === 0 ? sites : [...sites].reverse()) {
        const key = `${site.name}|${c.scale}|${c.stroked}`;
        if (!results.has(key)) results.set(key, []);
        results.get(key).push(await play(browser, site.origin, c.scale, c.stroked));
      }
    }
  }
  console.log(`\n${seconds} s of the scene at ${VIEW.width} x ${VIEW.height}, median of ${runs} runs ` +
              `(CPU: seconds of all the browser's processes; a blank page: ${median(blanks).toFixed(2)} s; ` +
              `a page that changes one 10-pixel square a frame: ${median(leastMoving[1]).toFixed(2)} s at DPR 1, ` +
              `${median(leastMoving[3]).toFixed(2)} s at DPR 3):`);
  console.log('| case | ' + sites.map((s) => `${s.name}: CPU s, animation frames/s, drawn frames/s`).join(' | ') + ' |');
  for (const c of cases) {
    const cells = sites.map((site) => {
      const rows = results.get(`${site.name}|${c.scale}|${c.stroked}`);
      return `${median(rows.map((r) => r.cpu)).toFixed(2)}, ${median(rows.map((r) => r.fps)).toFixed(0)}, ` +
             `${median(rows.map((r) => r.drawn)).toFixed(0)}`;
    });
    console.log(`| ${c.stroked ? 'stroke' : 'idle'}, DPR ${c.scale} | ${cells.join(' | ')} |`);
  }
} finally {
  await browser.close();
  for (const site of sites) site.server.kill();
}
