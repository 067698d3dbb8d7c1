#include "frontends/terminal/echo_at_once.h"

#include <algorithm>
#include <utility>

#include "frontends/terminal/terminal_output.h"
#include "frontends/terminal/typed_echo.h"

namespace hollowmere {

EchoAtOnce::EchoAtOnce(TerminalOutput& output, std::string cursor_left)
    : output_(output), cursor_left_(std::move(cursor_left)) {}

// Only while a line is typed, and only for the cells in the colours every
// update of ncurses leaves the terminal in (its pair 0, which CgaColours
// gives the game's usual colours where the terminal has the colours for them).
bool EchoAtOnce::write(const Screen& screen, Cursor cursor, const ScreenChanges& changed, CgaColours& colours,
                       Screen& shown) {
  if (!typing_cursor_ || !output_.can_mute()) return false;
  const auto echo = typed_echo(*typing_cursor_, cursor, changed);
  if (!echo) return false;
  if (echo->kind == TypedEcho::Kind::nothing) return true;
  const ScreenRow& cells = screen[echo->row];
  const auto in_usual_colours = [&colours](const Cell& cell) {
    const CellLook look = colours.look(cell.foreground, cell.background);
    return look.pair == 0 && look.attributes == A_NORMAL;
  };
  const auto bytes = echo_bytes(*echo, cells, in_usual_colours, cursor_left_);
  if (!bytes) return false;
  output_.write(*bytes);

  std::copy(cells.begin() + echo->first, cells.begin() + echo->last, shown[echo->row].begin() + echo->first);
  written_.add(echo->row, echo->first, echo->last);
  typing_cursor_ = cursor;
  return true;
}

}  // namespace hollowmere
