#pragma once

#include "console/text_console.h"
#include "game/shared/game_state.h"

namespace hollowmere {

// Every command handler is offered the turn's command (state.command). If the
// command is one of its own it acts and answers true, and the turn is over;
// otherwise it answers false, having done nothing.
using CommandHandler = bool (*)(TextConsole& console, GameState& state);

}  // namespace hollowmere
