#pragma once

#include "console/text_console.h"
#include "game/shared/game_state.h"

namespace hollowmere {

// The look command's screen: the exit sentence of the current room on a
// screen of its own, until a key is pressed.
void handle_look(TextConsole& console, GameState& state);

}  // namespace hollowmere
