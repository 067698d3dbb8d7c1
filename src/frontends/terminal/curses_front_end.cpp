/*
 * Draws the game's screen through ncurses and turns what ncurses reads into the game's keys. The
 * constructor sets the terminal's modes and prepares the colour pairs that present later picks for
 * each cell. next_key reads until translate yields a key, and once a blocking read fails it
 * reports the window closed from then on.
 */
#include "frontends/terminal/curses_front_end.h"

#include <curses.h>

#include <clocale>
#include <optional>

namespace hollowmere {

namespace {

// CGA colour numbers in ANSI order: CGA counts blue as 1, ANSI red.
constexpr short ansi_colour[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                  COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Pair 0 is ncurses' own, so numbering starts at 1: foreground 14 on background 1 gives 1 + 6 * 8
// + 1 = 50. Foregrounds 6 and 14 share a pair, and present tells them apart by bold. The
// background has to be 0 to 7.
short pair_for(int foreground, int background) {
  return static_cast<short>(1 + (foreground % 8) * 8 + background);
}

std::optional<Key> translate(int status, wint_t code) {
  // The status must be looked at first, because the numbers of function keys are also those of
  // ordinary characters.
  if (status == KEY_CODE_YES) {
    switch (code) {
      case KEY_ENTER: return Key::typed(enter_key);
      case KEY_BACKSPACE: return Key::typed(backspace_key);
      case KEY_UP: return Key::extended(scan_code::up);
      case KEY_DOWN: return Key::extended(scan_code::down);
      case KEY_LEFT: return Key::extended(scan_code::left);
      case KEY_RIGHT: return Key::extended(scan_code::right);
      case KEY_HOME: return Key::extended(scan_code::home);
      case KEY_END: return Key::extended(scan_code::end);
      default: return std::nullopt;
    }
  }
  if (code == '\n' || code == '\r') return Key::typed(enter_key);
  // Many terminals send 127 (DEL) for the Backspace key.
  if (code == 127) return Key::typed(backspace_key);
  return Key::typed(static_cast<char32_t>(code));
}

}  // namespace

CursesFrontEnd::CursesFrontEnd() {
  // The locale has to be set before initscr, as ncurses takes the character encoding from it.
  std::setlocale(LC_ALL, "");
  initscr();
  // In raw mode Ctrl+C arrives as a character instead of raising a signal.
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  curs_set(0);
  if (has_colors()) {
    start_color();
    for (int foreground = 0; foreground < 8; ++foreground)
      for (int background = 0; background < 8; ++background)
        init_pair(pair_for(foreground, background), ansi_colour[foreground], ansi_colour[background]);
  }
}

CursesFrontEnd::~CursesFrontEnd() {
  curs_set(1);
  endwin();
}

void CursesFrontEnd::present(const Screen& screen, Cursor cursor) {
  for (int row = 0; row < screen_rows; ++row) {
    for (int column = 0; column < screen_columns; ++column) {
      const Cell& cell = screen[row][column];
      const wchar_t text[2] = {cell.character < 32 ? L'?' : static_cast<wchar_t>(cell.character), L'\0'};
      const attr_t bold = cell.foreground >= 8 ? A_BOLD : A_NORMAL;
      cchar_t shown;
      setcchar(&shown, text, bold, pair_for(cell.foreground, cell.background), nullptr);
      mvadd_wch(row, column, &shown);
    }
  }
  // Drawing the cells moved the cursor, so it is placed only after the last of them.
  move(cursor.row, cursor.column);
  curs_set(cursor.visible ? 1 : 0);
  refresh();
}

KeyEvent CursesFrontEnd::next_key(KeyWait wait) {
  if (closed_) return KeyEvent::closed();
  timeout(wait == KeyWait::block ? -1 : 0);
  for (;;) {
    wint_t code = 0;
    const int status = get_wch(&code);
    if (status == ERR) {
      if (wait == KeyWait::dont_block) return KeyEvent::none();
      // A read without a timeout that still fails is taken as the end of the input.
      closed_ = true;
      return KeyEvent::closed();
    }
    if (const auto key = translate(status, code)) return KeyEvent::of(*key);
  }
}

}  // namespace hollowmere
