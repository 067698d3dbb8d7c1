#pragma once

namespace hollowmere {

// A whole run on standard input and output as plain text. Gives the
// process's exit status: 0 once the run is over (its input ending too), 1
// with a one-line message on standard error when the input could not be
// read or the output not written.
int play_in_plain_text();

}  // namespace hollowmere
