#pragma once

#include "console/front_end.h"
#include "frontends/terminal/job_control.h"
#include "frontends/terminal/ncurses_terminal.h"
#include "frontends/terminal/signal_watch.h"
#include "frontends/terminal/terminal_display.h"
#include "frontends/terminal/terminal_input.h"

namespace hollowmere {

// The game in a terminal, through ncurses: the screen drawn in the window
// (TerminalDisplay), the keys read from it (TerminalInput), Ctrl-Z, bg and
// fg (JobControl), and the signals that end the run (SignalWatch), on a
// terminal that ncurses holds (NcursesTerminal) from the first screen to
// the terminal put back as it was found.
class TerminalFrontEnd : public FrontEnd, private JobControl::Actions {
 public:
  TerminalFrontEnd();
  TerminalFrontEnd(const TerminalFrontEnd&) = delete;
  TerminalFrontEnd& operator=(const TerminalFrontEnd&) = delete;

  void present(const Screen& screen, Cursor cursor, const ScreenChanges& changed) override;
  KeyEvent next_key(KeyWait wait) override;

  // The signal that ended the run, or 0.
  int ending_signal() const { return signals_.ending_signal(); }

 private:
  void hand_back_terminal() override;
  void take_back_terminal() override;
  void follow_window_size() override;
  bool in_foreground() const override;
  void stop_process(int stop_signal) override;

  // Whether the keys typed are read now.
  bool reads_keys() const;

  SignalWatch signals_;  // first, so that ncurses leaves its signals alone
  NcursesTerminal terminal_;
  TerminalDisplay display_;
  TerminalInput input_;
  JobControl job_control_;
};

}  // namespace hollowmere
