#pragma once

#include <optional>
#include <string>

namespace hollowmere {

// What keeps the terminal type named by TERM from showing the game's
// screen, in a few words for an error message: unknown to terminfo, or a
// type that cannot move the cursor (a printing terminal, "dumb"). Nothing
// when the game can be played on it. The terminal itself is not touched.
std::optional<std::string> terminal_type_problem();

}  // namespace hollowmere
