// The web page in a real browser: the whole game played by key presses, each
// screen held cell for cell against the script front end's, and the page's
// own duties (keys, phones, screen readers, paste, loading and failing,
// playing offline, the end of a run, its size, its scaling). Every test has
// a browser context of its own, so that one failing leaves the others be.
//
// Needs the page built (cmake --workflow --preset web), and from the debug
// build the native script_snapshots tool and the native game for its
// plain-text mode; scripts/test-in-browser builds them and runs this.

import { execFileSync } from "node:child_process";
import { cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, utimesSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { gzipSync } from "node:zlib";
import { launchChromium, pageDirectory, repository, serve, settled, typeKeys } from "./page_in_chromium.mjs";

const snapshotTool =
  process.env.HOLLOWMERE_SCRIPT_SNAPSHOTS ?? path.join(repository, "build/debug/web/tests/script_snapshots");
const nativeGame = process.env.HOLLOWMERE_NATIVE_GAME ?? path.join(repository, "build/debug/hollowmere");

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

// What plain-text mode writes for the screen the game waits on after these
// bursts: the native game's log, from its last rule on. Plain-text mode
// reads a line at a time, so every burst here ends with its Enter.
function plainTextScreen(bursts) {
  const log = execFileSync(nativeGame, { input: bursts.join("").replaceAll("\r", "\n"), encoding: "utf8" });
  return log.split(`${"=".repeat(80)}\n`).at(-1);
}

// Once the run is over no key answers the closing row, so the page no longer
// shows it.
function withoutClosingRow(screen) {
  return { ...screen, text: [...screen.text.slice(0, -1), " ".repeat(80)] };
}

const desktop = { viewport: { width: 960, height: 600 } };
const phones = [
  { name: "a phone held upright", viewport: { width: 390, height: 844 } },
  { name: "a phone on its side", viewport: { width: 844, height: 390 } },
].map((phone) => ({ ...phone, deviceScaleFactor: 3, isMobile: true, hasTouch: true }));

let browser;
let server;
let url;

before(async () => {
  ({ server, url } = await serve(pageDirectory));
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  server?.kill();
});

// Waits, with a bound, until the check holds; a check that throws (a page
// in the middle of loading) counts as not yet.
async function eventually(check, what, timeout = 20000) {
  const deadline = Date.now() + timeout;
  while (!(await check().catch(() => false))) {
    if (Date.now() > deadline) assert.fail(`${what}, not within ${timeout} ms`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// A page of the game in a browser context of its own, closed after the test.
class GamePage {
  // initScript runs in the page before any of its own.
  static async open(t, { address = url, initScript, ...options } = desktop) {
    const context = await browser.newContext({ ...desktop, ...options });
    t.after(() => context.close());
    if (initScript) await context.addInitScript(initScript);
    const gamePage = new GamePage(context, await context.newPage());
    await gamePage.page.goto(address);
    return gamePage;
  }

  constructor(context, page) {
    this.context = context;
    this.page = page;
    this.errors = [];
    page.on("pageerror", (error) => this.errors.push(error.message));
  }

  // The game has taken every key and waits for the next, or the run is over.
  async settled() {
    assert.deepEqual(this.errors, [], "errors on the page");
    await settled(this.page);
  }

  // Types as a hardware keyboard does.
  async type(burst) {
    await typeKeys(this.page, burst);
    await this.settled();
  }

  // Types as a phone's on-screen keyboard does: a keydown of "Unidentified",
  // then the text as input; Enter as a line break.
  async typeOnScreen(burst) {
    this.session ??= await this.context.newCDPSession(this.page);
    const unidentified = { key: "Unidentified", windowsVirtualKeyCode: 229, nativeVirtualKeyCode: 229 };
    for (const key of burst) {
      await this.session.send("Input.dispatchKeyEvent", { type: "rawKeyDown", ...unidentified });
      await this.session.send("Input.insertText", { text: key === "\r" ? "\n" : key });
      await this.session.send("Input.dispatchKeyEvent", { type: "keyUp", ...unidentified });
    }
    await this.settled();
  }

  // An input method's composition: each text replaces the one before, the
  // last is committed.
  async compose(...texts) {
    this.session ??= await this.context.newCDPSession(this.page);
    for (const text of texts)
      await this.session.send("Input.imeSetComposition", { text, selectionStart: text.length, selectionEnd: text.length });
    await this.session.send("Input.insertText", { text: texts.at(-1) });
    await this.settled();
  }

  screen() {
    return this.page.evaluate(() => window.hollowmere.screen());
  }

  state() {
    return this.page.evaluate(() => window.hollowmere.state());
  }

  view() {
    return this.page.evaluate(() => window.hollowmere.view());
  }

  async assertSameScreen(expected, name) {
    const shown = await this.screen();
    for (const part of ["text", "foreground", "background"])
      assert.deepEqual(shown[part], expected[part], `${part} of ${name}`);
    assert.deepEqual(shown.cursor, expected.cursor, `cursor of ${name}`);
  }
}

describe("the game in a browser", () => {
  test("plays from the title to the ending with the script front end's screens", async (t) => {
    const expected = scriptScreens(game.slice(1).map((step) => step.burst));
    const gamePage = await GamePage.open(t);
    await gamePage.settled();
    for (const [index, step] of game.entries()) {
      if (index > 0) await gamePage.type(step.burst);
      const ended = (await gamePage.state()) === "ended";
      assert.equal(ended, expected[index].ended, `whether the run is over at ${step.screen}`);
      await gamePage.assertSameScreen(ended ? withoutClosingRow(expected[index]) : expected[index], step.screen);
    }
    const { page } = gamePage;
    assert.equal(await page.locator("#ended").isVisible(), true, "the page says the game has ended");
    assert.match(await page.locator("#ended").innerText(), /The game has ended/);
    // Nothing, seen or read out, still asks for a key.
    assert.doesNotMatch(await page.locator("body").ariaSnapshot(), /Press any key/i);

    // Enter on the offered button starts a new run from the title.
    await page.keyboard.press("Enter");
    await gamePage.settled();
    assert.equal(await gamePage.state(), "waiting");
    assert.equal(await page.locator("#ended").isVisible(), false);
    await gamePage.assertSameScreen(expected[0], "the title of the next run");
  });

  describe("at the prompt of room 1", () => {
    async function atRoomOne(t) {
      const gamePage = await GamePage.open(t);
      await gamePage.settled();
      await gamePage.type(titleKey);
      return gamePage;
    }

    const promptRow = async (gamePage) => {
      const { text, cursor } = await gamePage.screen();
      return { line: text[cursor.row], cursor };
    };

    test("shows the text cursor where the line is typed", async (t) => {
      const gamePage = await atRoomOne(t);
      await gamePage.type("ab");
      const { line, cursor } = await promptRow(gamePage);
      assert.equal(cursor.visible, true);
      assert.equal(line.slice(0, cursor.column), "> ab");
      // Shown, in whichever half of its blink: isVisible() is false while
      // the blink hides it, so it would pass or fail with the moment it looks.
      const shown = await gamePage.page.locator("#cursor").evaluate((mark) => {
        const box = mark.getBoundingClientRect();
        return getComputedStyle(mark).display !== "none" && box.width > 0 && box.height > 0;
      });
      assert.equal(shown, true);
      await gamePage.type("\b\b");
      assert.equal((await promptRow(gamePage)).line.trimEnd(), ">");
    });

    test("Tab is blanks to the next eighth character and keeps the page's focus", async (t) => {
      const gamePage = await atRoomOne(t);
      const focused = () => gamePage.page.evaluate(() => document.activeElement?.id ?? "");
      const before = await focused();
      await gamePage.type("a\t");
      const { line, cursor } = await promptRow(gamePage);
      assert.equal(line.slice(0, cursor.column), "> a       ");
      assert.equal(await focused(), before);
    });

    test("extended keys reach the game as PC scan codes and type nothing", async (t) => {
      const gamePage = await atRoomOne(t);
      const keys = ["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "Home", "End", "PageUp", "PageDown",
                    "Insert", "Delete", "F1", "F10", "F11", "F12"];
      const scanCodes = [72, 80, 75, 77, 71, 79, 73, 81, 82, 83, 59, 68, 133, 134];
      const line = (await promptRow(gamePage)).line;
      for (const key of keys) await gamePage.page.keyboard.press(key);
      await gamePage.settled();
      const delivered = await gamePage.page.evaluate((count) => window.hollowmere.lastKeys().slice(-count), keys.length);
      assert.deepEqual(delivered, scanCodes.map((scanCode) => ({ character: 0, scanCode })));
      assert.equal((await promptRow(gamePage)).line, line);
    });

    test("browser shortcuts give the game no key", async (t) => {
      const gamePage = await atRoomOne(t);
      const count = () => gamePage.page.evaluate(() => window.hollowmere.lastKeys().length);
      const before = await count();
      for (const shortcut of ["Control+r", "Control+t", "Control+w", "Alt+f", "Meta+q"])
        await gamePage.page.keyboard.press(shortcut);
      await gamePage.settled();
      assert.equal(await count(), before);
    });

    test("a typed control code is drawn as its PC glyph", async (t) => {
      const gamePage = await atRoomOne(t);
      await gamePage.page.keyboard.press("Escape");
      await gamePage.settled();
      const { text, shown, cursor } = await gamePage.screen();
      assert.equal(text[cursor.row].codePointAt(cursor.column - 1), 27);
      assert.equal([...shown[cursor.row]][cursor.column - 1], "←");
    });

    test("a pasted line of two commands runs both, as typed", async (t) => {
      const gamePage = await atRoomOne(t);
      await gamePage.context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: url });
      await gamePage.page.evaluate(() => navigator.clipboard.writeText("d\ne\n"));
      await gamePage.page.keyboard.press("Control+V");
      await gamePage.settled();
      await gamePage.assertSameScreen(scriptScreens([titleKey, "d\re\r"])[2], "the room after going down and east");
    });
  });

  // A cell as the canvas shows it: the colour of its corner, and the colour
  // farthest from that, which the glyph's strokes are drawn in.
  const cellColours = (page, row, column) =>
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

  test("draws the cells in the CGA's colours: light cyan on blue, and the ending in yellow", async (t) => {
    const [lightCyan, blue, yellow] = ["#55ffff", "#0000aa", "#ffff55"];
    const gamePage = await GamePage.open(t);
    await gamePage.settled();
    await gamePage.type(titleKey);
    assert.deepEqual(await cellColours(gamePage.page, 0, 27), { background: blue, foreground: lightCyan }, "the heading's H");
    for (const burst of route.slice(0, -2)) await gamePage.type(burst);
    const thanks = (await gamePage.screen()).text.findIndex((row) => row.startsWith("Thank you for playing"));
    assert.deepEqual(await cellColours(gamePage.page, thanks, 0), { background: blue, foreground: yellow }, "the ending's T");
  });

  for (const phone of phones) {
    test(`${phone.name} plays the whole game through its on-screen keyboard`, async (t) => {
      const expected = scriptScreens(game.slice(1).map((step) => step.burst));
      const gamePage = await GamePage.open(t, phone);
      await gamePage.settled();
      // Only a tap on something to type into brings up a phone's keyboard.
      await gamePage.page.tap("#screen-frame", { position: { x: 20, y: 20 } });
      assert.equal(await gamePage.page.evaluate(() => document.activeElement.id), "typing");
      for (const [index, step] of game.entries()) {
        if (step.burst.startsWith("take")) {
          // An input method that corrects itself as it goes: "musix" becomes "music box".
          await gamePage.compose("t", "take", "take musix", "take musi", "take music box");
          await gamePage.typeOnScreen("\r");
        } else if (index > 0) {
          await gamePage.typeOnScreen(step.burst);
        }
        const ended = (await gamePage.state()) === "ended";
        await gamePage.assertSameScreen(ended ? withoutClosingRow(expected[index]) : expected[index], step.screen);
      }
      assert.equal(await gamePage.page.locator("#ended").isVisible(), true, "the page says the game has ended");
    });

    test(`${phone.name} shows legible cells and keeps the typing row above its keyboard`, async (t) => {
      // A keyboard takes the lower part of the window: the visual viewport
      // shrinks while the layout stays, as on a phone.
      const withKeyboard = () => {
        const real = window.visualViewport;
        const keyboarded = new EventTarget();
        let keyboardHeight = 0;
        for (const name of ["width", "offsetLeft", "offsetTop", "scale", "pageLeft", "pageTop"])
          Object.defineProperty(keyboarded, name, { get: () => real[name] });
        Object.defineProperty(keyboarded, "height", { get: () => real.height - keyboardHeight });
        Object.defineProperty(window, "visualViewport", { get: () => keyboarded });
        window.showKeyboard = (height) => {
          keyboardHeight = height;
          keyboarded.dispatchEvent(new Event("resize"));
        };
      };
      const gamePage = await GamePage.open(t, { ...phone, initScript: withKeyboard });
      await gamePage.settled();
      const { width, height } = phone.viewport;
      const legible = async (name) => {
        const view = await gamePage.view();
        assert.ok(view.cellWidth >= 9, `cells ${view.cellWidth} CSS pixels wide on ${name}`);
        const canvas = await gamePage.page.locator("#screen").boundingBox();
        // The lines use the width and never run past it.
        assert.ok(canvas.width <= width && canvas.width > width - view.columnsShown / phone.deviceScaleFactor, `${canvas.width} wide`);
        return view;
      };
      assert.equal((await legible("the title")).columnsShown, width > height ? 80 : 40);

      await gamePage.typeOnScreen(titleKey);
      const long = "examine the charred boards and the cellar door";
      const keyboards = [0, 0.45, 0.45, 0.6].map((part) => Math.round(height * part));
      for (const [typed, keyboard] of [["", keyboards[0]], ["", keyboards[1]], [long, keyboards[2]], [long, keyboards[3]]]) {
        await gamePage.page.evaluate((keyboardHeight) => window.showKeyboard(keyboardHeight), keyboard);
        if (typed) await gamePage.typeOnScreen(typed);
        const visibleHeight = height - keyboard;
        await gamePage.page.waitForFunction(
          (visible) => document.getElementById("screen-frame").getBoundingClientRect().height === visible,
          visibleHeight,
        );
        const { typingRow } = await legible(`the prompt with a keyboard of ${keyboard} pixels`);
        assert.ok(typingRow.top >= 0 && typingRow.bottom <= visibleHeight,
                  `the typing row at ${typingRow.top} to ${typingRow.bottom} in ${visibleHeight} pixels above the keyboard`);
      }
    });
  }

  test("a screen reader reads each new screen as plain-text mode writes it, and the rows", async (t) => {
    const gamePage = await GamePage.open(t);
    await gamePage.settled();
    // From the title into room 1, down and back up into room 1, then the
    // rest of the route to the ending. Plain-text mode reads whole lines, and
    // every burst of the walkthrough is one.
    const checks = [
      { bursts: [], screen: "the title" },
      { bursts: [titleKey], screen: "room 1" },
      { bursts: ["d\r", "u\r"], screen: "room 1 after a move" },
      { bursts: route.slice(0, -2), screen: "the ending" },
    ];
    const typed = [];
    // The snapshot's strings, unquoted where YAML quoted them.
    const unquoted = (text) => (text.startsWith('"') ? JSON.parse(text) : text);
    const collapsed = (text) => text.replace(/\s+/g, " ").trim();
    for (const { bursts, screen } of checks) {
      for (const burst of bursts) await gamePage.type(burst);
      typed.push(...bursts);
      const plain = plainTextScreen(typed);
      const snapshot = await gamePage.page.locator("body").ariaSnapshot();
      const announced = /^- log "The game says":\s*(.*)$/m.exec(snapshot);
      assert.ok(announced, `the live region in ${snapshot}`);
      assert.equal(collapsed(unquoted(announced[1])), collapsed(plain), `what is announced for ${screen}`);
      if ((await gamePage.screen()).cursor.visible) {
        // The text input has already spoken what the player types.
        const log = gamePage.page.getByRole("log");
        const before = await log.innerText();
        await gamePage.type("lo\b");
        assert.equal(await log.innerText(), before, `what is announced while a line is typed on ${screen}`);
        await gamePage.type("\b");
      }
      const rows = [...snapshot.matchAll(/^ {2}- listitem(?:: (.*))?$/gm)].map((item) => unquoted(item[1] ?? ""));
      const plainRows = plain.replace(/\n$/, "").split("\n").map(collapsed);
      assert.deepEqual(rows, [...plainRows, ...Array(25 - plainRows.length).fill("")], `the rows of ${screen}`);
    }
  });

  describe("says why the game cannot start", () => {
    const failures = [
      { name: "opened as a file", address: pathToFileURL(path.join(pageDirectory, "index.html")).href,
        message: /cannot start from a file.*python3 -m http\.server/s },
      { name: "game.wasm missing", route: (route) => route.fulfill({ status: 404, body: "" }),
        message: /game\.wasm could not be loaded \(the server answered 404/ },
      { name: "game.wasm blocked", route: (route) => route.abort("blockedbyclient"),
        message: /game\.wasm could not be fetched/ },
      { name: "game.wasm not WebAssembly",
        route: (route) => route.fulfill({ status: 200, contentType: "application/wasm", body: "<html>Not found</html>" }),
        message: /game\.wasm could not be compiled/ },
    ];
    for (const failure of failures) {
      test(failure.name, async (t) => {
        const context = await browser.newContext(desktop);
        t.after(() => context.close());
        if (failure.route) await context.route("**/game.wasm", failure.route);
        const page = await context.newPage();
        await page.goto(failure.address ?? url);
        const notice = page.getByRole("alert");
        await notice.waitFor({ timeout: 20000 });
        assert.match(await notice.innerText(), failure.message);
        assert.equal(await page.evaluate(() => window.hollowmere.state()), "failed");
      });
    }

    test("a slow start says it is loading, then plays", async (t) => {
      const context = await browser.newContext(desktop);
      t.after(() => context.close());
      let letThrough;
      const held = new Promise((resolve) => (letThrough = resolve));
      await context.route("**/game.wasm", async (route) => {
        await held;
        await route.continue();
      });
      const gamePage = new GamePage(context, await context.newPage());
      await gamePage.page.goto(url);
      const notice = gamePage.page.getByRole("status");
      await notice.waitFor({ timeout: 20000 });
      assert.match(await notice.innerText(), /Loading/);
      letThrough();
      await gamePage.settled();
      assert.equal(await notice.isVisible(), false);
    });
  });

  test("a second visit with no network opens and plays from what the first kept", async (t) => {
    // A server of its own, to be stopped.
    const own = await serve(pageDirectory);
    t.after(() => own.server.kill());
    const context = await browser.newContext(desktop);
    t.after(() => context.close());
    const first = new GamePage(context, await context.newPage());
    await first.page.goto(own.url);
    await first.settled();
    // Installable: Chromium finds nothing missing for adding it to a home
    // screen, but that a test's browser context is a private one.
    const session = await context.newCDPSession(first.page);
    const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
    assert.deepEqual(installabilityErrors.filter((error) => error.errorId !== "in-incognito"), []);
    const kept = await first.page.evaluate(() =>
      Promise.race([navigator.serviceWorker.ready.then(() => true), new Promise((resolve) => setTimeout(resolve, 20000, false))]),
    );
    assert.ok(kept, "a service worker keeps the page");
    await first.page.close();

    own.server.kill();
    await context.setOffline(true);
    const second = new GamePage(context, await context.newPage());
    await second.page.goto(own.url);
    await second.settled();
    await second.type(titleKey);
    await second.assertSameScreen(scriptScreens([titleKey])[1], "room 1 offline");
  });

  test("a new build replaces the kept one on the next visit", async (t) => {
    const copy = mkdtempSync(path.join(tmpdir(), "hollowmere-page-"));
    t.after(() => rmSync(copy, { recursive: true, force: true }));
    cpSync(pageDirectory, copy, { recursive: true });
    const own = await serve(copy);
    t.after(() => own.server.kill());
    const context = await browser.newContext(desktop);
    t.after(() => context.close());
    const page = await context.newPage();
    await page.goto(own.url);
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 20000 });

    // A new build: another page, and the worker stamped with another version.
    // Dated a minute on: the server tells a changed file by its time, to the second.
    const later = new Date(Date.now() + 60000);
    const rebuild = (file, from, to) => {
      writeFileSync(path.join(copy, file), readFileSync(path.join(copy, file), "utf8").replace(from, to));
      utimesSync(path.join(copy, file), later, later);
    };
    rebuild("index.html", "<title>Hollowmere</title>", "<title>Hollowmere, built again</title>");
    rebuild("service-worker.js", /const version = "[^"]*"/, 'const version = "built again"');
    await page.goto(own.url);
    // The page loads again on the way, so its state is asked afresh each time.
    await eventually(
      async () => (await page.title()) === "Hollowmere, built again" && (await page.evaluate(() => window.hollowmere.state())) === "waiting",
      "the new build at its title screen",
    );
  });

  test("draws whole device pixels per cell and fills the window it is given", async (t) => {
    for (const viewport of [{ width: 1013, height: 587 }, { width: 760, height: 1000 }]) {
      const { page } = await GamePage.open(t, { viewport });
      await page.waitForFunction(() => window.hollowmere.state() === "waiting");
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
  });

  test("the page is small: every file of it under 100 KB gzipped", () => {
    const files = readdirSync(pageDirectory);
    for (const file of ["index.html", "scripts.js", "game.js", "game.wasm", "service-worker.js"]) assert.ok(files.includes(file), file);
    const bytes = files.reduce((sum, file) => sum + gzipSync(readFileSync(path.join(pageDirectory, file))).length, 0);
    assert.ok(bytes < 100 * 1024, `${bytes} bytes gzipped`);
  });

  // A benchmark, not a test of time: it prints how long a first visit takes
  // from navigation to the complete title screen.
  test("benchmark: from navigation to the title screen", async (t) => {
    const times = [];
    for (let visit = 0; visit < 15; ++visit) {
      const context = await browser.newContext(desktop);
      const page = await context.newPage();
      await page.goto(url);
      await page.waitForFunction(() => window.hollowmere?.firstScreenAt() > 0);
      times.push(await page.evaluate(() => window.hollowmere.firstScreenAt()));
      await context.close();
    }
    times.sort((a, b) => a - b);
    const figure = (time) => `${time.toFixed(1)} ms`;
    t.diagnostic(
      `first visit to the complete title screen: median ${figure(times[7])}, ` +
        `fastest ${figure(times[0])}, slowest ${figure(times.at(-1))} (15 visits)`,
    );
  });
});
