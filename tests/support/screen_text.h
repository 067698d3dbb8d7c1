#pragma once

#include <string>
#include <vector>

#include "console/screen.h"
#include "console/text_console.h"
#include "frontends/script/script_front_end.h"

namespace hollowmere::testing {

// A row as the player reads it (1 to 25), trailing blanks dropped.
std::string row_text(const Screen& screen, int row);

// The whole screen, rows joined by line ends, trailing blanks and empty rows
// at the bottom dropped.
std::string screen_text(const Screen& screen);

// Every cell of the screen in these colours.
bool all_cells_coloured(const Screen& screen, Colour foreground, Colour background);

struct Played {
  std::vector<Snapshot> screens;  // one at every pause
  RunEnded::How how;
};

// A whole game from its title screen, with the given bursts of keys.
Played play_game(std::vector<ScriptFrontEnd::Burst> bursts);

// The same, each burst given as text; "\r" is Enter.
Played play_game_typing(const std::vector<std::string>& bursts);

// The winning route that the tests, the benchmarks, the pictures and the
// fuzzer all play (tests/walkthrough.keys), from the key that ends the title
// screen to the one that answers the closing row.
std::vector<ScriptFrontEnd::Burst> walkthrough();

}  // namespace hollowmere::testing
