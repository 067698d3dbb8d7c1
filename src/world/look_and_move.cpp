/*
 * Shows the current room's exit sentence until a key is pressed, and changes the current room when
 * one lies in the given direction.
 */
#include "world/look_and_move.h"

#include "game/pause.h"
#include "world/world_map.h"

namespace hollowmere {

void handle_look(TextConsole& console, GameState& state) {
  console.clear_screen();
  console.print_line(exit_text(state.current_room));
  console.print_line();
  console.print_line("PRESS ANY KEY...");
  wait_for_key(console);
}

void handle_move(GameState& state, Direction direction) {
  // An empty result leaves current_room unchanged, so callers get no sign of a refusal.
  if (const auto room = destination(state.current_room, direction)) state.current_room = *room;
}

}  // namespace hollowmere
