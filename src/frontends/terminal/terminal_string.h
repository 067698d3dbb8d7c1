#pragma once

#include <string>

namespace hollowmere {

// A string capability of the terminal ncurses has set up, as the bytes to
// send it (tputs' work: any padding named in it dropped); empty when the
// terminal has none.
std::string terminal_string(const char* name);

}  // namespace hollowmere
