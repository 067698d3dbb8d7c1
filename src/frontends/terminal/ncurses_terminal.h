#pragma once

#include <termios.h>

#include <memory>
#include <stdexcept>

#include "frontends/terminal/terminal_output.h"

struct screen;

namespace hollowmere {

class CrashRestore;
class SignalWatch;

// The terminal cannot be used: not a terminal, or a type terminfo lacks.
struct TerminalUnavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// ncurses' hold on the terminal, from the checks that it can be used to the
// terminal put back as it was found: the game's modes, the cursor shown or
// hidden, the terminal handed to the shell at Ctrl-Z and taken back, the
// window's size. A crash puts the terminal back too (CrashRestore).
class NcursesTerminal {
 public:
  // Needs the signal watch in place, so that ncurses leaves its signals alone.
  explicit NcursesTerminal(SignalWatch& signals);
  // The terminal as it was found, as far as it takes it (see TerminalOutput).
  ~NcursesTerminal();
  NcursesTerminal(const NcursesTerminal&) = delete;
  NcursesTerminal& operator=(const NcursesTerminal&) = delete;

  TerminalOutput& output() { return output_; }

  void show_cursor(bool visible);
  // The terminal as it was found, for the shell to have (Ctrl-Z).
  void hand_back();
  // The game's modes again; the cursor is shown or hidden afresh.
  void take_back();
  // Tells ncurses the window's size, as the terminal reports it.
  void follow_window_size();

 private:
  void set_modes();

  termios original_modes_{};
  TerminalOutput output_;
  ::screen* screen_ = nullptr;
  std::unique_ptr<CrashRestore> crash_restore_;
  int cursor_shown_ = -1;  // as last set with curs_set; -1 when not known
};

}  // namespace hollowmere
