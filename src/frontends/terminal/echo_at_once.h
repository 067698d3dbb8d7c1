#pragma once

#include <optional>
#include <string>

#include "console/screen.h"
#include "console/screen_changes.h"
#include "frontends/terminal/cga_colours.h"

namespace hollowmere {

class TerminalOutput;

// What a key typed at the prompt changes (a character, a paste, a
// Backspace), written to the terminal at once as the bytes ncurses would
// have sent, without its update of the whole screen: that is what makes the
// echo as quick as a terminal's own. ncurses is told of it only when it next
// draws (TerminalDisplay).
class EchoAtOnce {
 public:
  // `cursor_left`: the terminal's way one column back, if it has one.
  EchoAtOnce(TerminalOutput& output, std::string cursor_left);

  // Where the terminal's cursor stands, shown, while a line is typed;
  // nothing while there is no line, or the screen is not all drawn.
  void typing_at(std::optional<Cursor> cursor) { typing_cursor_ = cursor; }
  const std::optional<Cursor>& typing_cursor() const { return typing_cursor_; }

  // Writes the change from `screen`, when it is the echo of a typed key
  // (see typed_echo and echo_bytes), and keeps the cells written in
  // `shown`; false when it is left for an update.
  bool write(const Screen& screen, Cursor cursor, const ScreenChanges& changed, CgaColours& colours,
             Screen& shown);

  // The cells written since the last forget_written, which ncurses has yet
  // to be told of.
  const ScreenChanges& written() const { return written_; }
  void forget_written() { written_.clear(); }

 private:
  TerminalOutput& output_;
  std::string cursor_left_;
  std::optional<Cursor> typing_cursor_;
  ScreenChanges written_;
};

}  // namespace hollowmere
