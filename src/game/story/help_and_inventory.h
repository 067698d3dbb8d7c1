#pragma once

#include "console/text_console.h"
#include "game/shared/game_state.h"

namespace hollowmere {

// The commands the game understands, in general terms.
void show_help(TextConsole& console);

// What the player carries, always in the same order.
void show_inventory(TextConsole& console, const GameState& state);

}  // namespace hollowmere
