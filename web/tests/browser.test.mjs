// The web page in a real browser: the whole game played by key presses, each
// screen held cell for cell against the script front end's, and the page's
// own duties (keys, the end of a run, its size, its scaling).
//
// Needs the page built (cmake --workflow --preset web) and the native
// script_snapshots tool; scripts/test-in-browser builds both and runs this.

import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { gzipSync } from "node:zlib";
import { pageDirectory, repository, settled as gameSettled, startChromium, typeKeys } from "./page_in_chromium.mjs";

const snapshotTool =
  process.env.HOLLOWMERE_SCRIPT_SNAPSHOTS ?? path.join(repository, "build/release/web/tests/script_snapshots");

// The winning route every test plays (tests/walkthrough.keys), a burst of
// keys a line, "\r" being Enter: from the title screen down through the
// tunnels to the music box at the stair head, then through the stone halls
// to the ghost's chamber, the ending and the closing row.
const walkthrough = readFileSync(path.join(repository, "tests/walkthrough.keys"), "latin1").split("\n");

// The whole game, each burst typed while the game waits: the walkthrough,
// with a look, the help and the inventory on the way.
const [titleKey, ...route] = walkthrough;
const musicBoxLeft = route.indexOf("take music box\r") + 2; // after its message
const steps = (bursts) => bursts.map((burst) => ({ burst, screen: `after ${JSON.stringify(burst)}` }));
const game = [
  { burst: "", screen: "the title" },
  { burst: titleKey, screen: "room 1" },
  { burst: "look\r", screen: "the look screen" },
  { burst: " ", screen: "room 1 again" },
  { burst: "help\r", screen: "the help screen" },
  { burst: "\r", screen: "room 1 after help" },
  ...steps(route.slice(0, musicBoxLeft)),
  { burst: "i\r", screen: "the inventory" },
  { burst: "k", screen: "room 31 after the inventory" },
  ...steps(route.slice(musicBoxLeft)),
];

function scriptScreens(bursts) {
  return JSON.parse(execFileSync(snapshotTool, bursts, { encoding: "utf8", maxBuffer: 1 << 26 }));
}

describe("the game in a browser", () => {
  let url;
  let page;
  let close;
  const pageErrors = [];

  before(async () => {
    ({ url, page, close } = await startChromium({ width: 960, height: 600 }));
    page.on("pageerror", (error) => pageErrors.push(error.message));
  });

  after(async () => {
    await close?.();
  });

  async function open() {
    await page.goto(url);
    await settled();
  }

  // The game has taken every key and waits for the next, or the run is over.
  async function settled() {
    assert.deepEqual(pageErrors, [], "errors on the page");
    await gameSettled(page);
  }

  async function type(burst) {
    await typeKeys(page, burst);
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

  // A cell as the canvas shows it: the colour of its corner, and the colour
  // farthest from that, which the glyph's strokes are drawn in.
  const cellColours = (row, column) =>
    page.evaluate(({ row, column }) => {
      const canvas = document.getElementById("screen");
      const [width, height] = [canvas.width / 80, canvas.height / 25];
      const { data } = canvas.getContext("2d").getImageData(column * width, row * height, width, height);
      const hex = (at) => `#${[0, 1, 2].map((k) => data[at + k].toString(16).padStart(2, "0")).join("")}`;
      let farthest = 0;
      let distance = -1;
      for (let at = 0; at < data.length; at += 4) {
        const away = [0, 1, 2].reduce((sum, k) => sum + Math.abs(data[at + k] - data[k]), 0);
        if (away > distance) [farthest, distance] = [at, away];
      }
      return { background: hex(0), foreground: hex(farthest) };
    }, { row, column });

  test("draws the cells in the CGA's colours: light cyan on blue, and the ending in yellow", async () => {
    const [lightCyan, blue, yellow] = ["#55ffff", "#0000aa", "#ffff55"];
    await open();
    await type(titleKey);
    assert.deepEqual(await cellColours(0, 27), { background: blue, foreground: lightCyan }, "the heading's H");
    for (const burst of route.slice(0, -2)) await type(burst);
    const thanks = (await screen()).text.findIndex((row) => row.startsWith("Thank you for playing"));
    assert.deepEqual(await cellColours(thanks, 0), { background: blue, foreground: yellow }, "the ending's T");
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
    const files = ["index.html", "page_tables.js", "page.js", "game.js", "game.wasm"];
    const bytes = files.reduce((sum, file) => sum + gzipSync(readFileSync(path.join(pageDirectory, file))).length, 0);
    assert.ok(bytes < 100 * 1024, `${bytes} bytes gzipped`);
  });
});
