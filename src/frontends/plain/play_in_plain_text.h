#pragma once

namespace hollowmere {

// A whole run on standard input and output as plain text; gives the
// process's exit status.
int play_in_plain_text();

}  // namespace hollowmere
