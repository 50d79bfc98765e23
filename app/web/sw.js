// The service worker (scripts/make_site.py fills in the version and its files): keeps one version of
// the site for offline play and serves it from there first.
//
// Installing fetches every file of the version into a cache of its own; a file whose hashed name
// an older version's cache holds already is copied from there, since a name is its content. A
// new version installs in the background while the old one serves, and takes over on the next
// launch (when no page of the old one is open); it then removes the older caches.

const kVersion = '{{version}}';
const kCache = 'salon-' + kVersion;
const kFiles = {{files}};

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(kCache);
    await Promise.all(kFiles.map(async (file) => {
      const url = new URL(file, self.registration.scope).href;
      // The page itself has no hash in its name: always the network's (the browser's cache may
      // still hold the older page). A hashed file the page has just downloaded comes from there.
      const page = file === './';
      const kept = page ? null : await caches.match(url);
      const response = kept || await fetch(url, { cache: page ? 'no-cache' : 'default' });
      if (!response.ok) throw new Error(file + ': ' + response.status);
      await cache.put(url, response);
    }));
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('salon-') && name !== kCache) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  // The page, under any address parameters, is the one page; what is not kept (the browser
  // test's scripts) comes from the network.
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope).pathname;
  const page = request.mode === 'navigate' &&
               (url.pathname === scope || url.pathname === scope + 'index.html');
  event.respondWith((async () => {
    const cache = await caches.open(kCache);
    const kept = await cache.match(page ? self.registration.scope : request);
    return kept || fetch(request);
  })());
});
