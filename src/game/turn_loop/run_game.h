#pragma once

#include <string>
#include <string_view>

#include "console/front_end.h"
#include "console/text_console.h"
#include "game/shared/game_state.h"

namespace hollowmere {

// One whole run: the title screen, then turn after turn until the player
// quits or wins. It ends by throwing RunEnded from the console.
[[noreturn]] void run_game(TextConsole& console);
// The same run on a fresh state the caller holds, so that the fuzzer can
// check it between keys; the game itself never needs this.
[[noreturn]] void run_game(TextConsole& console, GameState& state);

// A run on the given front end, from start-up until it is over, however
// it ends.
RunEnded::How play(FrontEnd& front_end);

// The empty row, the "> " prompt and one line; the line, normalised, becomes
// the turn's command.
void read_command(TextConsole& console, GameState& state);

// Letters a to z in capitals, blanks (and only blanks) gone from both ends.
std::string normalise_command(std::string_view line);

// Offers the command to the quit words and the handlers, in their order.
void dispatch_command(TextConsole& console, GameState& state);

}  // namespace hollowmere
