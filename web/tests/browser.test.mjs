// The web page in a real browser: the whole game played by key presses, each
// screen held cell for cell against the script front end's, and the page's
// own duties (keys, the end of a run, its size, its scaling).
//
// Needs the page built (cmake --workflow --preset web) and the native
// script_snapshots tool of the debug build; scripts/test-in-browser builds
// both and runs this.

import { execFileSync, spawn } from "node:child_process";
import { accessSync, constants, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { gzipSync } from "node:zlib";
import { chromium } from "playwright-core";

const repository = fileURLToPath(new URL("../..", import.meta.url));
const pageDirectory = process.env.HOLLOWMERE_PAGE ?? path.join(repository, "build/web/page");
const snapshotTool =
  process.env.HOLLOWMERE_SCRIPT_SNAPSHOTS ?? path.join(repository, "build/debug/web/tests/script_snapshots");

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
function serve(directory) {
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

// The whole game: each burst is typed while the game waits, "\r" is Enter.
// The route runs down from the cabin through the tunnels to the stair head
// for the music box, then through the stone halls to the ghost's chamber.
const game = [
  { burst: "", screen: "the title" },
  { burst: "x", screen: "room 1" },
  { burst: "look\r", screen: "the look screen" },
  { burst: " ", screen: "room 1 again" },
  { burst: "help\r", screen: "the help screen" },
  { burst: "\r", screen: "room 1 after help" },
  ...["d", "e", "e", "s", "s", "s", "e", "e", "e", "s", "s", "s", "w", "w"].map((way) => ({
    burst: `${way}\r`,
    screen: `after going ${way}`,
  })),
  { burst: "take music box\r", screen: "the music box taken" },
  { burst: "k", screen: "room 31 without the music box" },
  { burst: "i\r", screen: "the inventory" },
  { burst: "k", screen: "room 31 after the inventory" },
  ...["d", "s", "s", "s", "e", "s", "s", "w"].map((way) => ({ burst: `${way}\r`, screen: `after going ${way}` })),
  { burst: "use music box\r", screen: "the ending" },
  { burst: "k", screen: "the closing row" },
  { burst: "k", screen: "the run over" },
];

function scriptScreens(bursts) {
  return JSON.parse(execFileSync(snapshotTool, bursts, { encoding: "utf8", maxBuffer: 1 << 26 }));
}

describe("the game in a browser", () => {
  let server;
  let url;
  let profile;
  let browser;
  let page;
  const pageErrors = [];

  before(async () => {
    ({ server, url } = await serve(pageDirectory));
    profile = mkdtempSync(path.join(tmpdir(), "hollowmere-chromium-"));
    browser = await chromium.launchPersistentContext(profile, {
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
      viewport: { width: 960, height: 600 },
    });
    page = browser.pages()[0] ?? (await browser.newPage());
    page.on("pageerror", (error) => pageErrors.push(error.message));
  });

  after(async () => {
    await browser?.close();
    server?.kill();
    if (profile) rmSync(profile, { recursive: true, force: true });
  });

  async function open() {
    await page.goto(url);
    await settled();
  }

  // The game has taken every key and waits for the next, or the run is over.
  async function settled() {
    assert.deepEqual(pageErrors, [], "errors on the page");
    await page.waitForFunction(() => ["waiting", "ended"].includes(window.hollowmere?.state()), null, {
      timeout: 20000,
    });
  }

  const keyNames = { "\r": "Enter", "\b": "Backspace", "\t": "Tab", " ": "Space" };

  async function type(burst) {
    for (const key of burst) await page.keyboard.press(keyNames[key] ?? key);
    await settled();
  }

  const screen = () => page.evaluate(() => window.hollowmere.screen());
  const state = () => page.evaluate(() => window.hollowmere.state());

  function assertSameScreen(shown, expected, name) {
    for (const part of ["text", "foreground", "background"])
      assert.deepEqual(shown[part], expected[part], `${part} of ${name}`);
    assert.deepEqual(shown.cursor, expected.cursor, `cursor of ${name}`);
  }

  test("plays from the title to the ending with the script front end's screens", async () => {
    const expected = scriptScreens(game.slice(1).map((step) => step.burst));
    await open();
    for (const [index, step] of game.entries()) {
      if (index > 0) await type(step.burst);
      const ended = (await state()) === "ended";
      assert.equal(ended, expected[index].ended, `whether the run is over at ${step.screen}`);
      assertSameScreen(await screen(), expected[index], step.screen);
    }
    assert.match((await screen()).text[24], /^Press any key to continue/);
    assert.equal(await page.locator("#ended").isVisible(), true, "the page says the game has ended");
    assert.match(await page.locator("#ended").innerText(), /The game has ended/);

    // Enter on the offered button starts a new run from the title.
    await page.keyboard.press("Enter");
    await settled();
    assert.equal(await state(), "waiting");
    assert.equal(await page.locator("#ended").isVisible(), false);
    assertSameScreen(await screen(), expected[0], "the title of the next run");
  });

  describe("at the prompt of room 1", () => {
    before(async () => {
      await open();
      await type("x");
    });

    const promptRow = async () => {
      const { text, cursor } = await screen();
      return { line: text[cursor.row], cursor };
    };

    test("shows the text cursor where the line is typed", async () => {
      await type("ab");
      const { line, cursor } = await promptRow();
      assert.equal(cursor.visible, true);
      assert.equal(line.slice(0, cursor.column), "> ab");
      assert.equal(await page.locator("#cursor").isVisible(), true);
      await type("\b\b");
      assert.equal((await promptRow()).line.trimEnd(), ">");
    });

    test("Tab is blanks to the next eighth character and keeps the page's focus", async () => {
      const focused = () => page.evaluate(() => document.activeElement?.id ?? "");
      const before = await focused();
      await type("a\t");
      const { line, cursor } = await promptRow();
      assert.equal(line.slice(0, cursor.column), "> a       ");
      assert.equal(await focused(), before);
      await type("\b".repeat(8));
    });

    test("extended keys reach the game as PC scan codes and type nothing", async () => {
      const keys = ["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "Home", "End", "PageUp", "PageDown",
                    "Insert", "Delete", "F1", "F10", "F11", "F12"];
      const scanCodes = [72, 80, 75, 77, 71, 79, 73, 81, 82, 83, 59, 68, 133, 134];
      const line = (await promptRow()).line;
      for (const key of keys) await page.keyboard.press(key);
      await settled();
      const delivered = await page.evaluate((count) => window.hollowmere.lastKeys().slice(-count), keys.length);
      assert.deepEqual(delivered, scanCodes.map((scanCode) => ({ character: 0, scanCode })));
      assert.equal((await promptRow()).line, line);
    });

    test("browser shortcuts give the game no key", async () => {
      const count = () => page.evaluate(() => window.hollowmere.lastKeys().length);
      const before = await count();
      for (const shortcut of ["Control+r", "Control+t", "Control+w", "Alt+f", "Meta+q"])
        await page.keyboard.press(shortcut);
      await settled();
      assert.equal(await count(), before);
    });

    test("a typed control code is drawn as its PC glyph", async () => {
      await page.keyboard.press("Escape");
      await settled();
      const { text, shown, cursor } = await screen();
      assert.equal(text[cursor.row].codePointAt(cursor.column - 1), 27);
      assert.equal([...shown[cursor.row]][cursor.column - 1], "←");
      await type("\b");
    });
  });

  test("draws whole device pixels per cell and fills the window it is given", async () => {
    for (const viewport of [{ width: 1013, height: 587 }, { width: 500, height: 900 }]) {
      await page.setViewportSize(viewport);
      // The page redraws on the window's resize event, which comes a frame later.
      await page.waitForFunction(({ width, height }) => {
        const canvas = document.getElementById("screen");
        return canvas.width <= width && canvas.height <= height && canvas.width + 80 > Math.min(width, height * 1.6);
      }, viewport);
      const size = await page.evaluate(() => {
        const canvas = document.getElementById("screen");
        const box = canvas.getBoundingClientRect();
        return { width: canvas.width, height: canvas.height, box: [box.left, box.top, box.width, box.height] };
      });
      assert.equal(size.width % 80, 0);
      assert.equal(size.height, (size.width / 80) * 2 * 25);
      // One canvas pixel on one screen pixel, from a whole pixel on.
      const [left, top, width, height] = size.box;
      assert.deepEqual([width, height], [size.width, size.height]);
      assert.ok(Number.isInteger(left) && Number.isInteger(top), `the canvas stands at ${left}, ${top}`);
      const cellWidth = size.width / 80;
      assert.equal(cellWidth, Math.floor(Math.min(viewport.width / 80, viewport.height / 50)), JSON.stringify(size));
    }
    await page.setViewportSize({ width: 960, height: 600 });
  });

  test("the page is small: HTML, scripts and WebAssembly under 100 KB gzipped", () => {
    const files = ["index.html", "page.js", "game.js", "game.wasm"];
    const bytes = files.reduce((sum, file) => sum + gzipSync(readFileSync(path.join(pageDirectory, file))).length, 0);
    assert.ok(bytes < 100 * 1024, `${bytes} bytes gzipped`);
  });

  // docs/room-1.png is this picture (HOLLOWMERE_SCREENSHOT=docs/room-1.png).
  test("a screenshot of room 1", async () => {
    await open();
    await type("x");
    const picture = await page
      .locator("#screen")
      .screenshot({ path: process.env.HOLLOWMERE_SCREENSHOT ?? path.join(pageDirectory, "../room-1.png"), animations: "disabled" });
    // A PNG of the whole 960 by 600 screen.
    assert.equal(picture.subarray(1, 4).toString(), "PNG");
    assert.deepEqual([picture.readUInt32BE(16), picture.readUInt32BE(20)], [960, 600]);
  });
});
