#pragma once

#include "game/shared/command_handler.h"

namespace hollowmere {

// HELP: the commands the game understands, in general terms; the same
// screen wherever the player is.
bool show_help(TextConsole& console, GameState& state);

// INVENTORY: what the player carries, always in the same order.
bool show_inventory(TextConsole& console, GameState& state);

}  // namespace hollowmere
