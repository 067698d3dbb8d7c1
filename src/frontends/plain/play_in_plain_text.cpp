#include "frontends/plain/play_in_plain_text.h"

#include <unistd.h>

#include <cstdio>

#include "frontends/plain/plain_front_end.h"
#include "game/turn_loop/run_game.h"

namespace hollowmere {

int play_in_plain_text() {
  // At a terminal the typing already shows where it is typed; anywhere else
  // the log writes it after the prompt itself.
  const bool typing_shows_itself = isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
  PlainFrontEnd plain(STDIN_FILENO, STDOUT_FILENO, !typing_shows_itself);
  play(plain);
  plain.flush();
  if (const auto failure = plain.failure()) {
    std::fprintf(stderr, "hollowmere: %s\n", failure->c_str());
    return 1;
  }
  return 0;
}

}  // namespace hollowmere
