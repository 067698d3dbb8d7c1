#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "console/screen.h"
#include "console/screen_changes.h"

namespace hollowmere {

// The change a key typed at the prompt makes, when it is one the terminal
// can be sent at once, as a player's own terminal would echo it: the cells
// from `first` up to `last` on the cursor's row, from the cursor on, or the
// cell just before it; or nothing at all.
struct TypedEcho {
  enum class Kind { nothing, typed, rubbed_out };
  Kind kind;
  int row = 0;
  int first = 0;
  int last = 0;

  friend bool operator==(const TypedEcho&, const TypedEcho&) = default;
};

// `before` is where the terminal's cursor stands, `after` where the console
// has put it since, and `changed` what changed on the way. Anything else,
// such as a row wrapped, the screen scrolled or the cursor hidden, is left
// for a full update.
std::optional<TypedEcho> typed_echo(Cursor before, Cursor after, const ScreenChanges& changed);

// The bytes that show the echo of `row`'s cells to a terminal whose cursor
// stands where the echo begins, in the state every update of ncurses leaves
// it in: the characters themselves, and for one rubbed out `cursor_left`, a
// blank and `cursor_left` again. Nothing unless each cell is in the colours
// that state is in (`in_usual_colours`) and shows as a character of plain
// ASCII, and a rubbed-out cell has a `cursor_left` to go back with.
std::optional<std::string> echo_bytes(const TypedEcho& echo, const ScreenRow& row,
                                      const std::function<bool(const Cell&)>& in_usual_colours,
                                      std::string_view cursor_left);

}  // namespace hollowmere
