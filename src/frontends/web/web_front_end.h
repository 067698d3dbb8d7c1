#pragma once

#include "console/front_end.h"
#include "frontends/transcript/transcript.h"

namespace hollowmere {

// The game in a web page. The page draws the cells and collects the keys;
// a blocking wait suspends the game (Asyncify) on a promise that the page's
// key handler resolves, so a waiting page runs nothing at all.
//
// Each screen is also handed to the page as the text plain-text mode writes
// for it, for the page to read out to a screen reader.
class WebFrontEnd : public FrontEnd {
 public:
  void present(const Screen& screen, Cursor cursor, const ScreenChanges& changed) override;
  KeyEvent next_key(KeyWait wait) override;
  void line_read(std::u32string_view line, LineEnd end) override;

  // The run is over: the page keeps the last screen, without the closing
  // row that no key answers any more.
  void show_run_over();

 private:
  // The player's own typing is not read out again: the page's text input
  // has already spoken it.
  Transcript transcript_{false};
  Screen last_shown_{};
  Cursor last_cursor_{};
  bool closed_ = false;
};

}  // namespace hollowmere
