#pragma once

#include <termios.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "console/front_end.h"
#include "frontends/terminal/cga_colours.h"
#include "frontends/terminal/ncurses_output.h"
#include "frontends/terminal/signal_watch.h"
#include "frontends/terminal/viewport.h"
#include "frontends/terminal_keys/terminal_key_decoder.h"

struct screen;

namespace hollowmere {

class CrashRestore;

// The terminal cannot be used: not a terminal, or a type terminfo lacks.
struct TerminalUnavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The game in a terminal, through ncurses. It draws the console's cells
// only when the game waits, as one update of the cells that changed, in
// any window size, and turns the terminal's keys into the game's. What a
// key typed at the prompt changes goes to the terminal first, written
// straight, and ncurses is told of it only when it next draws.
class TerminalFrontEnd : public FrontEnd {
 public:
  TerminalFrontEnd();
  ~TerminalFrontEnd() override;
  TerminalFrontEnd(const TerminalFrontEnd&) = delete;
  TerminalFrontEnd& operator=(const TerminalFrontEnd&) = delete;

  void present(const Screen& screen, Cursor cursor, const ScreenChanges& changed) override;
  KeyEvent next_key(KeyWait wait) override;

  // The signal that ended the run, or 0.
  int ending_signal() const { return signals_.ending_signal(); }

 private:
  void set_modes();
  // Writes a typed key's change to the terminal at once, if it is one
  // that can be; false if it is left for draw.
  bool echo_at_once(const Screen& screen, Cursor cursor, const ScreenChanges& changed);
  // Tells ncurses what the terminal shows since echo_at_once wrote to it;
  // call before any other use of ncurses' screen.
  void catch_up_ncurses();
  void take_changes(const Screen& screen, const ScreenChanges& changed);
  void follow_window_size();
  void draw(bool full_redraw);
  void draw_cell(int row, int column, const Cell& cell);
  void paint_surround(int rows, int columns);
  void draw_notice();
  void show_cursor(bool visible);
  void handle_signals();
  // Ctrl-Z: the terminal as it was found, then the process stopped.
  void hand_back_and_stop();
  bool in_foreground() const;
  void take_back_terminal();
  // Whether the keys typed are read now.
  bool reads_keys() const;
  std::optional<Key> decoded_key();
  // One read of what the terminal has; call it when poll says it has some.
  void read_input();
  bool input_waiting() const;
  void wait_for_input();

  SignalWatch signals_;  // first, so that ncurses leaves our signals alone
  termios original_modes_{};
  NcursesOutput ncurses_output_;
  ::screen* terminal_ = nullptr;
  std::unique_ptr<CgaColours> colours_;
  CellLook surround_;
  std::unique_ptr<CrashRestore> crash_restore_;
  std::unique_ptr<TerminalKeyDecoder> keys_;
  bool more_input_may_wait_ = false;  // the last read filled its buffer
  bool closed_ = false;
  bool terminal_handed_back_ = false;  // stopped, or continued but not yet in the foreground

  std::unique_ptr<Screen> shown_;      // what the game last presented
  ScreenChanges undrawn_;              // the cells of shown_ that ncurses has not been given
  bool ncurses_holds_screen_ = false;  // all the rest, in the window from drawn_first_row_
  int drawn_first_row_ = 0;
  // Where the terminal's cursor stands, shown, while a line is typed.
  std::optional<Cursor> typing_cursor_;
  ScreenChanges echoed_;     // written by echo_at_once, not yet known to ncurses
  std::string cursor_left_;  // one column back, for a character rubbed out
  Cursor cursor_{};
  Viewport viewport_{};
  int cursor_shown_ = -1;  // as last set with curs_set; -1 before the first time
};

}  // namespace hollowmere
