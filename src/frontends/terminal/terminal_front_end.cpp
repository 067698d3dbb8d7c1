#include "frontends/terminal/terminal_front_end.h"

#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "frontends/terminal/cell_glyphs.h"
#include "frontends/terminal/cga_colours.h"
#include "frontends/terminal/crash_restore.h"
#include "frontends/terminal/key_translation.h"
#include "frontends/terminal/terminal_type.h"

namespace hollowmere {

namespace {

// Long enough for the rest of an arrow key's sequence to arrive, even over
// SSH; short enough that a lone Esc feels immediate.
constexpr int escape_delay_ms = 25;

constexpr const char* too_small_notice = "Please make the window at least 80x24.";

}  // namespace

TerminalFrontEnd::TerminalFrontEnd() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    throw TerminalUnavailable("standard input and output must be a terminal");
  if (const auto problem = terminal_type_problem()) throw TerminalUnavailable(*problem);
  if (tcgetattr(STDIN_FILENO, &original_modes_) != 0)
    throw TerminalUnavailable(std::string("cannot read the terminal's modes: ") + std::strerror(errno));
  // newterm, unlike initscr, reports a terminal it cannot use instead of
  // ending the process.
  terminal_ = newterm(nullptr, stdout, stdin);
  if (terminal_ == nullptr) throw TerminalUnavailable("ncurses cannot start on this terminal");
  set_modes();
  // The game is light cyan on blue from its first screen to its last.
  colours_ = std::make_unique<CgaColours>(light_cyan, blue);
  // What lies around the game's screen in a larger window, and under the
  // notice in a smaller one, keeps the colours of a console at rest.
  surround_ = colours_->look(light_grey, black);
  define_extra_key_sequences();
  crash_restore_ = std::make_unique<CrashRestore>(STDOUT_FILENO, original_modes_);
  show_cursor(false);
  // Nothing is drawn until the game first waits, but keys typed ahead of
  // that are read only if the window is large enough.
  viewport_ = choose_viewport(LINES, COLS, 0);
}

TerminalFrontEnd::~TerminalFrontEnd() {
  crash_restore_.reset();
  show_cursor(true);
  endwin();
  delscreen(terminal_);
}

void TerminalFrontEnd::set_modes() {
  // cbreak keeps the terminal's own signal keys: Ctrl-C, Ctrl-\ and Ctrl-Z.
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  set_escdelay(escape_delay_ms);
  // An update always completes: it is small, and checking for typed keys
  // in the middle of it would cost each echoed key two more system calls.
  typeahead(-1);
  // Ctrl-S and Ctrl-Q would freeze and thaw the output, and Ctrl-V and
  // Ctrl-O be swallowed: here they are keys like the other control keys.
  termios modes{};
  if (tcgetattr(STDIN_FILENO, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
    modes.c_lflag &= ~static_cast<tcflag_t>(IEXTEN);
    tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  }
  def_prog_mode();
}

void TerminalFrontEnd::show_cursor(bool visible) {
  const int wanted = visible ? 1 : 0;
  if (cursor_shown_ == wanted) return;
  curs_set(wanted);
  cursor_shown_ = wanted;
}

void TerminalFrontEnd::present(const Screen& screen, Cursor cursor) {
  if (!shown_) shown_ = std::make_unique<Screen>();
  *shown_ = screen;
  cursor_ = cursor;
  // The window's size is read again only when SIGWINCH says it changed.
  draw(false);
}

// Reads the window's size from the terminal, tells ncurses, and repaints
// every cell: after a resize or a resume the terminal may have moved or
// dropped what it showed.
void TerminalFrontEnd::follow_window_size() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
      (size.ws_row != LINES || size.ws_col != COLS)) {
    resize_term(size.ws_row, size.ws_col);
  }
  draw(true);
}

void TerminalFrontEnd::draw(bool full_redraw) {
  viewport_ = choose_viewport(LINES, COLS, cursor_.row);
  if (!viewport_.fits || !shown_) {
    paint_surround(0, 0);
    if (!viewport_.fits) draw_notice();
    drawn_.reset();
    show_cursor(false);
  } else {
    // Only the cells that changed since the last update go to ncurses; a
    // new window size or a scrolled view starts from a blank window.
    const bool from_blank = full_redraw || !drawn_ || drawn_first_row_ != viewport_.first_row;
    if (from_blank) paint_surround(viewport_.rows, screen_columns);
    for (int row = 0; row < viewport_.rows; ++row) {
      const ScreenRow& cells = (*shown_)[viewport_.first_row + row];
      for (int column = 0; column < screen_columns; ++column) {
        if (!from_blank && cells[column] == (*drawn_)[viewport_.first_row + row][column]) continue;
        draw_cell(row, column, cells[column]);
      }
    }
    if (!drawn_) drawn_ = std::make_unique<Screen>();
    *drawn_ = *shown_;
    drawn_first_row_ = viewport_.first_row;
    move(cursor_.row - viewport_.first_row, cursor_.column);
    if (!cursor_.visible) show_cursor(false);
  }
  if (full_redraw) clearok(curscr, TRUE);
  wnoutrefresh(stdscr);
  doupdate();
  if (viewport_.fits && shown_ && cursor_.visible) show_cursor(true);
}

void TerminalFrontEnd::draw_cell(int row, int column, const Cell& cell) {
  const CellLook look = colours_->look(cell.foreground, cell.background);
  const wchar_t text[2] = {glyph_for(cell.character), L'\0'};
  cchar_t drawn;
  setcchar(&drawn, text, look.attributes, look.pair, nullptr);
  // The bottom-right cell of a window that is exactly 80 wide answers ERR
  // although ncurses draws it.
  mvadd_wch(row, column, &drawn);
}

// Blanks in the surrounding colours over the whole window, but for the
// block of the game's screen above `rows` and left of `columns`.
void TerminalFrontEnd::paint_surround(int rows, int columns) {
  const wchar_t blank[2] = {L' ', L'\0'};
  cchar_t drawn;
  setcchar(&drawn, blank, surround_.attributes, surround_.pair, nullptr);
  for (int row = 0; row < LINES; ++row)
    for (int column = row < rows ? columns : 0; column < COLS; ++column) mvadd_wch(row, column, &drawn);
}

void TerminalFrontEnd::draw_notice() {
  attr_set(surround_.attributes, surround_.pair, nullptr);
  mvaddnstr(0, 0, too_small_notice, COLS);
  const std::string size = "(now " + std::to_string(COLS) + "x" + std::to_string(LINES) + ")";
  if (LINES > 1) mvaddnstr(1, 0, size.c_str(), COLS);
  attr_set(A_NORMAL, 0, nullptr);
}

void TerminalFrontEnd::suspend() {
  crash_restore_->set_active(false);
  show_cursor(true);
  {
    // Ctrl-Z stopped the rest of the job at once; if its shell has taken
    // the terminal back already, putting the terminal back must not stop
    // the game before it is done.
    const IgnoredSignal output_from_the_background(SIGTTOU);
    endwin();
  }
  signals_.stop_process();
  // The first update after endwin puts the terminal back into the game's
  // modes and screen.
  crash_restore_->set_active(true);
  cursor_shown_ = -1;
  follow_window_size();
}

void TerminalFrontEnd::handle_signals() {
  if (signals_.ending_signal() != 0) {
    closed_ = true;
    return;
  }
  if (signals_.take_suspend_request()) suspend();
  if (signals_.take_continued()) {
    reset_prog_mode();
    cursor_shown_ = -1;
    follow_window_size();
  }
  if (signals_.take_resize()) follow_window_size();
}

std::optional<Key> TerminalFrontEnd::read_key(bool block) {
  timeout(block ? -1 : 0);
  wint_t code = 0;
  errno = 0;
  const int status = get_wch(&code);
  if (status == ERR) {
    // Waiting with input ready, ERR means end of file or a failed read (a
    // signal's EINTR aside): the terminal has gone.
    if (block && errno != EINTR) closed_ = true;
    return std::nullopt;
  }
  if (const auto report = mouse_report_start(status, code)) discard_mouse_report(*report, escape_delay_ms);
  return translate_key(status, code);
}

// Blocks in poll until the terminal has input, a signal comes or the
// terminal goes. While the window is too small to play in, typed keys stay
// unread in the terminal until it is large enough again.
std::optional<Key> TerminalFrontEnd::wait_for_key() {
  pollfd watched[2] = {
      {STDIN_FILENO, static_cast<short>(viewport_.fits ? POLLIN : 0), 0},
      {signals_.wake_descriptor(), POLLIN, 0},
  };
  if (poll(watched, 2, -1) < 0) return std::nullopt;  // EINTR: the signal is in the pipe
  // The signals' flags tell what came; the pipe is only what woke the wait.
  if ((watched[1].revents & POLLIN) != 0) signals_.drain();
  if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
    closed_ = true;
    return std::nullopt;
  }
  if ((watched[0].revents & POLLIN) != 0) return read_key(true);
  return std::nullopt;
}

KeyEvent TerminalFrontEnd::next_key(KeyWait wait) {
  for (;;) {
    handle_signals();
    if (closed_) return KeyEvent::closed();
    // Keys ncurses already holds (the rest of a sequence it could not
    // match) are not seen by poll, so ask ncurses first.
    if (viewport_.fits) {
      if (const auto key = read_key(false)) return KeyEvent::of(*key);
    }
    if (wait == KeyWait::dont_block) return KeyEvent::none();
    const auto key = wait_for_key();
    if (closed_) return KeyEvent::closed();
    if (key) return KeyEvent::of(*key);
  }
}

}  // namespace hollowmere
