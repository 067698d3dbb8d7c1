#pragma once

namespace hollowmere {

// Which of the game's 25 rows the terminal window shows, and from where.
struct Viewport {
  bool fits = false;  // false: the window is too small to play in
  int first_row = 0;  // the game's row shown on the window's top row
  int rows = 0;
};

// The whole screen in the window's top-left corner when the window is large
// enough; in a window of 24 rows, the 24 that hold the cursor (rows 2 to 25
// while the cursor is on row 25, rows 1 to 24 otherwise).
Viewport choose_viewport(int window_rows, int window_columns, int cursor_row);

}  // namespace hollowmere
