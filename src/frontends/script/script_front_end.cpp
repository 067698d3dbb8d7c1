/*
 * Feeds scripted keys to the game one burst at a time and keeps a copy of each screen presented.
 */
#include "frontends/script/script_front_end.h"

#include <utility>

#include "console/utf8.h"

namespace hollowmere {

ScriptFrontEnd::ScriptFrontEnd(std::vector<Burst> bursts) : bursts_(std::move(bursts)) {}

void ScriptFrontEnd::present(const Screen& screen, Cursor cursor, const ScreenChanges& changed) {
  snapshots_.push_back({screen, cursor, changed});
}

KeyEvent ScriptFrontEnd::next_key(KeyWait wait) {
  for (;;) {
    // bursts_begun_ is one past the current burst's index, and 0 means none has begun.
    if (bursts_begun_ > 0 && next_key_ < bursts_[bursts_begun_ - 1].size())
      return KeyEvent::of(bursts_[bursts_begun_ - 1][next_key_++]);
    // Only a blocking wait moves on to another burst. An empty burst is passed over within that
    // same wait, since the loop goes straight on to the one after it.
    if (wait == KeyWait::dont_block) return KeyEvent::none();
    // The game waits: the player types the next burst, or has gone.
    if (bursts_begun_ == bursts_.size()) return KeyEvent::closed();
    ++bursts_begun_;
    next_key_ = 0;
  }
}

ScriptFrontEnd::Burst keys(std::string_view typed) {
  ScriptFrontEnd::Burst burst;
  for (char32_t character : decode_utf8(typed)) burst.push_back(Key::typed(character));
  return burst;
}

}  // namespace hollowmere
