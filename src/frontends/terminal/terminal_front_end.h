#pragma once

#include <termios.h>

#include <memory>
#include <optional>
#include <stdexcept>

#include "console/front_end.h"
#include "frontends/terminal/cga_colours.h"
#include "frontends/terminal/signal_watch.h"
#include "frontends/terminal/viewport.h"

struct screen;

namespace hollowmere {

class CrashRestore;

// The terminal cannot be used: not a terminal, or a type terminfo lacks.
struct TerminalUnavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The game in a terminal, through ncurses. It draws the console's cells
// only when the game waits, as one update of the cells that changed, in
// any window size, and turns the terminal's keys into the game's.
class TerminalFrontEnd : public FrontEnd {
 public:
  TerminalFrontEnd();
  ~TerminalFrontEnd() override;
  TerminalFrontEnd(const TerminalFrontEnd&) = delete;
  TerminalFrontEnd& operator=(const TerminalFrontEnd&) = delete;

  void present(const Screen& screen, Cursor cursor) override;
  KeyEvent next_key(KeyWait wait) override;

  // The signal that ended the run (SIGINT, SIGTERM, SIGQUIT, SIGHUP), or 0.
  int ending_signal() const { return signals_.ending_signal(); }

 private:
  void set_modes();
  void follow_window_size();
  void draw(bool full_redraw);
  void draw_cell(int row, int column, const Cell& cell);
  void paint_surround(int rows, int columns);
  void draw_notice();
  void show_cursor(bool visible);
  void handle_signals();
  void suspend();
  std::optional<Key> read_key(bool block);
  std::optional<Key> wait_for_key();

  SignalWatch signals_;  // first, so that ncurses leaves our signals alone
  termios original_modes_{};
  ::screen* terminal_ = nullptr;
  std::unique_ptr<CgaColours> colours_;
  CellLook surround_;
  std::unique_ptr<CrashRestore> crash_restore_;
  bool closed_ = false;

  std::unique_ptr<Screen> shown_;  // what the game last presented
  std::unique_ptr<Screen> drawn_;  // what ncurses was last given, if it still holds it
  int drawn_first_row_ = 0;
  Cursor cursor_{};
  Viewport viewport_{};
  int cursor_shown_ = -1;  // as last set with curs_set; -1 before the first time
};

}  // namespace hollowmere
