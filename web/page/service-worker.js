// Keeps the whole site on the phone: everything is cached when the page is
// first loaded, and then always served from the cache, so the calculator
// works offline. A site with other contents has another cache, which
// replaces this one. The cache is named by the worker's scope as well, so
// that copies of the site at two paths of one host each keep their own.
const SCOPE = ` ${self.registration.scope}`;
const CACHE = `zelvo-@VERSION@${SCOPE}`;
const FILES = [@FILES@];

// Every file of this release from the server itself: a host's caching
// headers would otherwise hand the browser's copy of the last release back,
// and it would be kept under this release's name.
const fresh = async (name) => {
  const response = await fetch(new Request(name, { cache: 'reload' }));
  if (!response.ok) throw new Error(`${name}: ${response.status}`);
  return response;
};

// Installed only once every file is in: a release half fetched fails here
// and is tried again at the next visit, while the last one goes on serving.
self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const responses = await Promise.all(FILES.map(fresh));
    const cache = await caches.open(CACHE);
    await Promise.all(FILES.map((name, i) => cache.put(name, responses[i])));
  })());
});

// A new release waits until no page of the last one is open, or until the
// page asks for it (the user chose to update).
self.addEventListener('message', (event) => {
  if (event.data === 'update') self.skipWaiting();
});

// Only this copy's older releases are deleted. A release from before
// caches were named by scope is this copy's if it holds this copy's page.
const older = async (name) => (name.startsWith('zelvo-') && name.endsWith(SCOPE) ? name !== CACHE
  : /^zelvo-[0-9a-f]{16}$/.test(name) && Boolean(await (await caches.open(name)).match(self.registration.scope)));

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const names = await caches.keys();
    await Promise.all(names.map(async (name) => { if (await older(name)) await caches.delete(name); }));
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(event.request, { ignoreSearch: true }))
      .then((cached) => cached || fetch(event.request)));
});
