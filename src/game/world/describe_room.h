#pragma once

#include "console/text_console.h"
#include "game/shared/game_state.h"

namespace hollowmere {

// Prints the current room's description, one row per line, leaving out a
// row about an item once the player has taken it.
void describe_room(TextConsole& console, const GameState& state);

}  // namespace hollowmere
