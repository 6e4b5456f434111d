// Keeps the game playable offline once it has loaded: the site's files are kept in a cache named after
// this build (tools/build-web.sh writes its hash below), answered from there first, and the caches of
// older builds go when a new one takes over. The game server's API (/v1) is never cached.
const BUILD = 'thaw-@BUILD@';
const FILES = ['./', 'index.html', 'thaw.js', 'thaw.wasm', 'thaw.data', 'manifest.webmanifest',
  'icons/icon-192.png', 'icons/icon-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(BUILD).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== BUILD).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== location.origin || url.pathname.includes('/v1/')) return;
  // The address with a query (?server=...) is the same page.
  const key = url.pathname.endsWith('/') ? './' : event.request;
  event.respondWith(caches.open(BUILD).then((cache) =>
    cache.match(key, { ignoreSearch: true }).then((kept) => kept || fetch(event.request))));
});
