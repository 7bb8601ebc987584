// Figures of the web build, measured in headless Chromium on this machine: what is downloaded
// before the first frame, the time to the first frame, and the cost of an idle frame in the page.
// Depends on playwright-core (tests/web), scripts/serve-web.py and a built build-web/site.
// Run: node bench/web-figures.mjs [--runs N]
import { spawn, spawnSync } from 'node:child_process';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const { chromium } = createRequire(path.join(root, 'tests/web/package.json'))('playwright-core');
const runs = Number(process.argv[process.argv.indexOf('--runs') + 1]) || 5;
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const IDLE_FRAMES = 600;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function serve() {
  const server = spawn('python3', [path.join(root, 'scripts/serve-web.py'), '--port', '0', '--bind', '127.0.0.1',
                                   '--quiet'], { stdio: ['ignore', 'pipe', 'inherit'] });
  const origin = await new Promise((resolve, reject) => {
    let text = '';
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const match = /http:\/\/localhost:(\d+)\//.exec(text);
      if (match) resolve(`http://127.0.0.1:${match[1]}`);
    });
    server.on('exit', (code) => reject(new Error(`serve-web.py ended (${code})`)));
  });
  return { server, origin };
}

// One first visit with an empty cache: the bytes that arrive before the chooser is drawn with its
// images, and the time from the navigation to that frame.
async function firstVisit(browser, origin) {
  const context = await browser.newContext({ ...PHONE, serviceWorkers: 'block' });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  const sizes = new Map();
  let firstFrame = false;
  cdp.on('Network.responseReceived', (e) => sizes.set(e.requestId, { url: e.response.url, bytes: 0 }));
  cdp.on('Network.loadingFinished', (e) => {
    if (!firstFrame && sizes.has(e.requestId)) sizes.get(e.requestId).bytes = e.encodedDataLength;
  });
  await page.goto(origin + '/');
  await page.waitForFunction(() => window.suzu && window.suzu.started, null, { timeout: 30000 });
  const ms = await page.evaluate(async () => {
    await suzu.settled();
    await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    return performance.now();  // since the navigation started
  });
  firstFrame = true;
  const files = [...sizes.values()].filter((f) => f.bytes > 0);
  await context.close();
  return { ms, files };
}

// The scene after the language is chosen, left alone: the time each engine step and drawing takes.
async function idleFrames(browser, origin) {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  await page.goto(origin + '/');
  await page.waitForFunction(() => window.suzu && window.suzu.started, null, { timeout: 30000 });
  const at = await page.evaluate(() => suzu.query('centre', 'language:english'));
  const scale = Math.min(390 / 320, 844 / 480);
  await page.touchscreen.tap((390 - 320 * scale) / 2 + at[0] * scale, (844 - 480 * scale) / 2 + at[1] * scale);
  await page.locator('.modal button').click();
  await page.evaluate(() => suzu.settled());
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

const { server, origin } = await serve();
const executablePath = spawnSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).stdout.trim();
const args = ['--disable-gpu', '--disable-background-networking', '--disable-component-update', '--no-first-run',
              '--disable-sync'];
if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
const browser = await chromium.launch({ executablePath, args });
try {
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
              `p95 ${median(idle.map((r) => r.p95)).toFixed(3)} ms (step and draw commands, ${IDLE_FRAMES} frames)`);
} finally {
  await browser.close();
  server.kill();
}
