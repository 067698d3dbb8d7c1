#include "frontends/terminal/terminal_front_end.h"

#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <string>

#include "frontends/terminal/cell_glyphs.h"
#include "frontends/terminal/cga_colours.h"
#include "frontends/terminal/crash_restore.h"
#include "frontends/terminal/terminal_string.h"
#include "frontends/terminal/terminal_type.h"
#include "frontends/terminal/terminfo_keys.h"
#include "frontends/terminal/typed_echo.h"

namespace hollowmere {

namespace {

// Long enough for the rest of an arrow key's sequence to arrive, even over
// SSH; short enough that a lone Esc feels immediate.
constexpr int escape_delay_ms = 25;

// One read takes a whole burst of typing, a paste or a report.
constexpr std::size_t read_size = 4096;

constexpr const char* too_small_notice = "Please make the window at least 80x24.";

bool is_plain_ascii(wchar_t glyph) { return glyph >= L' ' && glyph <= L'~'; }

void write_all(int descriptor, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(descriptor, bytes.data(), bytes.size());
    if (written > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(written));
    } else if (written < 0 && errno == EAGAIN) {
      // A terminal left non-blocking by whoever started the game.
      pollfd output{descriptor, POLLOUT, 0};
      poll(&output, 1, -1);
    } else if (written == 0 || errno != EINTR) {
      return;  // the terminal has gone, which the wait for keys will see
    }
  }
}

}  // namespace

TerminalFrontEnd::TerminalFrontEnd() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    throw TerminalUnavailable("standard input and output must be a terminal");
  if (const auto problem = terminal_type_problem()) throw TerminalUnavailable(*problem);
  if (tcgetattr(STDIN_FILENO, &original_modes_) != 0)
    throw TerminalUnavailable(std::string("cannot read the terminal's modes: ") + std::strerror(errno));
  // The window's size is the terminal's own: LINES and COLUMNS left in the
  // environment by a shell or a script tell of some other window.
  use_env(FALSE);
  use_tioctl(TRUE);
  // newterm, unlike initscr, reports a terminal it cannot use instead of
  // ending the process.
  terminal_ = newterm(nullptr, ncurses_output_.stream(), stdin);
  if (terminal_ == nullptr) throw TerminalUnavailable("ncurses cannot start on this terminal");
  set_modes();
  cursor_left_ = terminal_string("cub1");
  // The keys come in the locale's encoding; outside UTF-8 the game reads
  // ASCII alone.
  const bool utf8_locale = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  keys_ = std::make_unique<TerminalKeyDecoder>(
      utf8_locale ? TerminalKeyDecoder::Encoding::utf8 : TerminalKeyDecoder::Encoding::ascii,
      terminfo_key_sequences());
  // The game is light cyan on blue from its first screen to its last.
  colours_ = std::make_unique<CgaColours>(Colour::light_cyan, Colour::blue);
  // What lies around the game's screen in a larger window, and under the
  // notice in a smaller one, keeps the colours of a console at rest.
  surround_ = colours_->look(Colour::light_grey, Colour::black);
  crash_restore_ = std::make_unique<CrashRestore>(STDOUT_FILENO, original_modes_);
  show_cursor(false);
  // Nothing is drawn until the game first waits, but keys typed ahead of
  // that are read only if the window is large enough.
  viewport_ = choose_viewport(LINES, COLS, 0);
}

TerminalFrontEnd::~TerminalFrontEnd() {
  catch_up_ncurses();
  crash_restore_.reset();
  // A terminal handed back to the shell at Ctrl-Z is the shell's: ending
  // the run then (kill %1) leaves it alone.
  if (!isendwin()) {
    // Put back even from the background, after a stop the game did not ask for.
    const IgnoredSignal output_from_the_background(SIGTTOU);
    show_cursor(true);
    endwin();
  }
  delscreen(terminal_);
}

void TerminalFrontEnd::set_modes() {
  // cbreak keeps the terminal's own signal keys: Ctrl-C, Ctrl-\ and Ctrl-Z.
  cbreak();
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  // The keypad's mode in which the terminal sends the sequences its
  // terminfo entry names.
  keypad(stdscr, TRUE);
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

void TerminalFrontEnd::present(const Screen& screen, Cursor cursor, const ScreenChanges& changed) {
  if (echo_at_once(screen, cursor, changed)) return;
  catch_up_ncurses();
  take_changes(screen, changed);
  cursor_ = cursor;
  // While the shell has the terminal, the screen waits for the game's return.
  if (terminal_handed_back_) return;
  // The window's size is read again only when SIGWINCH says it changed.
  draw(false);
}

// Only while a line is typed: the characters typed at the cursor, or the
// one rubbed out before it, in the colours every update of ncurses leaves
// the terminal in (its pair 0, the game's usual colours where the terminal
// has the colours for them), and nothing else on the screen changed. Those
// are the bytes ncurses would send; sending them without its update of the
// whole screen is what makes the echo as quick as a terminal's own.
bool TerminalFrontEnd::echo_at_once(const Screen& screen, Cursor cursor, const ScreenChanges& changed) {
  if (terminal_handed_back_ || !typing_cursor_ || !ncurses_output_.can_mute()) return false;
  const auto echo = typed_echo(*typing_cursor_, cursor, changed);
  if (!echo) return false;
  if (echo->kind == TypedEcho::Kind::nothing) return true;
  if (echo->kind == TypedEcho::Kind::rubbed_out && cursor_left_.empty()) return false;
  const ScreenRow& cells = screen[echo->row];
  std::string bytes = echo->kind == TypedEcho::Kind::rubbed_out ? cursor_left_ : std::string();
  for (int column = echo->first; column < echo->last; ++column) {
    const CellLook look = colours_->look(cells[column].foreground, cells[column].background);
    const wchar_t glyph = glyph_for(cells[column].character);
    if (look.pair != 0 || look.attributes != A_NORMAL || !is_plain_ascii(glyph)) return false;
    bytes.push_back(static_cast<char>(glyph));
  }
  if (echo->kind == TypedEcho::Kind::rubbed_out) bytes += cursor_left_;
  write_all(STDOUT_FILENO, bytes);

  std::copy(cells.begin() + echo->first, cells.begin() + echo->last,
            (*shown_)[echo->row].begin() + echo->first);
  echoed_.add(echo->row, echo->first, echo->last);
  cursor_ = cursor;
  typing_cursor_ = cursor;
  return true;
}

// ncurses draws the cells echoed since it last drew, and moves the cursor
// to where the echo left it, unseen: then what it holds of the terminal,
// the cells and the cursor, is what the terminal shows.
void TerminalFrontEnd::catch_up_ncurses() {
  if (echoed_.none()) return;
  for (int row = 0; row < screen_rows; ++row) {
    const ScreenChanges::Span span = echoed_.row(row);
    for (int column = span.first; column < span.last; ++column)
      draw_cell(row - drawn_first_row_, column, (*shown_)[row][column]);
  }
  move(typing_cursor_->row - drawn_first_row_, typing_cursor_->column);
  wnoutrefresh(stdscr);
  if (ncurses_output_.mute()) {
    doupdate();
    ncurses_output_.unmute();
  } else {
    clearok(curscr, TRUE);  // what it holds is wrong: its next update starts afresh
  }
  echoed_.clear();
}

// Keeps the cells that changed, and notes which ncurses has yet to be given.
void TerminalFrontEnd::take_changes(const Screen& screen, const ScreenChanges& changed) {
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

// Reads the window's size from the terminal, tells ncurses, and repaints
// every cell: after a resize or a resume the terminal may have moved or
// dropped what it showed.
void TerminalFrontEnd::follow_window_size() {
  catch_up_ncurses();
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
      (size.ws_row != LINES || size.ws_col != COLS)) {
    resize_term(size.ws_row, size.ws_col);
  }
  draw(true);
}

void TerminalFrontEnd::draw(bool full_redraw) {
  viewport_ = choose_viewport(LINES, COLS, cursor_.row);
  typing_cursor_.reset();
  if (!viewport_.fits || !shown_) {
    paint_surround(0, 0);
    if (!viewport_.fits) draw_notice();
    ncurses_holds_screen_ = false;
    show_cursor(false);
  } else {
    // Only the cells that changed since the last update go to ncurses; a
    // new window size or a scrolled view starts from a blank window.
    const bool from_blank = full_redraw || !ncurses_holds_screen_ || drawn_first_row_ != viewport_.first_row;
    if (from_blank) paint_surround(viewport_.rows, screen_columns);
    for (int row = 0; row < viewport_.rows; ++row) {
      const int game_row = viewport_.first_row + row;
      const ScreenChanges::Span span =
          from_blank ? ScreenChanges::Span{0, screen_columns} : undrawn_.row(game_row);
      for (int column = span.first; column < span.last; ++column)
        draw_cell(row, column, (*shown_)[game_row][column]);
    }
    ncurses_holds_screen_ = true;
    drawn_first_row_ = viewport_.first_row;
    move(cursor_.row - viewport_.first_row, cursor_.column);
    if (!cursor_.visible) show_cursor(false);
  }
  // Rows the window does not show are drawn in full when it does.
  undrawn_.clear();
  if (full_redraw) clearok(curscr, TRUE);
  wnoutrefresh(stdscr);
  doupdate();
  if (viewport_.fits && shown_ && cursor_.visible) {
    show_cursor(true);
    typing_cursor_ = cursor_;
  }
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

void TerminalFrontEnd::hand_back_and_stop() {
  if (!terminal_handed_back_) {
    catch_up_ncurses();
    typing_cursor_.reset();
    crash_restore_->set_active(false);
    show_cursor(true);
    // Ctrl-Z stopped the rest of the job at once; if its shell has taken
    // the terminal back already, putting the terminal back must not stop
    // the game before it is done.
    const IgnoredSignal output_from_the_background(SIGTTOU);
    endwin();
    terminal_handed_back_ = true;
  }
  signals_.stop_process(SIGTSTP);
}

bool TerminalFrontEnd::in_foreground() const {
  // A terminal that cannot say (one that is not the session's) has no
  // shell to take it back.
  const pid_t foreground = tcgetpgrp(STDIN_FILENO);
  return foreground < 0 || foreground == getpgrp();
}

void TerminalFrontEnd::take_back_terminal() {
  // After endwin the first update would do this too; after a stop the game
  // did not ask for, only this puts its modes back.
  reset_prog_mode();
  crash_restore_->set_active(true);
  cursor_shown_ = -1;
  terminal_handed_back_ = false;
  follow_window_size();
}

void TerminalFrontEnd::handle_signals() {
  if (signals_.take_suspend_request()) hand_back_and_stop();
  const bool continued = signals_.take_continued();
  const bool resized = signals_.take_resize();
  // kill %1 continues a stopped game to end it: it ends without a look at
  // the terminal, which is the shell's.
  if (signals_.ending_signal() != 0) {
    closed_ = true;
    return;
  }
  // After any stop, the shell has had the terminal and put its own modes on it.
  if (continued) terminal_handed_back_ = true;
  if (terminal_handed_back_) {
    if (in_foreground()) {
      take_back_terminal();  // one repaint, in the window's size now
    } else if (continued) {
      // Continued in the background (bg): like any program that needs the
      // terminal, it stops again until fg continues it in the foreground.
      signals_.stop_process(SIGTTOU);
    }
    return;
  }
  if (resized) follow_window_size();
}

bool TerminalFrontEnd::reads_keys() const { return viewport_.fits && !terminal_handed_back_; }

std::optional<Key> TerminalFrontEnd::decoded_key() {
  while (const auto decoded = keys_->next())
    if (decoded->key) return decoded->key;
  return std::nullopt;
}

void TerminalFrontEnd::read_input() {
  std::array<char, read_size> bytes;
  const ssize_t count = read(STDIN_FILENO, bytes.data(), bytes.size());
  if (count > 0) {
    keys_->add_bytes({bytes.data(), static_cast<std::size_t>(count)});
    // A short read took all there was; a full one may have left more.
    more_input_may_wait_ = static_cast<std::size_t>(count) == bytes.size();
  } else if (count == 0 || (errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
    // End of file, or a read that fails at once: the terminal has gone. A
    // terminal left non-blocking by whoever started the game only says
    // that nothing is there yet.
    closed_ = true;
  }
}

bool TerminalFrontEnd::input_waiting() const {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  return poll(&input, 1, 0) > 0 && (input.revents & POLLIN) != 0;
}

// Blocks in poll until the terminal has input, a signal comes or the
// terminal goes; after the start of a sequence or a character, only for the
// escape delay. While the window is too small to play in, or the shell has
// the terminal, typed keys stay unread in the terminal.
void TerminalFrontEnd::wait_for_input() {
  const bool reading = reads_keys();
  pollfd watched[2] = {
      {STDIN_FILENO, static_cast<short>(reading ? POLLIN : 0), 0},
      {signals_.wake_descriptor(), POLLIN, 0},
  };
  const bool completes_soon = reading && keys_->waits_for_more();
  const int ready = poll(watched, 2, completes_soon ? escape_delay_ms : -1);
  if (ready == 0) {
    keys_->time_out();
    return;
  }
  if (ready < 0) return;  // EINTR: the signal is in the pipe
  // The signals' flags tell what came; the pipe is only what woke the wait.
  if ((watched[1].revents & POLLIN) != 0) signals_.drain();
  if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) != 0) {
    closed_ = true;
    return;
  }
  if ((watched[0].revents & POLLIN) != 0) read_input();
}

KeyEvent TerminalFrontEnd::next_key(KeyWait wait) {
  for (;;) {
    handle_signals();
    if (closed_) return KeyEvent::closed();
    if (reads_keys()) {
      if (const auto key = decoded_key()) return KeyEvent::of(*key);
      if (more_input_may_wait_) {
        more_input_may_wait_ = false;
        if (input_waiting()) {
          read_input();
          continue;
        }
      }
    }
    if (wait == KeyWait::dont_block) return KeyEvent::none();
    wait_for_input();
  }
}

}  // namespace hollowmere
