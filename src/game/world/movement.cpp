#include "game/world/movement.h"

#include "game/world/world_map.h"

namespace hollowmere {

void handle_move(GameState& state, Direction direction) {
  if (const auto room = destination(state.current_room, direction)) state.current_room = *room;
}

}  // namespace hollowmere
