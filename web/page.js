// The page around the WebAssembly game: it draws the 80 by 25 cells the game
// presents and hands the game the player's keys. Every rule of the screen and
// the keyboard lives in the game's console; this only shows and delivers.
(() => {
"use strict";

// The game's own tables, which the build writes into page_tables.js: the
// screen's size, the 16 colours of the CGA text palette by colour number, how
// a cell is packed, and the code with which each key that is no character
// crosses into the game (see page_bridge.h).
const { columns, rows, palette, cell: packing, keys, noKeyWaiting, windowGone, extendedKeyFlag } =
  window.hollowmereTables;

// The dialogs of the page are in the game's colours too (index.html).
palette.forEach((colour, number) => document.documentElement.style.setProperty(`--cga-${number}`, colour));

const canvas = document.getElementById("screen");
const cursorMark = document.getElementById("cursor");
const playAgain = document.getElementById("play-again");
const context = canvas.getContext("2d", { alpha: false });

// The cells as last presented: character, foreground, background packed;
// and the character each is drawn as, which the game decides.
const cells = new Uint32Array(columns * rows);
const glyphs = new Uint32Array(columns * rows).fill(32);
let cursor = { row: 0, column: 0, visible: false };
let cellWidth = 8;
let cellHeight = 16;

const character = (cell) => cell & packing.characterMask;
const foreground = (cell) => (cell >>> packing.foregroundShift) & packing.foregroundMask;
const background = (cell) => (cell >>> packing.backgroundShift) & packing.backgroundMask;

function setState(state) {
  document.body.dataset.state = state;
}

// Cells of whole device pixels, twice as high as wide like the PC's
// characters, as large as the window allows: the grid stays sharp at any size.
function fitToWindow() {
  const ratio = window.devicePixelRatio || 1;
  const width = Math.floor(Math.min((window.innerWidth * ratio) / columns, (window.innerHeight * ratio) / (2 * rows)));
  cellWidth = Math.max(width, 4);
  cellHeight = 2 * cellWidth;
  canvas.width = columns * cellWidth;
  canvas.height = rows * cellHeight;
  canvas.style.width = `${canvas.width / ratio}px`;
  canvas.style.height = `${canvas.height / ratio}px`;
  // Centred on a whole device pixel too: half a pixel off would blur every glyph.
  const frame = canvas.parentElement.style;
  frame.left = `${Math.max(0, Math.floor((window.innerWidth * ratio - canvas.width) / 2)) / ratio}px`;
  frame.top = `${Math.max(0, Math.floor((window.innerHeight * ratio - canvas.height) / 2)) / ratio}px`;
  draw();
}

function draw() {
  for (let row = 0; row < rows; ++row) {
    for (let column = 0; column < columns; ++column) {
      const cell = cells[row * columns + column];
      context.fillStyle = palette[background(cell)];
      context.fillRect(column * cellWidth, row * cellHeight, cellWidth, cellHeight);
    }
  }
  context.font = `${Math.round(cellHeight * 0.8)}px "DejaVu Sans Mono", Menlo, Consolas, monospace`;
  context.textAlign = "center";
  context.textBaseline = "middle";
  for (let row = 0; row < rows; ++row) {
    for (let column = 0; column < columns; ++column) {
      const glyph = glyphs[row * columns + column];
      if (glyph === 32) continue;
      context.fillStyle = palette[foreground(cells[row * columns + column])];
      context.fillText(String.fromCodePoint(glyph), (column + 0.5) * cellWidth, (row + 0.55) * cellHeight);
    }
  }
  placeCursor();
}

// The PC's underline cursor, in the colour of the text under it.
function placeCursor() {
  cursorMark.style.display = cursor.visible ? "block" : "none";
  if (!cursor.visible) return;
  const ratio = window.devicePixelRatio || 1;
  const cell = cells[cursor.row * columns + cursor.column];
  const thickness = Math.max(2, Math.round(cellHeight / 8));
  Object.assign(cursorMark.style, {
    left: `${(cursor.column * cellWidth) / ratio}px`,
    top: `${((cursor.row + 1) * cellHeight - thickness - Math.round(cellHeight / 16)) / ratio}px`,
    width: `${cellWidth / ratio}px`,
    height: `${thickness / ratio}px`,
    background: palette[foreground(cell)],
  });
}

// Keys typed before the game asks for them wait here, oldest first; while
// the game waits, the key handler resolves its promise instead.
const keyQueue = [];
let keyWaiter = null;
let gone = false;
const lastKeys = [];

function deliver(code) {
  if (code >= 0) {
    lastKeys.push(code >= extendedKeyFlag ? { character: 0, scanCode: code - extendedKeyFlag } : { character: code, scanCode: 0 });
    if (lastKeys.length > 32) lastKeys.shift();
  }
  if (keyWaiter) {
    const waiter = keyWaiter;
    keyWaiter = null;
    setState("running");
    waiter(code);
  } else {
    keyQueue.push(code);
  }
}

function keyCode(event) {
  if (event.isComposing) return null;
  // Browser shortcuts stay the browser's; AltGr still types its characters.
  const altGraph = event.getModifierState && event.getModifierState("AltGraph");
  if ((event.ctrlKey || event.altKey || event.metaKey) && !altGraph) return null;
  if (Object.hasOwn(keys, event.key)) return keys[event.key];
  const characters = [...event.key];
  if (characters.length === 1) return characters[0].codePointAt(0);
  return null;
}

window.addEventListener("keydown", (event) => {
  if (document.body.dataset.state === "ended" || document.body.dataset.state === "loading") return;
  const code = keyCode(event);
  if (code === null) return;
  event.preventDefault();
  deliver(code);
});

// Leaving or reloading the page closes the game's window.
window.addEventListener("pagehide", () => {
  gone = true;
  deliver(windowGone);
});

// A page brought back from the back-forward cache has a closed game: start afresh.
window.addEventListener("pageshow", (event) => {
  if (event.persisted) window.location.reload();
});

window.addEventListener("resize", fitToWindow);

function startRun() {
  keyQueue.length = 0;
  setState("running");
  canvas.focus();
  Module._play_in_page();
}

playAgain.addEventListener("click", startRun);

// The game's glue (game.js) looks for this object when it loads.
window.Module = {
  showCells(presented, drawnAs, row, column, cursorVisible) {
    cells.set(presented);
    glyphs.set(drawnAs);
    cursor = { row, column, visible: cursorVisible };
    draw();
  },
  takeKey() {
    if (gone) return windowGone;
    return keyQueue.length > 0 ? keyQueue.shift() : noKeyWaiting;
  },
  waitForKey() {
    if (gone) return Promise.resolve(windowGone);
    if (keyQueue.length > 0) return Promise.resolve(keyQueue.shift());
    return new Promise((resolve) => {
      keyWaiter = resolve;
      setState("waiting");
    });
  },
  runEnded(finished) {
    if (!finished) return;
    setState("ended");
    playAgain.focus();
  },
  onRuntimeInitialized: startRun,
};

// For tests and the curious: the screen as the game last presented it, the
// characters as the game wrote them and as they are drawn, and the colours as
// one hexadecimal digit a cell.
window.hollowmere = {
  state: () => document.body.dataset.state,
  screen() {
    const text = [];
    const shown = [];
    const foregrounds = [];
    const backgrounds = [];
    for (let row = 0; row < rows; ++row) {
      const line = Array.from(cells.subarray(row * columns, (row + 1) * columns));
      const drawn = Array.from(glyphs.subarray(row * columns, (row + 1) * columns));
      text.push(line.map((cell) => String.fromCodePoint(character(cell))).join(""));
      shown.push(drawn.map((glyph) => String.fromCodePoint(glyph)).join(""));
      foregrounds.push(line.map((cell) => foreground(cell).toString(16)).join(""));
      backgrounds.push(line.map((cell) => background(cell).toString(16)).join(""));
    }
    return { text, shown, foreground: foregrounds, background: backgrounds, cursor: { ...cursor } };
  },
  // The last keys handed to the game, oldest first, as the console sees them.
  lastKeys: () => lastKeys.map((key) => ({ ...key })),
};

fitToWindow();
})();
