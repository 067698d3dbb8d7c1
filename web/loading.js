// Loads the game: it fetches and compiles hollowmere.wasm from the moment the
// page begins, alongside the scripts, so that the game can start as soon as
// its glue asks for it. Says what failed when the game cannot start; the page
// itself says that it is loading (index.html), so it is never blank without a
// word.
(() => {
"use strict";

const page = (window.HollowmerePage ??= {});

const gameFile = "hollowmere.wasm";
const notice = document.getElementById("notice");
let failed = false;

function fail(text) {
  if (failed) return;
  failed = true;
  document.body.dataset.state = "failed";
  notice.textContent = text;
  notice.hidden = false;
}

class CannotStart extends Error {}

async function compileGame() {
  if (window.location.protocol === "file:") {
    throw new CannotStart(
      "Hollowmere cannot start from a file opened on disk: browsers let a page load its game " +
        `(${gameFile}) only from a web server. Serve this folder, for example with ` +
        "python3 -m http.server run in it, and open http://localhost:8000/ instead.",
    );
  }
  if (typeof WebAssembly !== "object") throw new CannotStart("Hollowmere needs a browser that runs WebAssembly.");
  let response;
  try {
    response = await fetch(gameFile);
  } catch (error) {
    throw new CannotStart(`Hollowmere cannot start: the game file ${gameFile} could not be fetched (${error.message}).`);
  }
  if (!response.ok) {
    const answer = [response.status, response.statusText].filter(Boolean).join(" ");
    throw new CannotStart(
      `Hollowmere cannot start: the game file ${gameFile} could not be loaded (the server answered ${answer}).`,
    );
  }
  try {
    // Compiled while it streams in, when the server says what it is.
    if ((response.headers.get("Content-Type") ?? "").startsWith("application/wasm"))
      return await WebAssembly.compileStreaming(response);
    return await WebAssembly.compile(await response.arrayBuffer());
  } catch (error) {
    throw new CannotStart(`Hollowmere cannot start: the game file ${gameFile} could not be compiled (${error.message}).`);
  }
}

const compiled = compileGame();
compiled.catch((error) => fail(error.message));

// The glue's hook for making the game's instance (Module.instantiateWasm).
page.instantiateGame = function instantiateGame(imports, receiveInstance) {
  compiled
    .then((module) => WebAssembly.instantiate(module, imports).then((instance) => receiveInstance(instance, module)))
    .catch((error) => {
      if (!(error instanceof CannotStart)) fail(`Hollowmere cannot start: ${error.message}.`);
    });
  return {};
};

// The glue stops the game on an error it cannot recover from.
page.gameStopped = (what) => fail(`Hollowmere has stopped: ${what}.`);

page.gameStarted = function gameStarted() {
  if (!failed) notice.hidden = true;
};

// A script of the page that does not arrive.
window.addEventListener(
  "error",
  (event) => {
    if (event.target instanceof HTMLScriptElement)
      fail(`Hollowmere cannot start: the page's script ${event.target.getAttribute("src")} could not be loaded.`);
  },
  true,
);
})();
