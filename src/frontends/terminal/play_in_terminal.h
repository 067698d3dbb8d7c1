#pragma once

namespace hollowmere {

// A whole run in the terminal. Gives the process's exit status: 0 after
// quitting or the ending (or the terminal's input ending), 1 with a one-line
// message on standard error when the terminal cannot be used. A signal that
// ends the run (Ctrl-C, SIGTERM, SIGHUP...) ends the process too, by that
// signal, once the terminal is back as it was.
int play_in_terminal();

}  // namespace hollowmere
