#include "frontends/terminal/play_in_terminal.h"

#include "frontends/terminal/curses_front_end.h"
#include "game/run_game.h"

namespace hollowmere {

int play_in_terminal() {
  CursesFrontEnd terminal;
  play(terminal);
  return 0;
}

}  // namespace hollowmere
