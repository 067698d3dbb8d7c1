#pragma once

#include "console/front_end.h"

namespace hollowmere {

// The game in a terminal, through ncurses.
class CursesFrontEnd : public FrontEnd {
 public:
  CursesFrontEnd();
  ~CursesFrontEnd() override;
  CursesFrontEnd(const CursesFrontEnd&) = delete;
  CursesFrontEnd& operator=(const CursesFrontEnd&) = delete;

  void present(const Screen& screen, Cursor cursor) override;
  KeyEvent next_key(KeyWait wait) override;

 private:
  bool closed_ = false;
};

}  // namespace hollowmere
