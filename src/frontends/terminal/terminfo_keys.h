#pragma once

#include <vector>

#include "frontends/terminal_keys/terminal_key_decoder.h"

namespace hollowmere {

// The sequences the terminal's terminfo entry gives for the keys the game
// knows: the arrows, the editing keys, F1 to F12, the keypad's corners and
// its Enter, Backspace and Shift-Tab. ncurses must have set the terminal up.
std::vector<KeySequence> terminfo_key_sequences();

}  // namespace hollowmere
