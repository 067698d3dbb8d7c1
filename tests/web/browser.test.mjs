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
import { createHash } from "node:crypto";
import { cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, utimesSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { gzipSync } from "node:zlib";
import { countingProxy, launchChromium, pageDirectory, repository, serve, settled, typeKeys } from "./page_in_chromium.mjs";

const snapshotTool =
  process.env.HOLLOWMERE_SCRIPT_SNAPSHOTS ?? path.join(repository, "build/debug/tests/web/script_snapshots");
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

// Closes a test's browser context. A route's handler may still be at work
// for a request the page's service worker made (the test does not wait for
// those), and would fail once the context is gone: it is let go first.
async function closeContext(context) {
  await context.unrouteAll({ behavior: "ignoreErrors" });
  await context.close();
}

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
    t.after(() => closeContext(context));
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
    assert.equal(await page.locator("#tap-hint").isVisible(), false, "a tap asked for without a touch screen");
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
      // The PC's cursor takes the colour of the text: light cyan.
      const colour = await gamePage.page.evaluate(() => getComputedStyle(document.getElementById("cursor")).backgroundColor);
      assert.equal(colour, "rgb(85, 255, 255)");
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

    test("Shift+Insert pastes, and types nothing else", async (t) => {
      const gamePage = await atRoomOne(t);
      await gamePage.context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: url });
      await gamePage.page.evaluate(() => navigator.clipboard.writeText("look"));
      const before = await gamePage.page.evaluate(() => window.hollowmere.lastKeys().length);
      await gamePage.page.keyboard.press("Shift+Insert");
      await gamePage.settled();
      const keys = await gamePage.page.evaluate((count) => window.hollowmere.lastKeys().slice(count), before);
      assert.deepEqual(keys, [..."look"].map((key) => ({ character: key.codePointAt(0), scanCode: 0 })));
      assert.equal((await promptRow(gamePage)).line.trimEnd(), "> look");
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
      const { page } = gamePage;
      // Told to tap, outside the game's screen, until the first key.
      const hint = page.locator("#tap-hint");
      assert.match(await hint.innerText(), /Tap the screen/);
      const [hintBox, screenBox] = [await hint.boundingBox(), await page.locator("#screen").boundingBox()];
      assert.ok(hintBox.y + hintBox.height <= screenBox.y, `the hint at ${JSON.stringify(hintBox)}, the screen at ${JSON.stringify(screenBox)}`);
      // Only a tap on something to type into brings up a phone's keyboard.
      await page.tap("#screen-frame", { position: { x: 20, y: 20 } });
      assert.equal(await page.evaluate(() => document.activeElement.id), "typing");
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
        assert.equal(await hint.isVisible(), index === 0, `the hint at ${step.screen}`);
      }
      assert.equal(await page.locator("#ended").isVisible(), true, "the page says the game has ended");
      // The ending's last words are in sight, above the bar that offers another run.
      const { lines, cellWidth } = await gamePage.view();
      const { shown } = await gamePage.screen();
      const last = lines.findLastIndex((line) => shown[line.row].slice(line.start, line.end).trim());
      const area = await page.locator("#screen-area").evaluate((element) => element.getBoundingClientRect().top);
      const bar = await page.locator("#ended").boundingBox();
      const lastBottom = area + (last + 1) * 2 * cellWidth;
      assert.ok(lastBottom <= bar.y + 0.5 && lastBottom > 0, `the ending's last line ends at ${lastBottom}, the bar starts at ${bar.y}`);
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
      const { columnsShown } = await legible("the title");
      assert.ok(width > height ? columnsShown === 80 : columnsShown < 80, `${columnsShown} columns`);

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

  test("a screen reader is told of every screen in a node of its own, and has the rows to read", async (t) => {
    const gamePage = await GamePage.open(t);
    await gamePage.settled();
    const { page } = gamePage;
    // What the live region holds: its one node, marked to tell it from the next.
    const said = () =>
      page.evaluate(() => {
        const nodes = [...document.getElementById("announcement").children];
        const fresh = nodes.length === 1 && !nodes[0].seen;
        for (const node of nodes) node.seen = true;
        return { count: nodes.length, fresh, text: nodes[0]?.textContent.trimEnd(), raw: nodes[0]?.textContent };
      });
    const rowsOfPlainText = (bursts) => plainTextScreen(bursts).split("\n").map((row) => row.trim()).filter(Boolean);
    assert.deepEqual(await said(), { count: 1, fresh: true, text: rowsOfPlainText([]).join("\n"), raw: rowsOfPlainText([]).join("\n") }, "the title");

    await gamePage.type(titleKey);
    const roomOne = await said();
    assert.ok(roomOne.fresh && roomOne.text.startsWith("Hollowmere\nNorth, west, east, south.\n"), roomOne.text);
    assert.doesNotMatch(roomOne.text, /\*-|\+/);
    // A refused move draws the same screen again: said again, in a new node,
    // and not as the very same text, which Orca passes over.
    await gamePage.type("d\r");
    const arrived = await said();
    await gamePage.type("n\r");
    const again = await said();
    assert.deepEqual({ ...again, raw: undefined }, { ...arrived, fresh: true, raw: undefined }, "room 16 after a refused move");
    assert.notEqual(again.raw, arrived.raw);
    // The typing is not said again: the text input speaks it.
    await gamePage.type("lo\b");
    assert.equal((await said()).fresh, false, "while a line is typed");

    // The rows that say something, each as drawn, numbered as its row, and
    // each one line: a reader walks a wrapped item one line at a time.
    const rows = await page.evaluate(() =>
      [...document.querySelectorAll("#screen-rows li")].map((item) => {
        const range = document.createRange();
        range.selectNodeContents(item);
        return { number: item.value, text: item.textContent, lines: range.getClientRects().length };
      }),
    );
    const shown = (await gamePage.screen()).shown;
    const expected = shown.map((text, row) => ({ number: row + 1, text: text.trimEnd(), lines: 1 })).filter((row) => row.text);
    assert.deepEqual(rows, expected);
  });

  test("the text input holds the game's line: nothing at a screen that waits for a key, the line however typed", async (t) => {
    const gamePage = await GamePage.open(t, phones[0]);
    await gamePage.settled();
    const { page } = gamePage;
    await page.tap("#screen-frame", { position: { x: 20, y: 20 } });
    const held = async () => (await page.locator("#typing").inputValue()).replace(/\n$/, "");
    const prompt = async () => {
      const { text, cursor } = await gamePage.screen();
      return text[cursor.row].slice(0, cursor.column);
    };
    assert.equal(await held(), "", "at the title");
    // A key typed on the title screen is spent on it.
    await gamePage.typeOnScreen("k");
    assert.equal(await held(), "", "at the first prompt");
    // A keyboard's correction of a word corrects the line the game has.
    await gamePage.typeOnScreen("kdown");
    await page.evaluate(() => document.getElementById("typing").setSelectionRange(0, 5));
    await gamePage.session.send("Input.insertText", { text: "known" });
    await gamePage.settled();
    assert.equal(await prompt(), "> known");
    assert.equal(await held(), "known");
    await gamePage.typeOnScreen("\b\b\b\b\b");
    // A hardware keyboard's keys, its Backspace and a paste alike.
    await gamePage.type("lx\b");
    await gamePage.context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: url });
    await page.evaluate(() => navigator.clipboard.writeText("ook"));
    await page.keyboard.press("Control+V");
    await gamePage.settled();
    assert.equal(await held(), "look");
    assert.equal(await prompt(), "> look");
    await gamePage.type("\r");
    assert.equal(await held(), "", "at the look screen");
    await gamePage.type(" ");
    assert.equal(await held(), "", "at the next prompt");
  });

  // The phone of the others, and a narrower one, whose lines are 40 columns.
  for (const upright of [phones[0], { ...phones[0], name: "a narrower phone held upright", viewport: { width: 360, height: 780 } }]) {
  test(`${upright.name}: no screen of the game cuts a word, and the cursor stands after the typing`, async (t) => {
    const gamePage = await GamePage.open(t, upright);
    await gamePage.settled();
    // The whole game, and at the prompt a line that with the prompt fills
    // a line, the cursor past it.
    const { columnsShown: fill } = await gamePage.view();
    const steps = [
      ...game.slice(0, 2),
      { burst: "x".repeat(fill - 2), screen: "room 1 with a line as long as a line" },
      { burst: "\b".repeat(fill - 2), screen: "room 1 with the line gone again" },
      ...game.slice(2),
    ];
    for (const [index, step] of steps.entries()) {
      if (index > 0) await gamePage.type(step.burst);
      const { shown, cursor } = await gamePage.screen();
      const { lines, columnsShown, cursorAt, cellWidth } = await gamePage.view();
      assert.ok(columnsShown < 80 && cellWidth >= 9, `${columnsShown} columns of ${cellWidth} pixels`);
      for (const [row, text] of shown.entries()) {
        const rowLines = lines.filter((line) => line.row === row);
        const where = `row ${row + 1} of ${step.screen}: ${JSON.stringify(rowLines.map((line) => text.slice(line.start, line.end)))}`;
        for (const [index, line] of rowLines.entries()) {
          assert.ok(line.end - line.start <= columnsShown, `a line too wide, ${where}`);
          // But the cursor's own, past the end of a full line.
          const cursorsOwn = cursor.visible && cursor.row === row && line.start === cursor.column;
          if (index > 0 && !cursorsOwn) assert.notEqual(text[line.start], " ", `a line that starts with a blank, ${where}`);
        }
        // Each word on one line; every character on a line.
        for (const word of text.matchAll(/\S+/g)) {
          const [start, end] = [word.index, word.index + word[0].length];
          const on = rowLines.filter((line) => line.start < end && start < line.end);
          if (end - start <= columnsShown) assert.ok(on.length === 1 && on[0].start <= start && end <= on[0].end, `"${word[0]}" cut, ${where}`);
          else assert.ok(on.length > 1, `"${word[0]}" lost, ${where}`);
        }
        // The compass keeps its centre whole; a table, its columns apart.
        const centre = /\*-+\*.*\+.*\*-+\*/.test(text) ? text.indexOf("+") : -1;
        if (centre >= 0) {
          const letters = [centre - 2, centre + 2].filter((column) => text[column] !== " ");
          const line = rowLines.find((candidate) => candidate.start <= centre && centre < candidate.end);
          assert.ok(letters.every((column) => line.start <= column && column < line.end), `the compass's centre, ${where}`);
        }
        const description = / - [A-Z]/.exec(text);
        if (description && rowLines.length > 1)
          assert.ok(rowLines.some((line) => line.start === description.index + 1), `a description on a line of its own, ${where}`);
      }
      if (cursor.visible) {
        const line = lines[cursorAt.line];
        assert.ok(line.row === cursor.row && line.start + cursorAt.column === cursor.column && cursorAt.column < columnsShown,
                  `the cursor of ${step.screen} at line ${JSON.stringify(line)}, column ${cursorAt.column}`);
      }
    }
  });
  }

  test("keys pressed while the game is busy wait their turn", async (t) => {
    const gamePage = await GamePage.open(t);
    await gamePage.settled();
    await gamePage.type(titleKey);
    // All at once, in one task: the game takes the first and runs only
    // after the rest have come.
    await gamePage.page.evaluate(() => {
      for (const key of ["d", "Enter", "e", "Enter"]) window.dispatchEvent(new KeyboardEvent("keydown", { key, cancelable: true }));
    });
    await gamePage.settled();
    await gamePage.assertSameScreen(scriptScreens([titleKey, "d\re\r"])[2], "the room after going down and east");
  });

  describe("compiles the game while it streams in only when the server says it is WebAssembly", () => {
    for (const { type, streams } of [{ type: "application/wasm", streams: true }, { type: "application/octet-stream", streams: false }]) {
      test(type, async (t) => {
        const context = await browser.newContext(desktop);
        t.after(() => closeContext(context));
        await context.route("**/hollowmere.wasm", async (route) => {
          const response = await route.fetch();
          await route.fulfill({ response, headers: { ...response.headers(), "content-type": type } });
        });
        await context.addInitScript(() => {
          window.compiledBy = [];
          for (const name of ["compile", "compileStreaming", "instantiateStreaming"]) {
            const original = WebAssembly[name];
            WebAssembly[name] = (...args) => (window.compiledBy.push(name), original.apply(WebAssembly, args));
          }
        });
        const gamePage = new GamePage(context, await context.newPage());
        await gamePage.page.goto(url);
        await gamePage.settled();
        assert.deepEqual(await gamePage.page.evaluate(() => window.compiledBy), [streams ? "compileStreaming" : "compile"]);
      });
    }
  });

  describe("says why the game cannot start", () => {
    const failures = [
      { name: "opened as a file", address: pathToFileURL(path.join(pageDirectory, "index.html")).href,
        message: /cannot start from a file.*python3 -m http\.server/s },
      { name: "hollowmere.wasm missing", route: (route) => route.fulfill({ status: 404, body: "" }),
        message: /hollowmere\.wasm could not be loaded \(the server answered 404/ },
      { name: "hollowmere.wasm blocked", route: (route) => route.abort("blockedbyclient"),
        message: /hollowmere\.wasm could not be fetched/ },
      { name: "hollowmere.wasm not WebAssembly",
        route: (route) => route.fulfill({ status: 200, contentType: "application/wasm", body: "<html>Not found</html>" }),
        message: /hollowmere\.wasm could not be compiled/ },
    ];
    for (const failure of failures) {
      test(failure.name, async (t) => {
        const context = await browser.newContext(desktop);
        t.after(() => closeContext(context));
        if (failure.route) await context.route("**/hollowmere.wasm", failure.route);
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
      t.after(() => closeContext(context));
      let letThrough;
      const held = new Promise((resolve) => (letThrough = resolve));
      await context.route("**/hollowmere.wasm", async (route) => {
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
    t.after(() => closeContext(context));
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
    t.after(() => closeContext(context));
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
    const digest = (file) => createHash("sha256").update(readFileSync(path.join(copy, file))).digest("hex");
    const oldDigest = digest("index.html");
    rebuild("index.html", "<title>Hollowmere</title>", "<title>Hollowmere, built again</title>");
    rebuild("service-worker.js", /const version = "[^"]*"/, 'const version = "built again"');
    rebuild("service-worker.js", oldDigest, digest("index.html"));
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
    for (const file of ["index.html", "scripts.js", "hollowmere.js", "hollowmere.wasm", "service-worker.js"]) assert.ok(files.includes(file), file);
    const bytes = files.reduce((sum, file) => sum + gzipSync(readFileSync(path.join(pageDirectory, file))).length, 0);
    assert.ok(bytes < 100 * 1024, `${bytes} bytes gzipped`);
  });

  test("a first visit fetches each file of the page once, the kept copies included", async (t) => {
    const own = await serve(pageDirectory);
    t.after(() => own.server.kill());
    const proxy = await countingProxy(own.url);
    t.after(() => proxy.close());
    const context = await browser.newContext(desktop);
    t.after(() => closeContext(context));
    const first = new GamePage(context, await context.newPage());
    await first.page.goto(proxy.url);
    await first.settled();
    const kept = await first.page.evaluate(() =>
      Promise.race([navigator.serviceWorker.ready.then(() => true), new Promise((resolve) => setTimeout(resolve, 20000, false))]),
    );
    assert.ok(kept, "a service worker keeps the page");
    const requests = proxy.requests();
    const files = readdirSync(pageDirectory).filter((file) => file !== "page_tables.js");
    const once = files.reduce((sum, file) => sum + statSync(path.join(pageDirectory, file)).size, 0);
    const bytes = proxy.bytes();
    t.diagnostic(`a first visit moves ${bytes} bytes in ${requests.length} requests; the page's files are ${once} bytes`);
    const twice = requests.filter((request, index) => requests.indexOf(request) !== index);
    assert.deepEqual(twice, [], `fetched more than once, of ${requests.join(" ")}`);
    // Every file at most once, with a few hundred bytes of headers each.
    assert.ok(bytes <= once + 400 * requests.length, `${bytes} bytes for ${once} bytes of files`);
  });

  // A benchmark, not a test of time: a first visit on a slow phone's link
  // (400 ms round trip, 400 kbit/s each way, a processor four times
  // slower), against the time the page's bytes need at that rate plus
  // its round trips (the page, then its files side by side).
  test("benchmark: a first visit on a slow link", async (t) => {
    const [roundTrip, bytesPerSecond] = [0.4, 400000 / 8];
    const context = await browser.newContext(desktop);
    t.after(() => closeContext(context));
    // When a notice that the page is loading is first seen, and when the
    // title is first drawn, in seconds from the start of navigation.
    await context.addInitScript(() => {
      window.slowLink = {};
      const look = () => {
        const now = performance.now() / 1000;
        if (!window.slowLink.notice) {
          const notice = [...(document.body?.querySelectorAll("p") ?? [])].find(
            (element) => element.textContent.startsWith("Loading Hollowmere") && element.checkVisibility({ visibilityProperty: true }));
          if (notice) window.slowLink.notice = now;
        }
        if (window.hollowmere?.firstScreenAt() > 0) window.slowLink.title = now;
        else requestAnimationFrame(look);
      };
      requestAnimationFrame(look);
    });
    const page = await context.newPage();
    const session = await context.newCDPSession(page);
    await session.send("Network.enable");
    await session.send("Network.emulateNetworkConditions", {
      offline: false, latency: roundTrip * 1000, downloadThroughput: bytesPerSecond, uploadThroughput: bytesPerSecond,
    });
    await session.send("Emulation.setCPUThrottlingRate", { rate: 4 });
    await page.goto(url, { timeout: 60000 });
    await page.waitForFunction(() => window.slowLink.title > 0, null, { timeout: 60000 });
    const { notice, title } = await page.evaluate(() => window.slowLink);
    const critical = ["index.html", "scripts.js", "hollowmere.js", "hollowmere.wasm"];
    const bytes = critical.reduce((sum, file) => sum + statSync(path.join(pageDirectory, file)).size, 0);
    const needed = bytes / bytesPerSecond + 2 * roundTrip;
    const seconds = (time) => (time === undefined ? "never" : `${time.toFixed(2)} s`);
    t.diagnostic(
      `on a slow link: the loading notice at ${seconds(notice)}, the title at ${seconds(title)}; ` +
        `its ${bytes} bytes and round trips need ${seconds(needed)} (the title at ${(title / needed).toFixed(2)} times that)`,
    );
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
