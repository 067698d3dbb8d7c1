#pragma once

#include "console/text_console.h"
#include "game/shared/game_state.h"

namespace hollowmere {

// Examining, taking, reading, talking and using: the first response whose
// command, room and condition all hold. Nothing happens otherwise.
void handle_object_commands(TextConsole& console, GameState& state);

}  // namespace hollowmere
