/*
 * Turns a direction word into a change of current_room, with the world map alone deciding where it
 * leads. It prints nothing itself: the new room appears when the run loop draws the next turn.
 */
#include "game/world/movement.h"

#include "game/world/world_map.h"

namespace hollowmere {

bool handle_move(TextConsole&, GameState& state) {
  for (const DirectionWords& way : direction_words) {
    if (!way.words.contains(state.command)) continue;
    // An empty result leaves current_room as it was, so the room never becomes 0. From room 1, "N"
    // gives 2; from room 2, "E" gives nothing and the player stays there.
    if (const auto room = destination(state.current_room, way.direction)) state.current_room = *room;
    // True for a refused move as well, so dispatch_command does not offer the direction word to
    // the object commands.
    return true;
  }
  return false;
}

}  // namespace hollowmere
