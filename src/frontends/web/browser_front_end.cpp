/*
 * Draws the game's screens in the page and takes its keys, with plain numbers crossing in both
 * directions. present flattens a screen into two arrays for show_cells_in_page; next_key fetches
 * one code, waiting for it or not, and event_from_page turns it into a KeyEvent. Once a code has
 * said the window is gone, closed_ answers every later call.
 */
#include "frontends/web/browser_front_end.h"

#include <emscripten.h>

#include <array>
#include <cstdint>

#include "console/pc_glyphs.h"
#include "frontends/web/page_bridge.h"

namespace hollowmere {

namespace {

// clang-format off
EM_JS(void, show_cells_in_page, (const std::uint32_t* cells, const std::uint32_t* glyphs, int count, int row,
                                 int column, int cursor_visible), {
  Module.showCells(HEAPU32.subarray(cells >> 2, (cells >> 2) + count),
                   HEAPU32.subarray(glyphs >> 2, (glyphs >> 2) + count), row, column, cursor_visible !== 0);
});

EM_JS(int, take_waiting_key, (), {
  return Module.takeKey();
});

EM_ASYNC_JS(int, wait_for_page_key, (), {
  return await Module.waitForKey();
});
// clang-format on

KeyEvent event_from_page(int code) {
  if (code == page::window_gone) return KeyEvent::closed();
  if (code == page::no_key_waiting) return KeyEvent::none();
  // The flag lies above the highest Unicode character, 0x10FFFF, so no typed character reaches it:
  // 0x1000048 is the extended key with scan code 0x48.
  if (code >= page::extended_key_flag)
    return KeyEvent::of(Key::extended(static_cast<std::uint8_t>(code - page::extended_key_flag)));
  return KeyEvent::of(Key::typed(static_cast<char32_t>(code)));
}

}  // namespace

void BrowserFrontEnd::present(const Screen& screen, Cursor cursor) {
  constexpr int count = screen_rows * screen_columns;
  // The cells as the game wrote them, and the characters they are drawn as.
  std::array<std::uint32_t, count> cells;
  std::array<std::uint32_t, count> glyphs;
  for (int row = 0; row < screen_rows; ++row) {
    for (int column = 0; column < screen_columns; ++column) {
      const Cell& cell = screen[row][column];
      cells[row * screen_columns + column] = page::packed(cell);
      glyphs[row * screen_columns + column] = drawn_character(cell.character);
    }
  }
  // The page gets views of these arrays, not copies, and the arrays end with this call.
  show_cells_in_page(cells.data(), glyphs.data(), count, cursor.row, cursor.column, cursor.visible ? 1 : 0);
}

KeyEvent BrowserFrontEnd::next_key(KeyWait wait) {
  if (closed_) return KeyEvent::closed();
  const KeyEvent event = event_from_page(wait == KeyWait::block ? wait_for_page_key() : take_waiting_key());
  if (event.kind == KeyEvent::Kind::window_closed) closed_ = true;
  return event;
}

}  // namespace hollowmere
