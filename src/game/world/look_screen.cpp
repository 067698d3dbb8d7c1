#include "game/world/look_screen.h"

#include "game/shared/pause.h"
#include "game/world/world_map.h"

namespace hollowmere {

void handle_look(TextConsole& console, GameState& state) {
  console.clear_screen();
  console.print_line(exit_text(state.current_room));
  console.print_line();
  console.print_line("PRESS ANY KEY...");
  wait_for_key(console);
}

}  // namespace hollowmere
