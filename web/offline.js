// After one visit the page opens and plays with no network: the service
// worker keeps its files. It needs a secure context (https, or a server on
// this machine), which a page opened as a file is not.
(() => {
"use strict";

if (!("serviceWorker" in navigator) || !window.isSecureContext) return;

// A visit that finds a new build gets the kept, older page first; once the
// new worker has taken over, the page loads again as the new build, unless
// the player has already begun.
const keptPage = navigator.serviceWorker.controller !== null;
navigator.serviceWorker.addEventListener("controllerchange", () => {
  if (keptPage && !window.HollowmerePage.hasBegun()) window.location.reload();
});

// Once the page has everything it needs, so that the worker's own
// downloads never slow the first screen.
window.addEventListener("load", () => {
  navigator.serviceWorker.register("service-worker.js").catch(() => {
    // Without it the page still plays; it only needs the network next time.
  });
});
})();
