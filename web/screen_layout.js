// How the 80 by 25 cells fit the window the player has.
//
// A window that holds the whole screen at legible cells shows it whole, as
// large as it fits. A phone on its side has the width for 80 legible
// columns but not the height for 25 rows: the rows fill the width and the
// view scrolls. A phone held upright has the width for neither: there the
// lines are as many columns as legible cells allow, and each row longer
// than a line wraps at blanks into as many lines as it needs, so the text
// reads from top to bottom with no sideways panning, and every cell keeps
// its colours. A word is never cut unless it is longer than a line, and a
// row's parts keep together where their meaning needs it: the columns of a
// table break apart at the gap between them, and letters standing one
// blank apart ("W + E") stay on one line.
(() => {
"use strict";

const page = (window.HollowmerePage ??= {});

// The narrowest cell, in CSS pixels, whose text a phone player reads without
// strain.
const legibleCellWidth = 9;

// The cell width in device pixels (cells are twice as high), how many columns
// a line shows, and whether the lines may run past the window's height.
page.chooseCells = function chooseCells(width, height, ratio, columns, rows) {
  const legible = legibleCellWidth * ratio;
  const whole = Math.floor(Math.min((width * ratio) / columns, (height * ratio) / (2 * rows)));
  if (whole >= legible) return { cellWidth: whole, columnsShown: columns, scrolls: false };
  const fullWidth = Math.floor((width * ratio) / columns);
  if (fullWidth >= legible) return { cellWidth: fullWidth, columnsShown: columns, scrolls: true };
  const columnsShown = Math.max(Math.floor((width * ratio) / legible), 1);
  return { cellWidth: Math.max(Math.floor((width * ratio) / columnsShown), 4), columnsShown, scrolls: true };
};

// The words of a row's first `length` cells, each with whether a line may
// break after it, and how gladly: two blanks or more before a word, or a
// blank before a lone dash, part a table's columns ("gap"); one blank
// between two single characters parts nothing ("never"); any other blank
// may ("blank").
function wordsOf(row, length, textAt) {
  const words = [];
  for (let column = 0; column < length; ) {
    if (textAt(row, column) === " ") {
      ++column;
      continue;
    }
    const start = column;
    while (column < length && textAt(row, column) !== " ") ++column;
    words.push({ start, end: column });
  }
  const single = (word) => word.end - word.start === 1;
  const isDash = (word) => single(word) && textAt(row, word.start) === "-";
  return words.map((word, index) => {
    const next = words[index + 1];
    if (!next) return { ...word, breakAfter: "gap" };
    if ((next.start - word.end >= 2 && !single(next)) || isDash(next)) return { ...word, breakAfter: "gap" };
    if (single(word) && single(next) && !isDash(word)) return { ...word, breakAfter: "never" };
    return { ...word, breakAfter: "blank" };
  });
}

// The lines of a row's words, at most `width` columns each, each line
// filled with as many words as fit; a word longer than a line alone is cut.
function wrapWords(row, words, width) {
  const units = [];
  for (const word of words) {
    const last = units.at(-1);
    if (last?.glued) Object.assign(last, { end: word.end, glued: word.breakAfter === "never" });
    else units.push({ start: word.start, end: word.end, glued: word.breakAfter === "never" });
  }
  const lines = [];
  for (const unit of units) {
    const line = lines.at(-1);
    if (line && unit.end - line.start <= width) {
      line.end = unit.end;
      continue;
    }
    for (let start = unit.start; start < unit.end; start += width)
      lines.push({ row, start, end: Math.min(start + width, unit.end) });
  }
  return lines;
}

// The lines drawn, top to bottom: each shows the columns start to end - 1 of
// one row from its left edge. textAt(row, column) is the character a cell
// is drawn as; the row the cursor is on counts as reaching the cursor,
// which always stands on a line of its row.
page.screenLines = function screenLines(columnsShown, columns, rows, textAt, cursor) {
  const lines = [];
  for (let row = 0; row < rows; ++row) {
    if (columnsShown >= columns) {
      lines.push({ row, start: 0, end: columns });
      continue;
    }
    let length = columns;
    while (length > 0 && textAt(row, length - 1) === " ") --length;
    const cursorColumn = cursor.visible && cursor.row === row ? cursor.column : -1;
    if (Math.max(length, cursorColumn + 1) <= columnsShown) {
      lines.push({ row, start: 0, end: columnsShown });
      continue;
    }
    // The row's parts, parted at its gaps: each starts a line of its own
    // unless it fits on the line before.
    const parts = [];
    for (const word of wordsOf(row, length, textAt)) {
      if (parts.length === 0 || parts.at(-1).at(-1).breakAfter === "gap") parts.push([]);
      parts.at(-1).push(word);
    }
    const rowLines = [];
    for (const part of parts) {
      const last = rowLines.at(-1);
      if (last && part.at(-1).end - last.start <= columnsShown) last.end = part.at(-1).end;
      else rowLines.push(...wrapWords(row, part, columnsShown));
    }
    // The first line keeps the row's indent where it fits.
    if (rowLines.length > 0 && rowLines[0].end <= columnsShown) rowLines[0].start = 0;
    if (cursorColumn >= 0) {
      const last = rowLines.at(-1);
      if (last && cursorColumn - last.start < columnsShown) last.end = Math.max(last.end, cursorColumn + 1);
      else rowLines.push({ row, start: cursorColumn, end: cursorColumn + 1 });
    }
    lines.push(...rowLines);
  }
  return lines;
};

// Which line the cursor is drawn on, and at which of its columns: the last
// line of its row that reaches it.
page.cursorPlace = function cursorPlace(lines, cursor, columnsShown) {
  let line = -1;
  for (let index = 0; index < lines.length; ++index) {
    const { row, start } = lines[index];
    if (row === cursor.row && start <= cursor.column && cursor.column < start + columnsShown) line = index;
  }
  if (line < 0) return { line: 0, column: 0 };
  return { line, column: cursor.column - lines[line].start };
};
})();
