#pragma once

#include <string>
#include <string_view>

#include "console/front_end.h"
#include "console/screen.h"
#include "frontends/transcript/transcript.h"

namespace hollowmere {

// The session log as a screen reader speaks it, each time the game waits:
// what the screen now says, in the order a player who cannot see it needs
// it. It is the log's text (Transcript), rows without the blank ones, with
// three changes:
// - a compass (a frame row of asterisks and hyphens around a plus sign,
//   with a letter above it, beside it and below it for each way that leads
//   on) is spoken as those ways in words: "North, west, east, south.";
// - the heading above the compass and the hint below it are left out when
//   they say what they said in the last speech, so a turn begins with the
//   ways and the room;
// - a screen drawn again, even if unchanged, is spoken again: a refused
//   move, an empty line or a word the game ignores are heard as the
//   compass and the room once more, as a sighted player sees the screen
//   drawn again.
// The player's own typing is not spoken: the page's text input speaks it.
class SpokenLog {
 public:
  // What to say for the screen the game is about to wait on, UTF-8;
  // empty when nothing on it is new.
  std::string speech(const Screen& screen, Cursor cursor);
  // The line typed at the last screen shown, as the game was given it.
  void line_read(std::u32string_view line, LineEnd end) { transcript_.line_read(line, end); }

 private:
  std::string spoken_screen(std::string_view rows);

  Transcript transcript_{false};
  std::string last_heading_;
  std::string last_hint_;
};

}  // namespace hollowmere
