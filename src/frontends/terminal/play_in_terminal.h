#pragma once

namespace hollowmere {

// A whole run in the terminal. Gives the process's exit status: 0 after
// quitting or the ending (or the terminal's input ending), 128 plus the
// signal's number after SIGINT, SIGTERM, SIGQUIT or SIGHUP, 1 with a
// one-line message on standard error when the terminal cannot be used.
int play_in_terminal();

}  // namespace hollowmere
