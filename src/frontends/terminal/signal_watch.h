#pragma once

#include <csignal>

namespace hollowmere {

// The signals that end, suspend or resize a run in the terminal. Their
// handlers only note the signal and wake the wait for a key through a pipe,
// so the terminal is never touched from inside a handler and a signal that
// comes just before the wait begins still ends it. There is one per process.
class SignalWatch {
 public:
  // Installs the handlers. Done before ncurses starts, so that ncurses
  // leaves these signals to us.
  SignalWatch();
  ~SignalWatch();
  SignalWatch(const SignalWatch&) = delete;
  SignalWatch& operator=(const SignalWatch&) = delete;

  // Readable whenever a signal has come since the last drain.
  int wake_descriptor() const;
  void drain();

  // The first of SIGINT, SIGTERM, SIGQUIT and SIGHUP that came, or 0.
  int ending_signal() const;
  bool take_suspend_request();
  bool take_resize();
  // Continued after a stop the game did not ask for (SIGSTOP), when the
  // shell will have put its own modes back on the terminal.
  bool take_continued();

  // Stops the process as Ctrl-Z would have, until the shell continues it.
  void stop_process();
};

// A signal ignored for as long as this lives.
class IgnoredSignal {
 public:
  explicit IgnoredSignal(int number);
  ~IgnoredSignal();
  IgnoredSignal(const IgnoredSignal&) = delete;
  IgnoredSignal& operator=(const IgnoredSignal&) = delete;

 private:
  int number_;
  struct sigaction previous_;
};

}  // namespace hollowmere
