/*
 * Loads the terminfo entry that TERM names, checks it for cursor movement and frees it again
 * before giving the verdict.
 */
#include "frontends/terminal/terminal_type.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

#include <cstdlib>

namespace hollowmere {

std::optional<std::string> terminal_type_problem() {
  const char* type = std::getenv("TERM");
  if (type == nullptr || *type == '\0') return "TERM is not set";
  const std::string named = std::string("the terminal type '") + type + "'";
  int found = 0;
  // Given a place for its result, setupterm returns an error here; without one it would print a
  // message and exit the process.
  if (setupterm(type, STDOUT_FILENO, &found) != OK)
    return found == -1 ? std::string("the terminfo database cannot be found")
                       : named + " is not known to terminfo";
  const char* move_cursor = tigetstr("cup");
  const bool can_move_cursor = move_cursor != nullptr && move_cursor != reinterpret_cast<char*>(-1);
  del_curterm(cur_term);
  if (!can_move_cursor) return named + " cannot move the cursor";
  return std::nullopt;
}

}  // namespace hollowmere
