/*
 * Turns signals into flags and a byte in a pipe, to be acted on outside the handler. note_signal
 * sets the flag and writes the byte, which makes wake_descriptor readable; the waiting code can
 * then drain the pipe and take the flags. All of this state is the process's, because a handler is
 * given only the signal's number, so two SignalWatch objects must not overlap.
 */
#include "frontends/terminal/signal_watch.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace hollowmere {

namespace {

// The signals whose default action ends the process, but the crashes
// (CrashRestore's) and SIGKILL; the real-time signals come on top.
constexpr int ending_signals[] = {
    SIGHUP,    SIGINT,    SIGQUIT, SIGTERM, SIGUSR1, SIGUSR2, SIGPIPE,
    SIGALRM,   SIGVTALRM, SIGPROF, SIGXCPU, SIGXFSZ, SIGIO,
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
constexpr int job_control_signals[] = {SIGTSTP, SIGCONT, SIGWINCH};

volatile std::sig_atomic_t ending_signal_number = 0;
volatile std::sig_atomic_t suspend_requested = 0;
volatile std::sig_atomic_t resized = 0;
volatile std::sig_atomic_t continued = 0;
std::atomic<void (*)()> ending_hook = nullptr;
static_assert(std::atomic<void (*)()>::is_always_lock_free, "read in a signal handler");
int wake_pipe[2] = {-1, -1};
struct sigaction previous_actions[NSIG];
bool installed[NSIG];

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
    if (const auto hook = ending_hook.load()) hook();
  }
  const char wake = 1;
  // A full pipe already wakes the wait; nothing is lost by dropping this.
  [[maybe_unused]] const auto written = write(wake_pipe[1], &wake, 1);
  errno = saved_errno;
}

void set_action(int number, void (*handler)(int)) {
  struct sigaction action = {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: a blocked read returns, and the wait looks at the flags
  sigaction(number, &action, nullptr);
}

// The old action is saved even when an ignored signal is left alone, but installed stays false
// then, so the destructor does not touch it.
void watch(int number, bool unless_ignored) {
  sigaction(number, nullptr, &previous_actions[number]);
  if (unless_ignored && previous_actions[number].sa_handler == SIG_IGN) return;
  set_action(number, note_signal);
  installed[number] = true;
}

}  // namespace

SignalWatch::SignalWatch() {
  // Non-blocking at both ends: a handler never hangs on a full pipe, and drain stops at an empty
  // one. The pipe must exist before the first handler that writes to it.
  if (pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
    throw std::system_error(errno, std::generic_category(), "cannot make a pipe");
  ending_signal_number = 0;
  suspend_requested = 0;
  resized = 0;
  continued = 0;
  for (int number : ending_signals) watch(number, true);
  for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) watch(number, true);
  for (int number : job_control_signals) watch(number, false);
}

SignalWatch::~SignalWatch() {
  ending_hook = nullptr;
  // The old actions come back before the pipe closes, so note_signal never writes to a closed
  // descriptor.
  for (int number = 1; number < NSIG; ++number) {
    if (installed[number]) sigaction(number, &previous_actions[number], nullptr);
    installed[number] = false;
  }
  close(wake_pipe[0]);
  close(wake_pipe[1]);
  wake_pipe[0] = wake_pipe[1] = -1;
}

int SignalWatch::wake_descriptor() const { return wake_pipe[0]; }

// Drain before taking the flags: done after, it could swallow the wake of a signal whose flag was
// not yet seen.
void SignalWatch::drain() {
  char buffer[64];
  while (read(wake_pipe[0], buffer, sizeof buffer) > 0) {
  }
}

int SignalWatch::ending_signal() const { return ending_signal_number; }

void SignalWatch::call_when_ending(void (*hook)()) {
  // Stored before the check, so a signal arriving between the two is not missed; the hook may then
  // run twice.
  ending_hook = hook;
  if (hook != nullptr && ending_signal_number != 0) hook();
}

// Requests that pile up between calls count as one.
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

void SignalWatch::stop_process(int stop_signal) {
  struct sigaction watched;
  sigaction(stop_signal, nullptr, &watched);
  // note_signal would only set the flag again; the default action is what stops the process.
  set_action(stop_signal, SIG_DFL);
  raise(stop_signal);  // returns once the process is continued
  sigaction(stop_signal, &watched, nullptr);
}

void end_by_signal(int number) {
  set_action(number, SIG_DFL);
  sigset_t just_this;
  sigemptyset(&just_this);
  sigaddset(&just_this, number);
  // A blocked signal would stay pending and raise would return.
  sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
  raise(number);
  // Only a signal whose default is not to end the process comes back here.
  std::_Exit(128 + number);
}

IgnoredSignal::IgnoredSignal(int number) : number_(number), previous_() {
  struct sigaction ignore = {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  sigaction(number_, &ignore, &previous_);
}

IgnoredSignal::~IgnoredSignal() { sigaction(number_, &previous_, nullptr); }

}  // namespace hollowmere
