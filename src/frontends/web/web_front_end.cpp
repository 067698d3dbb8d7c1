#include "frontends/web/web_front_end.h"

#include <emscripten.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/pc_glyphs.h"
#include "frontends/web/page_bridge.h"

namespace hollowmere {

namespace {

// The runtime's helpers that the functions below call. Newer emscripten
// puts in the page only the helpers declared so; older emscripten has them
// all, and no EM_JS_DEPS.
#ifdef EM_JS_DEPS
EM_JS_DEPS(hollowmere_web_front_end, "$UTF8ToString");
#endif

// clang-format off
EM_JS(void, show_cells_in_page, (const std::uint32_t* cells, const std::uint32_t* glyphs, int count, int row,
                                 int column, int cursor_visible), {
  Module.showCells(HEAPU32.subarray(cells >> 2, (cells >> 2) + count),
                   HEAPU32.subarray(glyphs >> 2, (glyphs >> 2) + count), row, column, cursor_visible !== 0);
});

EM_JS(void, announce_in_page, (const char* text, int length), {
  Module.announce(UTF8ToString(text, length));
});

EM_JS(int, take_waiting_key, (), {
  return Module.takeKey();
});

EM_JS(void, show_line_in_page, (const char32_t* line, int length), {
  Module.showLine(String.fromCodePoint(...HEAPU32.subarray(line >> 2, (line >> 2) + length)));
});

EM_ASYNC_JS(int, wait_for_page_key, (), {
  return await Module.waitForKey();
});
// clang-format on

KeyEvent event_from_page(int code) {
  if (code == web::window_gone) return KeyEvent::closed();
  if (code == web::no_key_waiting) return KeyEvent::none();
  if (code >= web::extended_key_flag)
    return KeyEvent::of(Key::extended(static_cast<std::uint8_t>(code - web::extended_key_flag)));
  return KeyEvent::of(Key::typed(static_cast<char32_t>(code)));
}

void show_in_page(const Screen& screen, Cursor cursor) {
  constexpr int count = screen_rows * screen_columns;
  // The cells as the game wrote them, and the characters they are drawn as.
  std::array<std::uint32_t, count> cells;
  std::array<std::uint32_t, count> glyphs;
  for (int row = 0; row < screen_rows; ++row) {
    for (int column = 0; column < screen_columns; ++column) {
      const Cell& cell = screen[row][column];
      cells[row * screen_columns + column] = web::packed(cell);
      glyphs[row * screen_columns + column] = drawn_character(cell.character);
    }
  }
  show_cells_in_page(cells.data(), glyphs.data(), count, cursor.row, cursor.column, cursor.visible ? 1 : 0);
}

}  // namespace

void WebFrontEnd::present(const Screen& screen, Cursor cursor, const ScreenChanges&) {
  show_in_page(screen, cursor);
  last_shown_ = screen;
  last_cursor_ = cursor;
  // A screen that waits for a single key holds no line.
  const std::u32string_view line = cursor.visible ? std::u32string_view(line_so_far_) : std::u32string_view();
  show_line_in_page(line.data(), static_cast<int>(line.size()));
  const std::string speech = spoken_.speech(screen, cursor);
  if (!speech.empty()) announce_in_page(speech.data(), static_cast<int>(speech.size()));
}

KeyEvent WebFrontEnd::next_key(KeyWait wait) {
  if (closed_) return KeyEvent::closed();
  const KeyEvent event = event_from_page(wait == KeyWait::block ? wait_for_page_key() : take_waiting_key());
  if (event.kind == KeyEvent::Kind::window_closed) closed_ = true;
  return event;
}

void WebFrontEnd::line_so_far(std::u32string_view line) { line_so_far_ = line; }

void WebFrontEnd::line_read(std::u32string_view line, LineEnd end) {
  line_so_far_.clear();
  spoken_.line_read(line, end);
}

void WebFrontEnd::show_run_over() {
  Screen screen = last_shown_;
  for (Cell& cell : screen.back()) cell.character = U' ';
  show_in_page(screen, {last_cursor_.row, last_cursor_.column, false});
}

}  // namespace hollowmere
