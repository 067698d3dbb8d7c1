#pragma once

#include "console/front_end.h"

namespace hollowmere {

// The game in a web page. The page draws the cells and collects the keys;
// a blocking wait suspends the game (Asyncify) on a promise that the page's
// key handler resolves, so a waiting page runs nothing at all.
class BrowserFrontEnd : public FrontEnd {
 public:
  void present(const Screen& screen, Cursor cursor) override;
  KeyEvent next_key(KeyWait wait) override;

 private:
  bool closed_ = false;
};

}  // namespace hollowmere
