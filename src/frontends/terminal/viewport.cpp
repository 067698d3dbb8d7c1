/*
 * Fits the screen to the window, dropping one row at most, chosen by the cursor's row.
 */
#include "frontends/terminal/viewport.h"

#include "console/screen.h"

namespace hollowmere {

Viewport choose_viewport(int window_rows, int window_columns, int cursor_row) {
  if (window_columns < screen_columns || window_rows < screen_rows - 1) return {};
  if (window_rows >= screen_rows) return {true, 0, screen_rows};
  // Rows count from 0, so this is row 24.
  const bool last_row_in_use = cursor_row == screen_rows - 1;
  return {true, last_row_in_use ? 1 : 0, screen_rows - 1};
}

}  // namespace hollowmere
