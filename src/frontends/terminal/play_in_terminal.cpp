#include "frontends/terminal/play_in_terminal.h"

#include <clocale>
#include <cstdio>
#include <exception>

#include "frontends/terminal/signal_watch.h"
#include "frontends/terminal/terminal_front_end.h"
#include "game/turn_loop/run_game.h"

namespace hollowmere {

int play_in_terminal() {
  std::setlocale(LC_ALL, "");
  int ending_signal = 0;
  try {
    TerminalFrontEnd terminal;
    play(terminal);
    ending_signal = terminal.ending_signal();
  } catch (const std::exception& problem) {
    // Reported once the terminal is back as it was (TerminalUnavailable
    // for one that could not be used).
    std::fprintf(stderr, "hollowmere: %s\n", problem.what());
    return 1;
  }
  // The terminal is back as it was: now the signal may do what it came for.
  if (ending_signal != 0) end_by_signal(ending_signal);
  return 0;
}

}  // namespace hollowmere
