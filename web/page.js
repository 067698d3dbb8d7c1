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

// The page's other parts, each in a file of its own.
const {
  chooseCells, screenLines, cursorPlace, attachTyping, attachScreenReader, instantiateGame, gameStopped, gameStarted,
} = window.HollowmerePage;
const page = window.HollowmerePage;

const canvas = document.getElementById("screen");
const screenArea = document.getElementById("screen-area");
const screenFrame = document.getElementById("screen-frame");
const cursorMark = document.getElementById("cursor");
const playAgain = document.getElementById("play-again");
const ended = document.getElementById("ended");
const tapHint = document.getElementById("tap-hint");
const context = canvas.getContext("2d", { alpha: false });

// The cells as last presented: character, foreground, background packed;
// and the character each is drawn as, which the game decides.
const cells = new Uint32Array(columns * rows);
const glyphs = new Uint32Array(columns * rows).fill(32);
let cursor = { row: 0, column: 0, visible: false };
let anythingShown = false;
let cellWidth = 8;
let cellHeight = 16;
// How the cells fit the window (screen_layout.js): how many columns a line
// shows, whether the view scrolls, and the lines drawn.
let fit = { columnsShown: columns, scrolls: false };
let lines = [];

const character = (cell) => cell & packing.characterMask;
const foreground = (cell) => (cell >>> packing.foregroundShift) & packing.foregroundMask;
const background = (cell) => (cell >>> packing.backgroundShift) & packing.backgroundMask;

function setState(state) {
  document.body.dataset.state = state;
}

const acceptsKeys = () => ["running", "waiting"].includes(document.body.dataset.state);

const typing = attachTyping(document.getElementById("typing"), deliver, acceptsKeys);
const screenReader = attachScreenReader(document.getElementById("announcement"), document.getElementById("screen-rows"));

// The part of the window the player sees: a phone's on-screen keyboard
// shrinks it. Zoomed in, the player pans the page herself. Once a run is
// over, the bar that offers another takes the bottom of it, and the screen
// keeps to the rest, so that the bar covers none of the ending.
function visibleBox() {
  const viewport = window.visualViewport;
  const box =
    !viewport || viewport.scale > 1.01
      ? { left: 0, top: 0, width: window.innerWidth, height: window.innerHeight }
      : { left: viewport.offsetLeft, top: viewport.offsetTop, width: viewport.width, height: viewport.height };
  if (document.body.dataset.state === "ended") box.height = Math.max(box.height - ended.offsetHeight, 1);
  return box;
}

// Cells of whole device pixels, twice as high as wide like the PC's
// characters, as large as the window allows: the grid stays sharp at any size.
function fitToWindow() {
  const ratio = window.devicePixelRatio || 1;
  const box = visibleBox();
  Object.assign(screenFrame.style, {
    left: `${box.left}px`,
    top: `${box.top}px`,
    width: `${box.width}px`,
    height: `${box.height}px`,
  });
  fit = chooseCells(box.width, box.height, ratio, columns, rows);
  cellWidth = fit.cellWidth;
  cellHeight = 2 * cellWidth;
  draw();
}

function draw() {
  if (!anythingShown) return;
  const ratio = window.devicePixelRatio || 1;
  const shown = fit.columnsShown;
  const textAt = (row, column) => String.fromCodePoint(glyphs[row * columns + column]);
  lines = screenLines(shown, columns, rows, textAt, cursor);
  if (canvas.width !== shown * cellWidth || canvas.height !== lines.length * cellHeight) {
    canvas.width = shown * cellWidth;
    canvas.height = lines.length * cellHeight;
    canvas.style.width = screenArea.style.width = `${canvas.width / ratio}px`;
    canvas.style.height = screenArea.style.height = `${canvas.height / ratio}px`;
  }
  // Centred on a whole device pixel too: half a pixel off would blur every
  // glyph. A view that scrolls starts at the top, under the line that tells
  // a touch screen's player to tap (while it shows).
  const box = visibleBox();
  const above = tapHint.offsetHeight * ratio;
  screenArea.style.marginLeft = `${Math.max(0, Math.floor((box.width * ratio - canvas.width) / 2)) / ratio}px`;
  screenArea.style.marginTop = fit.scrolls
    ? "0px"
    : `${Math.max(0, Math.floor((box.height * ratio - above - canvas.height) / 2)) / ratio}px`;

  // A line shows its row's columns from start on; past its end, only their
  // background. Each run of one background is filled at once, and a colour
  // is set only when it changes: the first screen comes sooner.
  const cellAt = (line, x) => line.row * columns + Math.min(line.start + x, columns - 1);
  let colour = null;
  const paintWith = (number) => {
    if (colour !== number) context.fillStyle = palette[(colour = number)];
  };
  lines.forEach((line, y) => {
    for (let x = 0; x < shown; ) {
      const colourHere = background(cells[cellAt(line, x)]);
      let end = x + 1;
      while (end < shown && background(cells[cellAt(line, end)]) === colourHere) ++end;
      paintWith(colourHere);
      context.fillRect(x * cellWidth, y * cellHeight, (end - x) * cellWidth, cellHeight);
      x = end;
    }
  });
  context.font = `${Math.round(cellHeight * 0.8)}px "DejaVu Sans Mono", Menlo, Consolas, monospace`;
  context.textAlign = "center";
  context.textBaseline = "middle";
  lines.forEach((line, y) => {
    for (let x = 0; x < shown && line.start + x < line.end; ++x) {
      const at = cellAt(line, x);
      if (glyphs[at] === 32) continue;
      paintWith(foreground(cells[at]));
      context.fillText(String.fromCodePoint(glyphs[at]), (x + 0.5) * cellWidth, (y + 0.55) * cellHeight);
    }
  });
  placeCursor();
  keepLastTextInView();
}

// The PC's underline cursor, in the colour of the text under it.
function placeCursor() {
  const ratio = window.devicePixelRatio || 1;
  const place = cursorPlace(lines, cursor, fit.columnsShown);
  typing.placeCaret((place.column * cellWidth) / ratio, (place.line * cellHeight) / ratio, cellHeight / ratio);
  cursorMark.style.display = cursor.visible ? "block" : "none";
  if (!cursor.visible) return;
  const cell = cells[cursor.row * columns + cursor.column];
  const thickness = Math.max(2, Math.round(cellHeight / 8));
  Object.assign(cursorMark.style, {
    left: `${(place.column * cellWidth) / ratio}px`,
    top: `${((place.line + 1) * cellHeight - thickness - Math.round(cellHeight / 16)) / ratio}px`,
    width: `${cellWidth / ratio}px`,
    height: `${thickness / ratio}px`,
    background: palette[foreground(cell)],
  });
}

// Where the view scrolls, it shows the screen's last text: the line being
// typed, or the row that says which key to press, with as much above it as
// fits. The player may scroll back to read the rest.
function keepLastTextInView() {
  if (!fit.scrolls) return;
  const ratio = window.devicePixelRatio || 1;
  let last = cursor.visible ? cursorPlace(lines, cursor, fit.columnsShown).line : lines.length - 1;
  if (!cursor.visible) {
    const hasText = (line) => {
      for (let column = line.start; column < line.end; ++column)
        if (glyphs[line.row * columns + column] !== 32) return true;
      return false;
    };
    while (last > 0 && !hasText(lines[last])) --last;
  }
  // Whole CSS pixels, so that the row's last pixel is never under the keyboard.
  const bottom = screenArea.offsetTop + ((last + 1) * cellHeight) / ratio;
  screenFrame.scrollTop = Math.max(0, Math.ceil(bottom - screenFrame.clientHeight));
}

// Keys typed before the game asks for them wait here, oldest first; while
// the game waits, the key handler resolves its promise instead.
const keyQueue = [];
let keyWaiter = null;
let gone = false;
const lastKeys = [];
// Whether the player has pressed a key since the page opened: until then
// a new build may take over, and a touch screen says how to type.
let begun = false;
page.hasBegun = () => begun;

function deliver(code) {
  if (code >= 0) {
    if (!begun) {
      begun = true;
      document.body.dataset.begun = "";
      fitToWindow();
    }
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
  // Shift+Insert pastes, as in a terminal.
  if (event.key === "Insert" && event.shiftKey) return null;
  if (Object.hasOwn(keys, event.key)) return keys[event.key];
  // An on-screen keyboard's "Unidentified" key types its text as input
  // (typing.js).
  const characters = [...event.key];
  if (characters.length === 1) return characters[0].codePointAt(0);
  return null;
}

window.addEventListener("keydown", (event) => {
  if (!acceptsKeys()) return;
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
window.visualViewport?.addEventListener("resize", fitToWindow);
window.visualViewport?.addEventListener("scroll", fitToWindow);

function startRun() {
  keyQueue.length = 0;
  setState("running");
  fitToWindow();
  typing.focus();
  Module._play_on_web();
}

playAgain.addEventListener("click", startRun);

// Each row as it is drawn.
function rowTexts() {
  const texts = [];
  for (let row = 0; row < rows; ++row)
    texts.push(String.fromCodePoint(...glyphs.subarray(row * columns, (row + 1) * columns)));
  return texts;
}

// When the first screen was drawn, in milliseconds from the start of the
// page's navigation.
let firstScreenAt = 0;

// The game's glue (hollowmere.js) looks for this object when it loads.
window.Module = {
  showCells(presented, drawnAs, row, column, cursorVisible) {
    cells.set(presented);
    glyphs.set(drawnAs);
    cursor = { row, column, visible: cursorVisible };
    if (!anythingShown) {
      anythingShown = true;
      gameStarted();
    }
    draw();
    screenReader.showRows(rowTexts());
    if (!firstScreenAt) firstScreenAt = performance.now();
  },
  showLine(text) {
    typing.showLine(text);
  },
  announce(text) {
    screenReader.announce(text);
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
    screenReader.silence();
    setState("ended");
    fitToWindow();
    playAgain.focus();
  },
  instantiateWasm: instantiateGame,
  onAbort: gameStopped,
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
  // How the screen is laid out: the cells' width in CSS pixels, the columns
  // a line shows, where the typing row stands in the window, the line and
  // column the cursor is drawn at, and the lines drawn (each the columns
  // start to end - 1 of a row).
  view() {
    const ratio = window.devicePixelRatio || 1;
    const place = cursorPlace(lines, cursor, fit.columnsShown);
    const area = screenArea.getBoundingClientRect();
    const typingRow = cursor.visible
      ? { top: area.top + (place.line * cellHeight) / ratio, bottom: area.top + ((place.line + 1) * cellHeight) / ratio }
      : null;
    return {
      cellWidth: cellWidth / ratio,
      columnsShown: fit.columnsShown,
      typingRow,
      cursorAt: { line: place.line, column: place.column },
      lines: lines.map(({ row, start, end }) => ({ row, start, end })),
    };
  },
  firstScreenAt: () => firstScreenAt,
};

fitToWindow();
})();
