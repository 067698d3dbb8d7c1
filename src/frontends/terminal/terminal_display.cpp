#include "frontends/terminal/terminal_display.h"

#include <curses.h>

#include <string>

#include "frontends/terminal/cell_glyphs.h"
#include "frontends/terminal/ncurses_terminal.h"
#include "frontends/terminal/terminal_string.h"

namespace hollowmere {

namespace {

constexpr const char* too_small_notice = "Please make the window at least 80x24.";

}  // namespace

// The game is light cyan on blue from its first screen to its last. What
// lies around its screen in a larger window, and under the notice in a
// smaller one, keeps the colours of a console at rest.
TerminalDisplay::TerminalDisplay(NcursesTerminal& terminal)
    : terminal_(terminal),
      colours_(Colour::light_cyan, Colour::blue),
      surround_(colours_.look(Colour::light_grey, Colour::black)),
      echo_(terminal.output(), terminal_string("cub1")) {
  // Nothing is drawn until the game first waits, but keys typed ahead of
  // that are read only if the window is large enough.
  viewport_ = choose_viewport(LINES, COLS, 0);
}

TerminalDisplay::~TerminalDisplay() { catch_up_ncurses(); }

void TerminalDisplay::present(const Screen& screen, Cursor cursor, const ScreenChanges& changed,
                              bool on_view) {
  if (on_view && shown_ && echo_.write(screen, cursor, changed, colours_, *shown_)) {
    cursor_ = cursor;
    return;
  }
  catch_up_ncurses();
  take_changes(screen, changed);
  cursor_ = cursor;
  // The window's size is read again only when SIGWINCH says it changed.
  if (on_view) draw(false);
}

void TerminalDisplay::redraw_in_window_size() {
  catch_up_ncurses();
  terminal_.follow_window_size();
  draw(true);
}

void TerminalDisplay::settle() {
  catch_up_ncurses();
  echo_.typing_at(std::nullopt);
}

// ncurses draws the cells echoed since it last drew, and moves the cursor
// to where the echo left it, unseen: then what it holds of the terminal,
// the cells and the cursor, is what the terminal shows.
void TerminalDisplay::catch_up_ncurses() {
  const ScreenChanges& echoed = echo_.written();
  if (echoed.none()) return;
  for (int row = 0; row < screen_rows; ++row) {
    const ScreenChanges::Span span = echoed.row(row);
    for (int column = span.first; column < span.last; ++column)
      draw_cell(row - *held_from_row_, column, (*shown_)[row][column]);
  }
  move(echo_.typing_cursor()->row - *held_from_row_, echo_.typing_cursor()->column);
  wnoutrefresh(stdscr);
  if (terminal_.output().mute()) {
    doupdate();
    terminal_.output().unmute();
  } else {
    clearok(curscr, TRUE);  // what it holds is wrong: its next update starts afresh
  }
  echo_.forget_written();
}

// Keeps the cells that changed, and notes which ncurses has yet to be given.
void TerminalDisplay::take_changes(const Screen& screen, const ScreenChanges& changed) {
  if (!shown_) {
    shown_ = std::make_unique<Screen>(screen);
    undrawn_.add_all();
    return;
  }
  for (int row = 0; row < screen_rows; ++row) {
    const ScreenChanges::Span span = changed.row(row);
    for (int column = span.first; column < span.last; ++column) {
      Cell& kept = (*shown_)[row][column];
      if (kept == screen[row][column]) continue;
      kept = screen[row][column];
      undrawn_.add(row, column, column + 1);
    }
  }
}

void TerminalDisplay::draw(bool full_redraw) {
  viewport_ = choose_viewport(LINES, COLS, cursor_.row);
  echo_.typing_at(std::nullopt);
  if (!viewport_.fits || !shown_) {
    paint_surround(0, 0);
    if (!viewport_.fits) draw_notice();
    held_from_row_.reset();
    terminal_.show_cursor(false);
  } else {
    // Only the cells that changed since the last update go to ncurses; a
    // new window size or a scrolled view starts from a blank window.
    const bool from_blank = full_redraw || held_from_row_ != viewport_.first_row;
    if (from_blank) paint_surround(viewport_.rows, screen_columns);
    for (int row = 0; row < viewport_.rows; ++row) {
      const int game_row = viewport_.first_row + row;
      const ScreenChanges::Span span =
          from_blank ? ScreenChanges::Span{0, screen_columns} : undrawn_.row(game_row);
      for (int column = span.first; column < span.last; ++column)
        draw_cell(row, column, (*shown_)[game_row][column]);
    }
    held_from_row_ = viewport_.first_row;
    move(cursor_.row - viewport_.first_row, cursor_.column);
    if (!cursor_.visible) terminal_.show_cursor(false);
  }
  // Rows the window does not show are drawn in full when it does.
  undrawn_.clear();
  if (full_redraw) clearok(curscr, TRUE);
  wnoutrefresh(stdscr);
  doupdate();
  if (viewport_.fits && shown_ && cursor_.visible) {
    terminal_.show_cursor(true);
    echo_.typing_at(cursor_);
  }
}

void TerminalDisplay::draw_cell(int row, int column, const Cell& cell) {
  const CellLook look = colours_.look(cell.foreground, cell.background);
  const wchar_t text[2] = {glyph_for(cell.character), L'\0'};
  cchar_t drawn;
  setcchar(&drawn, text, look.attributes, look.pair, nullptr);
  // The bottom-right cell of a window that is exactly 80 wide answers ERR
  // although ncurses draws it.
  mvadd_wch(row, column, &drawn);
}

// Blanks in the surrounding colours over the whole window, but for the
// block of the game's screen above `rows` and left of `columns`.
void TerminalDisplay::paint_surround(int rows, int columns) {
  const wchar_t blank[2] = {L' ', L'\0'};
  cchar_t drawn;
  setcchar(&drawn, blank, surround_.attributes, surround_.pair, nullptr);
  for (int row = 0; row < LINES; ++row)
    for (int column = row < rows ? columns : 0; column < COLS; ++column) mvadd_wch(row, column, &drawn);
}

void TerminalDisplay::draw_notice() {
  attr_set(surround_.attributes, surround_.pair, nullptr);
  mvaddnstr(0, 0, too_small_notice, COLS);
  const std::string size = "(now " + std::to_string(COLS) + "x" + std::to_string(LINES) + ")";
  if (LINES > 1) mvaddnstr(1, 0, size.c_str(), COLS);
  attr_set(A_NORMAL, 0, nullptr);
}

}  // namespace hollowmere
