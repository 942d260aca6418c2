// The page's service worker: it keeps every file of the game, so that after a first visit the
// game starts and plays with no network. A new build has a new version (made from the files'
// contents when the page is assembled): its files are fetched, each checked with the server
// first so that one the browser already holds is not downloaded twice, and it replaces the
// old version, which the next start of the page uses.
const VERSION = "@SITE_VERSION@";
const CACHE = "scopa-" + VERSION;
const FILES = [
@SITE_FILES@
];

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: "no-cache" }))))
      .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith("scopa-") && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  // The page is the same whatever its query (?lang=, ?seed=).
  event.respondWith(
    caches.open(CACHE)
      .then((cache) => cache.match(request, { ignoreSearch: request.mode === "navigate" }))
      .then((hit) => hit || fetch(request)));
});
