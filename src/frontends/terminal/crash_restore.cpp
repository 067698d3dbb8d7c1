/*
 * Keeps what the crash handler needs in file-level variables, since a handler is passed little
 * more than the signal's number. The constructor fills in the bytes and modes, then installs the
 * handlers; the destructor puts the previous handlers back. As the state is shared, only one
 * CrashRestore may exist at a time.
 */
#include "frontends/terminal/crash_restore.h"

#include <curses.h>
#include <term.h>  // tputs
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <initializer_list>

namespace hollowmere {

namespace {

constexpr int crash_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGSYS, SIGTRAP};
constexpr int crash_signal_count = sizeof(crash_signals) / sizeof(crash_signals[0]);

char restore_bytes[512];
std::size_t restore_length = 0;
int terminal = -1;
termios original{};
volatile std::sig_atomic_t active = 0;
struct sigaction previous_actions[crash_signal_count];

int append_byte(int byte) {
  if (restore_length < sizeof restore_bytes) restore_bytes[restore_length++] = static_cast<char>(byte);
  return byte;
}

void append_capability(const char* name) {
  char* value = tigetstr(name);
  // tigetstr gives null for a capability the terminal lacks and -1 for a name that is not a string
  // capability; either adds nothing.
  if (value != nullptr && value != reinterpret_cast<char*>(-1)) tputs(value, 1, append_byte);
}

void restore_and_die(int number) {
  // While suspended the terminal is left alone, but the process still dies of the signal.
  if (active != 0) {
    [[maybe_unused]] const auto written = write(terminal, restore_bytes, restore_length);
    tcsetattr(terminal, TCSANOW, &original);
  }
  // The default action has to be back before the raise, or the signal would enter this handler
  // again.
  signal(number, SIG_DFL);
  raise(number);  // delivered with its default action when the handler returns
}

}  // namespace

CrashRestore::CrashRestore(int terminal_descriptor, const termios& original_modes) {
  terminal = terminal_descriptor;
  original = original_modes;
  restore_length = 0;
  // Attributes off, cursor shown, keypad back to normal, normal screen back.
  for (const char* name : {"sgr0", "op", "cnorm", "rmkx", "rmcup"}) append_capability(name);
  for (int i = 0; i < crash_signal_count; ++i) {
    struct sigaction action = {};
    action.sa_handler = restore_and_die;
    sigemptyset(&action.sa_mask);
    // The action saved at index i belongs to crash_signals[i]; the destructor relies on that
    // pairing.
    sigaction(crash_signals[i], &action, &previous_actions[i]);
  }
  active = 1;
}

CrashRestore::~CrashRestore() {
  active = 0;
  for (int i = 0; i < crash_signal_count; ++i) sigaction(crash_signals[i], &previous_actions[i], nullptr);
}

void CrashRestore::set_active(bool now_active) { active = now_active ? 1 : 0; }

}  // namespace hollowmere
