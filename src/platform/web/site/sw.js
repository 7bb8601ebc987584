// The service worker of the web build: keeps the page, the game and every image for play without a
// network, and every voice of the game's language once the page names them. scripts/web-site.py
// fills in the version and the list of files when it builds the site.
'use strict';

const VERSION = '@VERSION@';
const KEEP = ['@KEEP@'];
const CACHE = 'suzu-' + VERSION;
// Outlives versions: a voice file changes only with its line table. Holds the newest list the page
// sent (the voices of one language), nothing else.
const KEPT = 'suzu-kept';
const KEEP_AT_ONCE = 2;  // voices fetched at a time, leaving the page's own requests room

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(KEEP)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n !== CACHE && n !== KEPT).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The newest list wins: a list that comes while an older one is still being fetched stops it.
let keeping = 0;

async function keepOnly(paths) {
  const turn = ++keeping;
  const cache = await caches.open(KEPT);
  const wanted = new Set(paths.map((p) => new URL(p, self.registration.scope).href));
  for (const request of await cache.keys()) if (!wanted.has(request.url)) await cache.delete(request);
  const missing = [];
  for (const url of wanted) if (!(await cache.match(url))) missing.push(url);
  const worker = async () => {
    while (missing.length > 0 && turn === keeping) {
      const url = missing.shift();
      try {
        const response = await fetch(url);
        if (response.ok && turn === keeping) await cache.put(url, response);
      } catch (error) {
        return;  // offline: the next visit tries again
      }
    }
  };
  await Promise.all(Array.from({ length: KEEP_AT_ONCE }, worker));
}

self.addEventListener('message', (event) => {
  const keep = event.data && event.data.keep;
  if (Array.isArray(keep) && keep.every((p) => typeof p === 'string')) event.waitUntil(keepOnly(keep));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    // Any address of the page (also with test parameters) is the one page.
    event.respondWith(caches.match('./', { cacheName: CACHE }).then((hit) => hit || fetch(request)));
    return;
  }
  event.respondWith(caches.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request)));
});
