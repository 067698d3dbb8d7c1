#pragma once

namespace hollowmere {

// A whole run in the terminal; gives the process's exit status.
int play_in_terminal();

}  // namespace hollowmere
