#pragma once

#include <termios.h>

namespace hollowmere {

// If the game crashes (SIGSEGV, SIGABRT, SIGSYS and the like), the terminal is put
// back as it was found before the process dies: its modes, the cursor, the
// attributes and the normal screen. The handler uses only what is safe in a
// signal handler: bytes prepared beforehand, write and tcsetattr.
class CrashRestore {
 public:
  // Prepares the bytes that undo the terminal's visual mode (from terminfo,
  // so ncurses must be set up) and installs the handlers.
  CrashRestore(int terminal_descriptor, const termios& original_modes);
  ~CrashRestore();
  CrashRestore(const CrashRestore&) = delete;
  CrashRestore& operator=(const CrashRestore&) = delete;

  // Whether the terminal is in the game's mode now (false while suspended).
  void set_active(bool active);
};

}  // namespace hollowmere
