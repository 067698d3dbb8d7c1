#pragma once

#include <string_view>

#include "console/key.h"
#include "console/screen.h"
#include "console/screen_changes.h"

namespace hollowmere {

enum class KeyWait { block, dont_block };

// How a line typed at the prompt came to an end.
enum class LineEnd { enter, window_closed };

// What a front end hands back when asked for a key.
struct KeyEvent {
  enum class Kind { key, no_key, window_closed };
  Kind kind;
  Key key = Key::typed(0);  // for Kind::key only

  static constexpr KeyEvent of(Key key) { return {Kind::key, key}; }
  static constexpr KeyEvent none() { return {Kind::no_key}; }
  static constexpr KeyEvent closed() { return {Kind::window_closed}; }
};

// The console's window on the world: a terminal, a pipe, a web page or a
// test script. It shows what the console holds and delivers the player's
// keys; every rule of the screen and the keyboard lives in TextConsole.
class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  // Shows the screen. Called only when the game is about to wait, so the
  // player never sees a half-drawn screen. `changed` holds every cell that
  // may differ from the screen of the last call (all of them at the first).
  virtual void present(const Screen& screen, Cursor cursor, const ScreenChanges& changed) = 0;

  // The next key the player pressed, oldest first. KeyWait::block waits
  // (without using the processor) until there is one; dont_block answers
  // no_key at once when nothing has been typed. window_closed once the
  // player has gone, and from then on.
  virtual KeyEvent next_key(KeyWait wait) = 0;

  // The line as typed so far, each time the line editor waits for its
  // next key: for a front end that keeps the line in a text input of its
  // own, for a screen reader to read back.
  virtual void line_so_far(std::u32string_view /*line*/) {}

  // The line the game was given, as the line editor left it (Backspace
  // applied, Tab as blanks, at most 255 characters), when Enter ends it;
  // or what had been typed when the window closes before Enter. For a
  // front end that keeps a record of the session.
  virtual void line_read(std::u32string_view /*line*/, LineEnd /*end*/) {}
};

}  // namespace hollowmere
