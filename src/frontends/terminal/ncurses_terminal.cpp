#include "frontends/terminal/ncurses_terminal.h"

#include <curses.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "frontends/terminal/crash_restore.h"
#include "frontends/terminal/signal_watch.h"
#include "frontends/terminal/terminal_type.h"

namespace hollowmere {

namespace {

// The terminal's modes as the game found them, once it is sure the game can
// draw on it.
termios usable_terminal_modes() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO))
    throw TerminalUnavailable("standard input and output must be a terminal");
  if (const auto problem = terminal_type_problem()) throw TerminalUnavailable(*problem);
  termios modes{};
  if (tcgetattr(STDIN_FILENO, &modes) != 0)
    throw TerminalUnavailable(std::string("cannot read the terminal's modes: ") + std::strerror(errno));
  return modes;
}

}  // namespace

NcursesTerminal::NcursesTerminal(SignalWatch& signals)
    : original_modes_(usable_terminal_modes()), output_(signals, STDOUT_FILENO) {
  // The window's size is the terminal's own: LINES and COLUMNS left in the
  // environment by a shell or a script tell of some other window.
  use_env(FALSE);
  use_tioctl(TRUE);
  // newterm, unlike initscr, reports a terminal it cannot use instead of
  // ending the process.
  screen_ = newterm(nullptr, output_.stream(), stdin);
  if (screen_ == nullptr) throw TerminalUnavailable("ncurses cannot start on this terminal");
  set_modes();
  crash_restore_ = std::make_unique<CrashRestore>(STDOUT_FILENO, original_modes_);
  show_cursor(false);
}

NcursesTerminal::~NcursesTerminal() {
  crash_restore_.reset();
  // A terminal handed back to the shell at Ctrl-Z is the shell's: ending
  // the run then (kill %1) leaves it alone.
  if (!isendwin()) {
    // Put back even from the background, after a stop the game did not ask for.
    const IgnoredSignal output_from_the_background(SIGTTOU);
    // ncurses' own way would wait for the terminal to take every byte
    // first, for ever if it reads no more.
    output_.write_last(output_.capture([this] {
      show_cursor(true);
      endwin();
    }));
    tcsetattr(output_.terminal(), TCSANOW, &original_modes_);
  }
  delscreen(screen_);
}

void NcursesTerminal::set_modes() {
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

void NcursesTerminal::show_cursor(bool visible) {
  const int wanted = visible ? 1 : 0;
  if (cursor_shown_ == wanted) return;
  curs_set(wanted);
  cursor_shown_ = wanted;
}

void NcursesTerminal::hand_back() {
  crash_restore_->set_active(false);
  show_cursor(true);
  // Ctrl-Z stopped the rest of the job at once; if its shell has taken
  // the terminal back already, putting the terminal back must not stop
  // the game before it is done.
  const IgnoredSignal output_from_the_background(SIGTTOU);
  endwin();
}

void NcursesTerminal::take_back() {
  // After endwin the first update would do this too; after a stop the game
  // did not ask for, only this puts its modes back.
  reset_prog_mode();
  crash_restore_->set_active(true);
  cursor_shown_ = -1;
}

void NcursesTerminal::follow_window_size() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
      (size.ws_row != LINES || size.ws_col != COLS)) {
    resize_term(size.ws_row, size.ws_col);
  }
}

}  // namespace hollowmere
