#pragma once

#include <memory>
#include <optional>

#include "console/screen.h"
#include "console/screen_changes.h"
#include "frontends/terminal/cga_colours.h"
#include "frontends/terminal/echo_at_once.h"
#include "frontends/terminal/viewport.h"

namespace hollowmere {

class NcursesTerminal;

// The game's screen in the terminal's window, through ncurses. The cells are
// drawn only when the game waits, as one update of the cells that changed,
// in the rows the viewport gives the window; around them, in a larger
// window, the surround, and in one too small, a notice instead. What a key
// typed at the prompt changes goes to the terminal at once (EchoAtOnce).
class TerminalDisplay {
 public:
  explicit TerminalDisplay(NcursesTerminal& terminal);
  ~TerminalDisplay();
  TerminalDisplay(const TerminalDisplay&) = delete;
  TerminalDisplay& operator=(const TerminalDisplay&) = delete;

  // Takes the screen the game presents, and draws it unless `on_view` is
  // false (the shell has the terminal): then it is kept for later.
  void present(const Screen& screen, Cursor cursor, const ScreenChanges& changed, bool on_view);
  // Repaints every cell, in the window's size now: after a resize or a
  // resume the terminal may have moved or dropped what it showed.
  void redraw_in_window_size();
  // Before the terminal goes to the shell: ncurses knows all it shows, and
  // nothing more is echoed until the next update.
  void settle();
  // Whether the window is large enough to play in.
  bool fits() const { return viewport_.fits; }

 private:
  // Tells ncurses what the terminal shows since EchoAtOnce wrote to it;
  // call before any other use of ncurses' screen.
  void catch_up_ncurses();
  void take_changes(const Screen& screen, const ScreenChanges& changed);
  void draw(bool full_redraw);
  void draw_cell(int row, int column, const Cell& cell);
  void paint_surround(int rows, int columns);
  void draw_notice();

  NcursesTerminal& terminal_;
  CgaColours colours_;
  CellLook surround_;
  EchoAtOnce echo_;
  std::unique_ptr<Screen> shown_;  // what the game last presented
  ScreenChanges undrawn_;          // the cells of shown_ that ncurses has not been given
  // The game's row on the window's top row, while ncurses holds all the
  // rest of shown_ (in the window's rows from there).
  std::optional<int> held_from_row_;
  Cursor cursor_{};
  Viewport viewport_{};
};

}  // namespace hollowmere
