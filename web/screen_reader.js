// What a screen reader reads, as the canvas cannot be read: a live region
// that speaks each screen the game waits on (the game decides the words:
// see spoken_log.h), and a hidden list of the screen's rows, as drawn, to
// move through row by row and read again.
(() => {
"use strict";

const page = (window.HollowmerePage ??= {});

page.attachScreenReader = function attachScreenReader(announcement, rowList) {
  // The list holds the rows that say something, each numbered as its row.
  const items = new Map();
  let spoken = false;
  return {
    // A node of its own each time: a reader speaks a node added to a live
    // region, but not the same text set again, and a screen drawn again
    // is news too.
    // One node of one text: a reader speaks the nodes added at once each
    // on its own, and not always in order. Orca also passes over a text
    // that is the same as the last it was given, so every other one ends
    // in a line end, which it does not speak.
    announce(text) {
      const said = document.createElement("div");
      said.textContent = (spoken = !spoken) ? text : `${text}\n`;
      announcement.replaceChildren(said);
    },
    silence() {
      announcement.replaceChildren();
    },
    showRows(texts) {
      let next = rowList.firstElementChild;
      texts.forEach((text, row) => {
        const words = text.trimEnd();
        let item = items.get(row);
        if (!words) {
          if (item) {
            if (next === item) next = item.nextElementSibling;
            item.remove();
            items.delete(row);
          }
          return;
        }
        if (!item) {
          item = document.createElement("li");
          item.value = row + 1;
          rowList.insertBefore(item, next);
          items.set(row, item);
        } else {
          next = item.nextElementSibling;
        }
        if (item.textContent !== words) item.textContent = words;
      });
    },
  };
};
})();
