#include "frontends/web/browser_front_end.h"

#include <emscripten.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace hollowmere {

namespace {

// How a key crosses from the page: a typed character as its code, an
// extended key as extended_key_flag plus its scan code, and two markers.
constexpr int no_key_waiting = -1;
constexpr int window_gone = -2;
constexpr int extended_key_flag = 0x1000000;

// One cell as the page reads it: the character in the low 21 bits, then
// four bits of foreground and three of background.
constexpr std::uint32_t packed(const Cell& cell) {
  return static_cast<std::uint32_t>(cell.character) |
         static_cast<std::uint32_t>(cell.foreground & 0x0F) << 21 |
         static_cast<std::uint32_t>(cell.background & 0x07) << 25;
}

// clang-format off
EM_JS(void, show_cells_in_page, (const std::uint32_t* cells, int row, int column, int cursor_visible), {
  Module.showCells(HEAPU32.subarray(cells >> 2, (cells >> 2) + 80 * 25), row, column, cursor_visible !== 0);
});

EM_JS(void, announce_in_page, (const char* text, int length), {
  Module.announce(UTF8ToString(text, length));
});

EM_JS(int, take_waiting_key, (), {
  return Module.takeKey();
});

EM_ASYNC_JS(int, wait_for_page_key, (), {
  return await Module.waitForKey();
});
// clang-format on

KeyEvent event_from_page(int code) {
  if (code == window_gone) return KeyEvent::closed();
  if (code == no_key_waiting) return KeyEvent::none();
  if (code >= extended_key_flag)
    return KeyEvent::of(Key::extended(static_cast<std::uint8_t>(code - extended_key_flag)));
  return KeyEvent::of(Key::typed(static_cast<char32_t>(code)));
}

void show_in_page(const Screen& screen, Cursor cursor) {
  std::array<std::uint32_t, screen_rows * screen_columns> cells;
  for (int row = 0; row < screen_rows; ++row)
    for (int column = 0; column < screen_columns; ++column)
      cells[row * screen_columns + column] = packed(screen[row][column]);
  show_cells_in_page(cells.data(), cursor.row, cursor.column, cursor.visible ? 1 : 0);
}

// The log's rules only part screens; read out, they would be eighty
// equals signs.
std::string without_rules(std::string_view log) {
  std::string text;
  while (!log.empty()) {
    const std::size_t end = log.find('\n');
    const std::string_view line = log.substr(0, end == std::string_view::npos ? log.size() : end + 1);
    if (line.substr(0, line.find('\n')) != transcript_rule) text += line;
    log.remove_prefix(line.size());
  }
  return text;
}

}  // namespace

void BrowserFrontEnd::present(const Screen& screen, Cursor cursor) {
  show_in_page(screen, cursor);
  last_shown_ = screen;
  last_cursor_ = cursor;
  transcript_.show(screen, cursor);
  const std::string news = without_rules(transcript_.take_output());
  if (!news.empty()) announce_in_page(news.data(), static_cast<int>(news.size()));
}

KeyEvent BrowserFrontEnd::next_key(KeyWait wait) {
  if (closed_) return KeyEvent::closed();
  const KeyEvent event = event_from_page(wait == KeyWait::block ? wait_for_page_key() : take_waiting_key());
  if (event.kind == KeyEvent::Kind::window_closed) closed_ = true;
  if (event.kind == KeyEvent::Kind::key) transcript_.typed(event.key);
  return event;
}

void BrowserFrontEnd::show_run_over() {
  Screen screen = last_shown_;
  for (Cell& cell : screen.back()) cell.character = U' ';
  show_in_page(screen, {last_cursor_.row, last_cursor_.column, false});
}

}  // namespace hollowmere
