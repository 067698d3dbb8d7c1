#pragma once

#include "game/shared/command_handler.h"

namespace hollowmere {

// Examining, taking, reading, talking and using: the first response whose
// command, room and condition all hold. Nothing happens otherwise, and the
// command is not taken.
bool handle_object_commands(TextConsole& console, GameState& state);

}  // namespace hollowmere
