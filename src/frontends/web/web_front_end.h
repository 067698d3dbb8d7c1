#pragma once

#include <string>
#include <string_view>

#include "console/front_end.h"
#include "frontends/transcript/spoken_log.h"

namespace hollowmere {

// The game in a web page. The page draws the cells and collects the keys;
// a blocking wait suspends the game (Asyncify) on a promise that the page's
// key handler resolves, so a waiting page runs nothing at all.
//
// Each screen is also handed to the page as a screen reader should speak it
// (SpokenLog), and with it the line typed so far, which the page's text
// input holds for a screen reader to read back.
class WebFrontEnd : public FrontEnd {
 public:
  void present(const Screen& screen, Cursor cursor, const ScreenChanges& changed) override;
  KeyEvent next_key(KeyWait wait) override;
  void line_so_far(std::u32string_view line) override;
  void line_read(std::u32string_view line, LineEnd end) override;

  // The run is over: the page keeps the last screen, without the closing
  // row that no key answers any more.
  void show_run_over();

 private:
  SpokenLog spoken_;
  std::u32string line_so_far_;
  Screen last_shown_{};
  Cursor last_cursor_{};
  bool closed_ = false;
};

}  // namespace hollowmere
