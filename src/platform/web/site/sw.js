// The service worker of the web build: keeps the page, the game and every image for play without a
// network, and each voice once it has been played. scripts/web-site.py fills in the version and
// the list of files when it builds the site.
'use strict';

const VERSION = '@VERSION@';
const KEEP = ['@KEEP@'];
const CACHE = 'suzu-' + VERSION;
const VOICES = 'suzu-voices';  // outlives versions: a voice file changes only with its line table

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(KEEP)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n !== CACHE && n !== VOICES).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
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
  const voice = url.pathname.includes('/sounds/');
  event.respondWith(
    caches.match(request, { ignoreSearch: true }).then((hit) => {
      if (hit) return hit;
      return fetch(request).then((response) => {
        if (voice && response.ok) {
          const copy = response.clone();
          caches.open(VOICES).then((cache) => cache.put(request, copy));
        }
        return response;
      });
    }));
});
