#include "frontends/terminal/curses_front_end.h"
#include "game/run_game.h"

int main() {
  hollowmere::CursesFrontEnd terminal;
  hollowmere::play(terminal);
  return 0;
}
