// Keeps the page's files so that, after one visit, the game opens and plays
// with no network. The build stamps the version, which changes with any of
// the files: a new build makes a new worker, which the browser finds on the
// next visit and which fetches the new files into a cache of its own and
// drops the old one.
"use strict";

const version = "@PAGE_VERSION@";
const files = [@PAGE_FILES@];
const cacheName = `hollowmere-${version}`;

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(cacheName)
      .then((cache) => cache.addAll(["./", ...files].map((file) => new Request(file, { cache: "reload" }))))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) =>
        Promise.all(names.filter((name) => name.startsWith("hollowmere-") && name !== cacheName).map((name) => caches.delete(name))),
      )
      .then(() => self.clients.claim()),
  );
});

// The kept file when there is one, the network otherwise.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(
    caches
      .open(cacheName)
      .then((cache) => cache.match(event.request, { ignoreSearch: true }))
      .then((kept) => kept ?? fetch(event.request)),
  );
});
