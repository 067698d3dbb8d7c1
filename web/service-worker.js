// Keeps the page's files so that, after one visit, the game opens and plays
// with no network. The build stamps the version, which changes with any of
// the files: a new build makes a new worker, which the browser finds on the
// next visit and which fetches the new files into a cache of its own and
// drops the old one.
"use strict";

const version = "@PAGE_VERSION@";
// Each file with the SHA-256 digest of this build's copy, in hexadecimal.
const files = [@PAGE_FILES@];
const cacheName = `hollowmere-${version}`;

const integrity = (digest) =>
  `sha256-${btoa(String.fromCharCode(...digest.match(/../g).map((pair) => parseInt(pair, 16))))}`;

// The page has just fetched its files, so the browser's HTTP cache holds
// them: kept from there, without a second download, when they are this
// build's (the digest says so), and fetched anew when they are not.
async function keep(cache, file, digest, names) {
  const check = { integrity: integrity(digest) };
  let response;
  try {
    response = await fetch(new Request(file, { cache: "force-cache", ...check }));
  } catch {
    response = await fetch(new Request(file, { cache: "reload", ...check }));
  }
  if (!response.ok) throw new Error(`${file}: ${response.status}`);
  await Promise.all(names.map((name) => cache.put(name, response.clone())));
}

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(cacheName)
      .then((cache) =>
        Promise.all(
          files.map(([file, digest]) => keep(cache, file === "index.html" ? "./" : file, digest, file === "index.html" ? ["./", file] : [file])),
        ),
      )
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
