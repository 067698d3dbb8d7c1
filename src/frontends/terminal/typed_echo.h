#pragma once

#include <optional>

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

}  // namespace hollowmere
