// Keeps one build of the game's folder in the browser's cache, so that after
// the first visit the game starts with no network at all.
//
// Every file of a build is cached under its build's id (reelhaven.js?v=ID,
// ...) in the cache "reelhaven-ID", and the page asks for them under the id
// it was built with, so one start never mixes files of two builds. The page
// itself comes from the network when there is one (a new build shows on the
// next visit) and from the cache otherwise. Older builds' caches go when
// this build's worker takes over. The player's store (IndexedDB) is never touched.
const BUILD = "@BUILD@";
const FILES = [@FILES@];
const CACHE = "reelhaven-" + BUILD;
const PAGE = "index.html";
const PAGE_TIMEOUT_MS = 4000;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, { cache: "reload" }))))
    .then(() => self.skipWaiting()));
});

// A page open on an older build has loaded all its files at its start.
self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith("reelhaven-") && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

function pageFromNetwork(request) {
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error("timed out")), PAGE_TIMEOUT_MS);
    fetch(request, { cache: "no-store" }).then((response) => {
      clearTimeout(timer);
      if (response.ok) resolve(response); else reject(new Error("HTTP " + response.status));
    }, (error) => { clearTimeout(timer); reject(error); });
  });
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  // The clock and the sheets are other sites' and always live.
  if (request.method !== "GET" || url.origin !== self.location.origin) return;
  if (request.mode === "navigate") {
    event.respondWith(pageFromNetwork(request)
      .catch(() => caches.open(CACHE).then((cache) => cache.match(PAGE)))
      .then((response) => response || Response.error()));
    return;
  }
  event.respondWith(caches.match(request).then((hit) => hit || fetch(request)));
});
