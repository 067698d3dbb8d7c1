// The text input every key of a phone, an input method, dictation or a paste
// comes through. A phone shows its keyboard only for an editable element
// the player taps, so a transparent text area lies over the screen: a tap
// or a long press anywhere on it is a tap on something to type into, and
// its context menu offers Paste. It never shows its own text; the game's
// screen echoes the keys.
//
// A hardware key never reaches the text area's text: the page hands it to
// the game on keydown and keeps the browser from typing it. What arrives
// as text instead (an on-screen keyboard's characters after a keydown of
// "Unidentified", a composition, an autocorrection, dictation) is read from
// the text area's own contents: each change is typed as the keys that turn
// what the game was given into what the text area now holds, Backspaces
// for what went and characters for what came, so nothing is typed twice.
//
// Each time the game waits, the text area is set to hold the line the game
// has, however it was typed (nothing at a screen that waits for a single
// key), so that a screen reader reads back the right letters, says which
// one a Backspace took, and a phone's keyboard corrects the line the game
// has and nothing older. A line end stands after it, so that the caret,
// at the line's end, is never at the end of the text, where a screen reader
// finds no line to read.
(() => {
"use strict";

const page = (window.HollowmerePage ??= {});

// The codes of Enter and Backspace, from the game's own tables.
const { Enter: enter, Backspace: backspace } = window.hollowmereTables.keys;

// Text as the keys a terminal would type for it: each line end one Enter.
function keysOfText(text) {
  return [...text.replace(/\r\n?/g, "\n")].map((character) => (character === "\n" ? enter : character.codePointAt(0)));
}

const afterLine = "\n";

page.attachTyping = function attachTyping(field, deliver, acceptsKeys) {
  // What of the text area's contents the game has been given.
  let given = [];
  let composing = false;

  function holdText(text) {
    field.value = text + afterLine;
    field.setSelectionRange(text.length, text.length);
    given = [...text];
  }

  const startAfresh = () => holdText("");

  function typeChanges() {
    const value = field.value.endsWith(afterLine) ? field.value.slice(0, -afterLine.length) : field.value;
    const now = [...value];
    let same = 0;
    while (same < given.length && same < now.length && given[same] === now[same]) ++same;
    const keys = [];
    for (let gone = given.length - same; gone > 0; --gone) keys.push(backspace);
    keys.push(...keysOfText(now.slice(same).join("")));
    given = now;
    if (!acceptsKeys()) return;
    for (const key of keys) deliver(key);
    // A finished line leaves nothing to correct.
    if (keys.includes(enter) && !composing) startAfresh();
  }

  field.addEventListener("input", typeChanges);
  field.addEventListener("compositionstart", () => {
    composing = true;
  });
  // The game's line, while a composition is under way, waits for its end.
  let lineAfterComposing = null;
  function holdLine(text) {
    if (composing) {
      lineAfterComposing = text;
      return;
    }
    lineAfterComposing = null;
    if (field.value !== text + afterLine) holdText(text);
  }

  field.addEventListener("compositionend", () => {
    composing = false;
    typeChanges();
    if (lineAfterComposing !== null) holdLine(lineAfterComposing);
  });
  field.addEventListener("keydown", (event) => {
    if (event.key === "Enter" && !event.isComposing) startAfresh();
  });

  // Ctrl+V, Cmd+V, Shift+Insert, the context menu's Paste: whatever the
  // focus, the pasted text is typed, line ends as Enter.
  document.addEventListener("paste", (event) => {
    if (!acceptsKeys()) return;
    const text = event.clipboardData?.getData("text/plain") ?? "";
    event.preventDefault();
    for (const key of keysOfText(text)) deliver(key);
  });

  // A tap beside the screen types there too.
  document.addEventListener("click", (event) => {
    if (acceptsKeys() && event.target !== field && !event.target.closest?.("button")) field.focus({ preventScroll: true });
  });

  startAfresh();
  return {
    focus: () => field.focus({ preventScroll: true }),
    showLine: holdLine,
    // The caret sits on the typing row, so that a browser bringing the caret
    // into view brings that row.
    placeCaret(left, top, lineHeight) {
      Object.assign(field.style, { paddingLeft: `${left}px`, paddingTop: `${top}px`, lineHeight: `${lineHeight}px` });
    },
  };
};
})();
