// The page through a real screen reader: Debian's Orca (orca.mjs) reading
// the page in a chromium on its display, keys typed as a person types them,
// and what Orca says read from its log. Skipped, with the reason, where Orca
// cannot run.
//
// Needs what browser.test.mjs needs, and Orca, Xvfb, speech-dispatcher,
// xdotool and the D-Bus and accessibility buses
// (scripts/install-web-dependencies installs them).

import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import { OrcaSession } from "./orca.mjs";
import { launchChromiumOnDisplay, pageDirectory, repository, serve, settled } from "./page_in_chromium.mjs";

const nativeGame = process.env.HOLLOWMERE_NATIVE_GAME ?? path.join(repository, "build/debug/hollowmere");
const walkthrough = readFileSync(path.join(repository, "tests/walkthrough.keys"), "latin1").split("\n");
const [, ...route] = walkthrough;

// The rows plain-text mode writes for the screen after these lines, one a
// line, blank rows left out: what the screen says, as text.
function plainTextRows(lines) {
  const log = execFileSync(nativeGame, { input: lines.map((line) => `${line}\n`).join(""), encoding: "utf8" });
  return log.split(`${"=".repeat(80)}\n`).at(-1).split("\n").map((row) => row.trim()).filter(Boolean);
}

const words = (text) => text.replace(/\s+/g, " ").trim();

const orca = await OrcaSession.start().catch((error) => error);
const cannotRun = orca instanceof Error ? `Orca cannot run here: ${orca.message}` : false;
if (cannotRun) console.log(`# ${cannotRun.split("\n")[0]}`);

describe("the game through a screen reader", { skip: cannotRun }, () => {
  let server;
  let browser;
  let page;

  before(async () => {
    let url;
    ({ server, url } = await serve(pageDirectory));
    browser = await launchChromiumOnDisplay(orca.environment);
    page = await browser.newPage({ viewport: { width: 960, height: 600 } });
    await page.goto(url);
    await settled(page);
    await orca.focusBrowserWindow();
  });

  after(async () => {
    await browser?.close();
    server?.kill();
    await orca.stop();
  });

  // Presses the keys and waits until Orca has said, since, something that
  // matches; returns what it said.
  async function hearAfter(keys, pattern, what) {
    const since = orca.utterances().length;
    if (typeof keys === "string") await orca.type(keys);
    else await orca.press(...keys);
    return orca.heard(pattern, since, what);
  }

  test("speaks the title when the page opens", async () => {
    const [, , , introduction] = plainTextRows([]);
    await orca.heard(new RegExp(`Hollowmere\\.\\.\\.\\s+by\\s+Tamsel\\s+${introduction.slice(0, 30)}`), 0, "the title");
  });

  test("speaks room 1 with the ways in words, and no drawing", async () => {
    const room = plainTextRows([""]).at(-2);
    const said = await hearAfter(["Return"], /North, west, east, south\./, "room 1's compass");
    const turn = said.find((utterance) => utterance.includes("North, west, east, south."));
    assert.ok(words(turn).includes(words(room)), `room 1's last row in ${turn}`);
    assert.doesNotMatch(said.join("\n"), /\*|--|asterisk|dash|plus/i);
  });

  test("speaks the room again after a refused move, an empty line and an unknown word", async () => {
    const roomRows = plainTextRows(["", "d"]);
    const lastRow = new RegExp(`East\\.[\\s\\S]*${roomRows.at(-2).slice(0, 30)}`);
    await hearAfter("d\n", lastRow, "room 16");
    for (const [command, name] of [["n", "a refused move"], ["", "an empty line"], ["dance", "an unknown word"]]) {
      await orca.type(command);
      const said = await hearAfter(["Return"], lastRow, `room 16 after ${name}`);
      assert.doesNotMatch(said.join("\n"), /Hollowmere|If you are stuck/, `the heading and the hint after ${name}`);
    }
  });

  test("reads back the typed line, and what a Backspace took", async () => {
    await orca.type("look");
    await hearAfter(["BackSpace"], /^k$/, "the letter Backspace took");
    // Orca's "where am I" (the keypad's Enter) reads the text input.
    await hearAfter(["KP_Enter"], /\bloo\b/, "the line in the text input");
    await orca.press("BackSpace", "BackSpace", "BackSpace");
  });

  test("walks the screen's rows one whole row at a time in browse mode", async () => {
    const shown = await page.evaluate(() => window.hollowmere.screen().shown);
    const rows = shown.map((text, row) => ({ row: row + 1, text: text.trim() })).filter(({ text }) => text);
    // Browse mode (Orca+A), the list of rows (L), then down row by row;
    // and back to focus mode however it went.
    await hearAfter(["Insert+a"], /^Browse mode$/, "browse mode");
    try {
      // The list is announced, and then its first item, which may come a
      // moment later: what is heard is the item, whenever it comes.
      const item = /^\d+\. /;
      const list = await hearAfter(["l"], item, "the list's first row");
      assert.ok(list.some((said) => new RegExp(`List with ${rows.length} items$`).test(said)), `the list, in ${list}`);
      const heard = [list.find((said) => item.test(said))];
      for (let step = 1; step < rows.length; ++step)
        heard.push((await hearAfter(["Down"], item, `item ${step + 1}`)).find((said) => item.test(said)));
      // Each item is its row's number and the whole row, as drawn; Orca
      // speaks a run of blanks as one and ends a row without a stop with one.
      const asSpoken = (item) => words(item).replace(/(?<=[^.])\.$/, "");
      assert.deepEqual(heard.map(asSpoken), rows.map(({ row, text }) => asSpoken(`${row}. ${text}`)));
    } finally {
      await hearAfter(["Insert+a"], /^Focus mode$/, "focus mode");
    }
  });

  test("speaks the ending", async () => {
    // Back in the text input, with nothing typed.
    await page.focus("#typing");
    const typed = await page.evaluate(() => document.getElementById("typing").value.trimEnd().length);
    for (let key = 0; key < typed; ++key) await orca.press("BackSpace");
    await hearAfter("u\n", /North, west, east, south\./, "room 1 again");
    const ending = plainTextRows(["", ...route.slice(0, -2).map((burst) => burst.replace("\r", ""))]);
    const since = orca.utterances().length;
    for (const burst of route.slice(0, -2)) {
      await orca.type(burst.replace("\r", "\n"));
      await settled(page);
    }
    await orca.heard(new RegExp(ending.at(0).slice(0, 30)), since, "the ending", 180000);
    const said = words(orca.utterances().slice(since).join(" "));
    assert.ok(said.includes(words(ending.join(" "))), `the whole ending, in ${said}`);
  });
});
