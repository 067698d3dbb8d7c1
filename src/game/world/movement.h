#pragma once

#include "game/shared/game_state.h"
#include "game/world/direction.h"

namespace hollowmere {

// Moves the player if a passage leads that way; a refused move says nothing.
void handle_move(GameState& state, Direction direction);

}  // namespace hollowmere
