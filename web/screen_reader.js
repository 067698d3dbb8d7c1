// What a screen reader reads, as the canvas cannot be read: a live region
// that announces each new screen's text when the game waits (the text
// plain-text mode writes, handed over by the game), and a hidden copy of
// the screen's rows to move through row by row and read again.
(() => {
"use strict";

const page = (window.HollowmerePage ??= {});

page.attachScreenReader = function attachScreenReader(announcement, rowList, rows) {
  const items = Array.from({ length: rows }, () => rowList.appendChild(document.createElement("li")));
  return {
    announce(text) {
      announcement.textContent = text;
    },
    silence() {
      announcement.textContent = "";
    },
    showRows(texts) {
      texts.forEach((text, row) => {
        const trimmed = text.trimEnd();
        if (items[row].textContent !== trimmed) items[row].textContent = trimmed;
      });
    },
  };
};
})();
