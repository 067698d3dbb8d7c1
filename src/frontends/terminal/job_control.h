#pragma once

namespace hollowmere {

class SignalWatch;

// Ctrl-Z, bg and fg for a game that holds the terminal: the terminal handed
// back to the shell before the game stops, and taken back, and everything
// repainted, only once the game has the terminal again. Continued in the
// background, the game stops again at once, as a program that needs the
// terminal does; ended while stopped (kill %1), it ends without a look at
// the terminal, which is the shell's. A stop the game did not ask for
// (SIGSTOP) is taken as the shell having had the terminal too.
class JobControl {
 public:
  // What job control does to the terminal and to the process.
  class Actions {
   public:
    // The terminal as it was found, for the shell.
    virtual void hand_back_terminal() = 0;
    // The game's modes again, and every cell repainted in the window's size now.
    virtual void take_back_terminal() = 0;
    virtual void follow_window_size() = 0;
    // Whether the game's process group is the terminal's foreground one.
    virtual bool in_foreground() const = 0;
    // Returns once the process has been continued.
    virtual void stop_process(int stop_signal) = 0;

   protected:
    ~Actions() = default;
  };

  JobControl(SignalWatch& signals, Actions& actions) : signals_(signals), actions_(actions) {}

  // Acts on the signals that have come since the last call: stops, resumes,
  // resizes. False once a signal has come that ends the run.
  bool handle_signals();
  // Whether the shell has the terminal: nothing is drawn or read meanwhile.
  bool terminal_handed_back() const { return handed_back_; }

 private:
  SignalWatch& signals_;
  Actions& actions_;
  bool handed_back_ = false;  // stopped, or continued but not yet in the foreground
};

}  // namespace hollowmere
