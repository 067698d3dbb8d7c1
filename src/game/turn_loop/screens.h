#pragma once

#include "console/text_console.h"
#include "game/shared/game_state.h"

namespace hollowmere {

// The title, the credit and the story so far; waits for a key.
void show_title_screen(TextConsole& console);

// Rows 1 to 8 of every turn: the heading, the compass of the ways that lead
// on, and the hint. Leaves the cursor at the start of row 9.
void draw_main_screen(TextConsole& console, const GameState& state);

}  // namespace hollowmere
