#pragma once

#include <csignal>

namespace hollowmere {

// The signals that end, suspend or resize a run in the terminal. Their
// handlers only note the signal and wake the wait for a key through a pipe,
// so the terminal is never touched from inside a handler and a signal that
// comes just before the wait begins still ends it. There is one per process.
//
// Every signal whose default action ends the process ends the run (but the
// crashes, which CrashRestore sees to): Ctrl-C, Ctrl-\, a hang-up, kill's
// SIGTERM, and the rest (SIGUSR1, SIGALRM, SIGPIPE, SIGXCPU, the real-time
// signals...). One that whoever started the game ignores (nohup, a script)
// stays ignored.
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

  // The first signal that came to end the run, or 0.
  int ending_signal() const;
  // Called when the first signal that ends the run comes, from its handler,
  // so it must be async-signal-safe; at once if one has come already. One
  // at a time; nullptr for none.
  void call_when_ending(void (*hook)());
  bool take_suspend_request();
  bool take_resize();
  // Continued after a stop, ours (Ctrl-Z) or not (SIGSTOP): the shell
  // will have had the terminal meanwhile.
  bool take_continued();

  // Stops the process, until it is continued, by this signal's default
  // action: SIGTSTP as Ctrl-Z would have, SIGTTOU as the terminal would
  // for a job in the background that needs it.
  void stop_process(int stop_signal);
};

// Ends the process by this signal with its default action, as if it had
// never been caught, so that the parent sees what ended it (a shell loop
// stops at a Ctrl-C). Call it once the terminal is back as it was.
[[noreturn]] void end_by_signal(int number);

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
