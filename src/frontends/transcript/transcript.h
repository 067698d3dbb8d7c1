#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/front_end.h"
#include "console/screen.h"

namespace hollowmere {

// The screens of a run written out as a session log: each screen once, in
// reading order, rows without their trailing blanks, a rule where the game
// drew a new screen, each command after the "> " it was typed at, and each
// line typed at a pause below the screen it ended.
//
// The game shows a screen only when it waits, and the player's finished
// line never reaches a shown screen (the next turn has wiped it by the time
// the game waits again), so the log writes the line as the console reports
// it: the line the game was given, not the keys that made it. A later
// screen that still holds what the log already has (the closing row added
// under the last command, say) only adds its new rows.
class Transcript {
 public:
  // With echoes_typing off, the terminal the player types at shows the
  // typing and its line end itself.
  explicit Transcript(bool echoes_typing);

  void show(const Screen& screen, Cursor cursor);
  // The line typed at the last screen shown, as the game was given it.
  void line_read(std::u32string_view line, LineEnd end);
  // A line typed at a pause, where the game reads no line, a key at a time
  // as it comes, and then its end: the log shows it as it was typed (cut at
  // the 255 characters a line can hold), on the row below the screen.
  void typed_at_pause(char32_t character);
  void pause_line_ended(LineEnd end);

  // What was written since the last call, UTF-8.
  std::string take_output();

 private:
  bool continues_what_is_shown(const Screen& screen, Cursor cursor) const;
  void write_row(const std::u32string& text);
  void write(std::u32string_view text);

  bool echoes_typing_;
  std::string output_;
  bool anything_written_ = false;
  // The rows of the current screen the log has written, from the top, as
  // the screen had them; the row of the line being typed holds only what
  // stood before the typing.
  std::vector<std::u32string> written_rows_;
  std::size_t typing_row_ = 0;
  bool has_typing_row_ = false;
  bool line_being_typed_ = false;
  std::size_t typed_at_pause_ = 0;  // characters of the line typed at this pause
};

// The row of a text rule between two screens.
inline constexpr char transcript_rule[] =
    "================================================================================";

}  // namespace hollowmere
