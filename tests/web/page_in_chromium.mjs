// The built page, served on a free port of 127.0.0.1, in a headless chromium
// of the user's own: for the browser tests and for the picture of the page
// (page_screenshot.mjs). Also a chromium with a window, for the screen
// reader's tests, and a proxy that counts what a visit downloads.

import { spawn } from "node:child_process";
import net from "node:net";
import { accessSync, constants, mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";

export const repository = fileURLToPath(new URL("../..", import.meta.url));
export const pageDirectory = process.env.HOLLOWMERE_PAGE ?? path.join(repository, "build/web/page");

// The browser the user has, wherever it lives on PATH.
function findChromium() {
  const names = ["chromium", "chromium-browser", "google-chrome", "google-chrome-stable"];
  for (const directory of (process.env.PATH ?? "").split(path.delimiter).filter(Boolean)) {
    for (const name of names) {
      const candidate = path.join(directory, name);
      try {
        accessSync(candidate, constants.X_OK);
        return candidate;
      } catch {}
    }
  }
  throw new Error("no chromium on PATH");
}

// A static file server on a free port of 127.0.0.1; resolves to its address.
export function serve(directory) {
  const server = spawn("python3", ["-u", "-m", "http.server", "--bind", "127.0.0.1", "0"], {
    cwd: directory,
    stdio: ["ignore", "pipe", "ignore"],
  });
  return new Promise((resolve, reject) => {
    let output = "";
    server.on("error", reject);
    server.on("exit", (code) => reject(new Error(`the file server stopped (${code}): ${output}`)));
    server.stdout.on("data", (data) => {
      output += data;
      const port = /port (\d+)/.exec(output);
      if (port) resolve({ server, url: `http://127.0.0.1:${port[1]}/` });
    });
  });
}

// The browser's own flags: quiet, and nothing fetched that the page did
// not ask for.
const chromiumOptions = () => ({
  executablePath: findChromium(),
  headless: true,
  // Chromium's sandbox cannot run as root; Playwright then adds --no-sandbox.
  chromiumSandbox: process.getuid?.() !== 0,
  args: [
    "--headless",
    "--disable-gpu",
    "--disable-quic",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
  ],
});

// A headless chromium, for browser contexts of its own.
export function launchChromium() {
  return chromium.launch(chromiumOptions());
}

// A chromium with a window on the X display of this environment, its
// accessibility tree served to the screen reader there.
export function launchChromiumOnDisplay(environment) {
  const options = chromiumOptions();
  return chromium.launch({
    ...options,
    headless: false,
    args: [...options.args.filter((flag) => flag !== "--headless"), "--force-renderer-accessibility",
           "--window-position=0,0", "--window-size=1000,700"],
    env: { ...process.env, ...environment },
  });
}

// The page's address and a chromium tab (not yet on it); close() ends the
// browser and the server and removes the browser's profile.
export async function startChromium(viewport) {
  const { server, url } = await serve(pageDirectory);
  const profile = mkdtempSync(path.join(tmpdir(), "hollowmere-chromium-"));
  const close = async (browser) => {
    await browser?.close();
    server.kill();
    rmSync(profile, { recursive: true, force: true });
  };
  try {
    const browser = await chromium.launchPersistentContext(profile, { ...chromiumOptions(), viewport });
    const page = browser.pages()[0] ?? (await browser.newPage());
    return { url, page, close: () => close(browser) };
  } catch (error) {
    await close(null);
    throw error;
  }
}

// Waits until the game has taken every key and waits for the next, or the
// run is over.
export async function settled(page) {
  await page.waitForFunction(() => ["waiting", "ended"].includes(window.hollowmere?.state()), null, {
    timeout: 20000,
  });
}

// Types each burst's keys while the game waits; "\r" is Enter.
const keyNames = { "\r": "Enter", "\b": "Backspace", "\t": "Tab", " ": "Space" };

export async function typeKeys(page, burst) {
  for (const key of burst) await page.keyboard.press(keyNames[key] ?? key);
}

// A proxy in front of a server at url, on a free port of 127.0.0.1, that
// counts the bytes the server sends, request lines and all: what a visit
// moves over the network. Resolves to its address, the count so far
// (bytes()), the paths asked for (requests()), and close().
export function countingProxy(url) {
  const target = new URL(url);
  let sent = 0;
  const asked = [];
  const sockets = new Set();
  const proxy = net.createServer((client) => {
    const server = net.connect(Number(target.port), target.hostname);
    sockets.add(client).add(server);
    client.on("data", (data) => {
      for (const line of data.toString("latin1").matchAll(/^(GET|HEAD) (\S+) HTTP/gm)) asked.push(line[2]);
    });
    server.on("data", (data) => (sent += data.length));
    client.pipe(server).pipe(client);
    for (const socket of [client, server]) {
      socket.on("error", () => {});
      socket.on("close", () => {
        sockets.delete(socket);
        client.destroy();
        server.destroy();
      });
    }
  });
  return new Promise((resolve) => {
    proxy.listen(0, "127.0.0.1", () =>
      resolve({
        url: `http://127.0.0.1:${proxy.address().port}/`,
        bytes: () => sent,
        requests: () => [...asked],
        close: () => {
          for (const socket of sockets) socket.destroy();
          proxy.close();
        },
      }),
    );
  });
}
