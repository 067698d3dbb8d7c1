#pragma once

#include <termios.h>

#include <memory>
#include <optional>
#include <stdexcept>

#include "console/front_end.h"
#include "frontends/terminal/cga_colours.h"
#include "frontends/terminal/signal_watch.h"
#include "frontends/terminal/terminal_key_decoder.h"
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

  // The signal that ended the run, or 0.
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
  ::screen* terminal_ = nullptr;
  std::unique_ptr<CgaColours> colours_;
  CellLook surround_;
  std::unique_ptr<CrashRestore> crash_restore_;
  std::unique_ptr<TerminalKeyDecoder> keys_;
  bool more_input_may_wait_ = false;  // the last read filled its buffer
  bool closed_ = false;
  bool terminal_handed_back_ = false;  // stopped, or continued but not yet in the foreground

  std::unique_ptr<Screen> shown_;  // what the game last presented
  std::unique_ptr<Screen> drawn_;  // what ncurses was last given, if it still holds it
  int drawn_first_row_ = 0;
  Cursor cursor_{};
  Viewport viewport_{};
  int cursor_shown_ = -1;  // as last set with curs_set; -1 before the first time
};

}  // namespace hollowmere
