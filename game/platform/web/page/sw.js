// Keeps the page's files so it plays without a network and can be installed as an app. Each
// file comes from the network while there is one (so a new build is seen at once) and is
// kept; without a network the kept copy answers.
'use strict';

const kCache = 'plimbo-page';
// Every file of the page's folder that the page and its game module load.
const kFiles = [
  './', 'index.html', 'page.js', 'page.css', 'levelLink.js', 'manifest.webmanifest',
  'icon-192.png', 'icon-512.png', 'plimbo.js', 'plimbo.wasm', 'plimbo.data',
  'URWGothic-Book.otf', 'URWGothic-Book.LICENSE.txt',
  'jingle.wav', 'box.wav', 'Nothing.wav', 'bomber.ogg',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(kCache).then((cache) => cache.put(request, copy)).catch(() => {});
        }
        return response;
      })
      .catch(() => caches.match(request, { ignoreSearch: true }).then((kept) => kept || Response.error())));
});
