#pragma once

#include "game/shared/command_handler.h"

namespace hollowmere {

// LOOK: the exit sentence of the current room on a screen of its own, until
// a key is pressed.
bool handle_look(TextConsole& console, GameState& state);

}  // namespace hollowmere
