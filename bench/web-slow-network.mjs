// A first visit of the web build over an emulated phone network (Chromium's network emulation over
// CDP): what is downloaded before the first frame, the time to the first frame and to the chooser
// with its images, and how long after the choice the scene has its images. Chromium emulates the
// network for the page only, not for its service worker; --link instead makes the server send
// everything (the worker's too) over one link of the same round trip and bandwidth. Depends on
// playwright-core and site.mjs (tests/web) and a built site; serves it itself to count every byte it sends.
// Run: node bench/web-slow-network.mjs [--site DIR] [--runs N] [--link]
import { createReadStream, readFileSync, statSync } from 'node:fs';
import http from 'node:http';
import { createRequire } from 'node:module';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromiumPath, launchArgs } from '../tests/web/site.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const { chromium } = createRequire(path.join(root, 'tests/web/package.json'))('playwright-core');
const option = (name, fallback) => (process.argv.includes(name) ? process.argv[process.argv.indexOf(name) + 1] : fallback);
const site = path.resolve(option('--site', path.join(root, 'build-web/site')));
const runs = Number(option('--runs', 3));
const serverLink = process.argv.includes('--link');
let link = null;       // the network the server sends over, with --link
let linkFreeAt = 0;    // ms (performance.now) when the link has sent what it was given
const CHUNK = 16384;   // bytes the link sends at a time, in turn with the other responses
const PHONE = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const READING_MS = 2000;  // the player reads the chooser before the choice
// WebPageTest's mobile profiles: round trip in ms, bytes a second down and up.
const NETWORKS = {
  '3G': { latency: 300, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.768e6 / 8 },
  '4G': { latency: 170, downloadThroughput: 9e6 / 8, uploadThroughput: 9e6 / 8 },
};
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css', '.json': 'application/json',
                '.wasm': 'application/wasm', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
                '.ogg': 'audio/ogg', '.opus': 'audio/ogg', '.mp3': 'audio/mpeg', '.wav': 'audio/wav' };

// The site as serve-web.py serves it (no-cache, answers If-Modified-Since), counting what it sends.
let sent = 0;
const server = http.createServer((request, response) => {
  const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/\/$/, '/index.html');
  const file = path.join(site, path.normalize(name));
  let stat;
  try {
    stat = file.startsWith(site) ? statSync(file) : null;
  } catch (error) {
    stat = null;
  }
  if (!stat || !stat.isFile()) {
    response.writeHead(404).end();
    return;
  }
  const modified = new Date(Math.floor(stat.mtimeMs / 1000) * 1000);
  const since = Date.parse(request.headers['if-modified-since'] || '');
  const headers = { 'Cache-Control': 'no-cache', 'Last-Modified': modified.toUTCString(),
                    'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' };
  if (!Number.isNaN(since) && since >= modified.getTime()) {
    response.writeHead(304, headers).end();
    return;
  }
  sent += stat.size;
  if (!link) {
    response.writeHead(200, { ...headers, 'Content-Length': stat.size });
    createReadStream(file).pipe(response);
    return;
  }
  // One round trip before the answer, then its chunks in turn with every other answer's.
  setTimeout(() => {
    response.writeHead(200, { ...headers, 'Content-Length': stat.size });
    const body = readFileSync(file);
    for (let at = 0; at < body.length; at += CHUNK) {
      const chunk = body.subarray(at, at + CHUNK);
      const start = Math.max(performance.now(), linkFreeAt);
      linkFreeAt = start + (chunk.length / link.downloadThroughput) * 1000;
      const last = at + CHUNK >= body.length;
      setTimeout(() => (last ? response.end(chunk) : response.write(chunk)), linkFreeAt - performance.now());
    }
    if (body.length === 0) response.end();
  }, link.latency);
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const origin = `http://127.0.0.1:${server.address().port}`;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

async function firstVisit(browser, network) {
  const context = await browser.newContext(PHONE);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  link = serverLink ? network : null;
  if (!serverLink) await cdp.send('Network.emulateNetworkConditions', { offline: false, ...network });
  sent = 0;
  await page.goto(origin + '/', { waitUntil: 'commit' });
  await page.waitForFunction(() => window.suzu && window.suzu.started, null, { timeout: 120000, polling: 'raf' });
  const bytes = sent;
  const firstFrame = await page.evaluate(() => suzu.startedAt || performance.now());
  const chooser = await page.evaluate(() => suzu.settled().then(() => performance.now()));
  await page.waitForTimeout(READING_MS);
  const at = await page.evaluate(() => suzu.query('centre', 'language:english'));
  const scale = Math.min(390 / 320, 844 / 480);
  const tapped = await page.evaluate(() => performance.now());
  await page.touchscreen.tap((390 - 320 * scale) / 2 + at[0] * scale, (844 - 480 * scale) / 2 + at[1] * scale);
  await page.locator('.modal').waitFor({ timeout: 60000 });
  const scene = await page.evaluate(() => suzu.settled().then(() => performance.now()));
  await context.close();
  return { bytes, firstFrame, chooser, afterChoice: scene - tapped };
}

const browser = await chromium.launch({ executablePath: chromiumPath(), args: launchArgs() });
try {
  console.log(`site ${site}, ${runs} first visits a network, medians, ` +
              (serverLink ? 'the whole link emulated by the server' : 'Chromium\'s emulation (the page\'s requests)'));
  for (const [name, network] of Object.entries(NETWORKS)) {
    const visits = [];
    for (let i = 0; i < runs; i += 1) visits.push(await firstVisit(browser, network));
    const m = (key) => median(visits.map((v) => v[key]));
    console.log(`${name}: before the first frame ${(m('bytes') / 1024).toFixed(0)} KiB sent; first frame ` +
                `${(m('firstFrame') / 1000).toFixed(2)} s; chooser with its images ${(m('chooser') / 1000).toFixed(2)} s; ` +
                `scene's images ${(m('afterChoice') / 1000).toFixed(2)} s after the choice`);
  }
} finally {
  await browser.close();
  server.close();
}
