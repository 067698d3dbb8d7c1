#include "frontends/terminal/signal_watch.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace hollowmere {

namespace {

constexpr int watched_signals[] = {SIGINT, SIGTERM, SIGQUIT, SIGHUP, SIGTSTP, SIGCONT, SIGWINCH};
constexpr int ending_signals = 4;  // the first four of watched_signals
constexpr int signal_count = sizeof(watched_signals) / sizeof(watched_signals[0]);

volatile std::sig_atomic_t ending_signal_number = 0;
volatile std::sig_atomic_t suspend_requested = 0;
volatile std::sig_atomic_t resized = 0;
volatile std::sig_atomic_t continued = 0;
int wake_pipe[2] = {-1, -1};
struct sigaction previous_actions[signal_count];
bool was_ignored[signal_count];

void note_signal(int number) {
  const int saved_errno = errno;
  if (number == SIGTSTP) {
    suspend_requested = 1;
  } else if (number == SIGWINCH) {
    resized = 1;
  } else if (number == SIGCONT) {
    continued = 1;
  } else if (ending_signal_number == 0) {
    ending_signal_number = number;
  }
  const char wake = 1;
  // A full pipe already wakes the wait; nothing is lost by dropping this.
  [[maybe_unused]] const auto written = write(wake_pipe[1], &wake, 1);
  errno = saved_errno;
}

void install(int number) {
  struct sigaction action = {};
  action.sa_handler = note_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked read returns, and the wait looks at the flags
  sigaction(number, &action, nullptr);
}

}  // namespace

SignalWatch::SignalWatch() {
  if (pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
    throw std::system_error(errno, std::generic_category(), "cannot make a pipe");
  ending_signal_number = 0;
  suspend_requested = 0;
  resized = 0;
  continued = 0;
  for (int i = 0; i < signal_count; ++i) {
    sigaction(watched_signals[i], nullptr, &previous_actions[i]);
    // A signal ignored by whoever started the game (nohup, a script) stays ignored.
    was_ignored[i] = i < ending_signals && previous_actions[i].sa_handler == SIG_IGN;
    if (!was_ignored[i]) install(watched_signals[i]);
  }
}

SignalWatch::~SignalWatch() {
  for (int i = 0; i < signal_count; ++i) sigaction(watched_signals[i], &previous_actions[i], nullptr);
  close(wake_pipe[0]);
  close(wake_pipe[1]);
  wake_pipe[0] = wake_pipe[1] = -1;
}

int SignalWatch::wake_descriptor() const { return wake_pipe[0]; }

void SignalWatch::drain() {
  char buffer[64];
  while (read(wake_pipe[0], buffer, sizeof buffer) > 0) {
  }
}

int SignalWatch::ending_signal() const { return ending_signal_number; }

bool SignalWatch::take_suspend_request() {
  if (suspend_requested == 0) return false;
  suspend_requested = 0;
  return true;
}

bool SignalWatch::take_continued() {
  if (continued == 0) return false;
  continued = 0;
  return true;
}

bool SignalWatch::take_resize() {
  if (resized == 0) return false;
  resized = 0;
  return true;
}

void SignalWatch::stop_process() {
  struct sigaction stop = {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, nullptr);
  raise(SIGTSTP);  // returns once the process is continued
  install(SIGTSTP);
}

IgnoredSignal::IgnoredSignal(int number) : number_(number), previous_() {
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(number_, &ignore, &previous_);
}

IgnoredSignal::~IgnoredSignal() { sigaction(number_, &previous_, nullptr); }

}  // namespace hollowmere
