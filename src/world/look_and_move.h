#pragma once

#include "console/text_console.h"
#include "game/game_state.h"
#include "world/direction.h"

namespace hollowmere {

// The exit sentence of the current room on a screen of its own.
void handle_look(TextConsole& console, GameState& state);

// Moves the player if a passage leads that way; a refused move says nothing.
void handle_move(GameState& state, Direction direction);

}  // namespace hollowmere
