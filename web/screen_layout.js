// How the 80 by 25 cells fit the window the player has.
//
// A window that holds the whole screen at legible cells shows it whole, as
// large as it fits. A phone on its side has the width for 80 legible
// columns but not the height for 25 rows: the rows fill the width and the
// view scrolls. A phone held upright has the width for neither: there each
// row longer than 40 columns is shown as two lines of at most 40, split at
// a blank where one allows, so the text reads from top to bottom at a
// legible size, with no sideways panning, and every cell keeps its colours.
(() => {
"use strict";

const page = (window.HollowmerePage ??= {});

// The narrowest cell, in CSS pixels, whose text a phone player reads without
// strain.
const legibleCellWidth = 9;
const halfRow = 40;

// The cell width in device pixels (cells are twice as high), how many columns
// a line shows, and whether the lines may run past the window's height.
page.chooseCells = function chooseCells(width, height, ratio, columns, rows) {
  const legible = legibleCellWidth * ratio;
  const whole = Math.floor(Math.min((width * ratio) / columns, (height * ratio) / (2 * rows)));
  if (whole >= legible) return { cellWidth: whole, columnsShown: columns, scrolls: false };
  const fullWidth = Math.floor((width * ratio) / columns);
  if (fullWidth >= legible) return { cellWidth: fullWidth, columnsShown: columns, scrolls: true };
  return { cellWidth: Math.max(Math.floor((width * ratio) / halfRow), 4), columnsShown: halfRow, scrolls: true };
};

// The lines drawn, top to bottom: each shows the columns start to end - 1 of
// one row from its left edge. isBlank(row, column) tells a blank cell; the
// row the cursor is on counts as reaching the cursor.
page.screenLines = function screenLines(columnsShown, columns, rows, isBlank, cursor) {
  const lines = [];
  for (let row = 0; row < rows; ++row) {
    if (columnsShown >= columns) {
      lines.push({ row, start: 0, end: columns });
      continue;
    }
    let length = columns;
    while (length > 0 && isBlank(row, length - 1)) --length;
    if (cursor.visible && cursor.row === row) length = Math.max(length, cursor.column + 1);
    if (length <= columnsShown) {
      lines.push({ row, start: 0, end: columnsShown });
      continue;
    }
    // The blank the row is split at must leave no more than a line's worth
    // on either side of it.
    let split = Math.min(columnsShown, columns - 1);
    while (split >= Math.max(length - columnsShown - 1, 1) && !isBlank(row, split)) --split;
    if (split >= Math.max(length - columnsShown - 1, 1)) {
      lines.push({ row, start: 0, end: split }, { row, start: split + 1, end: Math.min(columns, split + 1 + columnsShown) });
    } else {
      lines.push({ row, start: 0, end: columnsShown }, { row, start: columnsShown, end: columns });
    }
  }
  return lines;
};

// Which line the cursor is drawn on, and at which of its columns.
page.cursorPlace = function cursorPlace(lines, cursor, columnsShown) {
  let line = -1;
  for (let index = 0; index < lines.length; ++index) {
    if (lines[index].row === cursor.row && lines[index].start <= cursor.column) line = index;
  }
  if (line < 0) return { line: 0, column: 0 };
  return { line, column: Math.min(cursor.column - lines[line].start, columnsShown - 1) };
};
})();
