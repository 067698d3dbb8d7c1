#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "console/front_end.h"

namespace hollowmere {

// What the player saw at one pause.
struct Snapshot {
  Screen screen;
  Cursor cursor;
  ScreenChanges changed;  // since the snapshot before
};

// Plays a game from a script of keys and keeps every screen it shows. The
// script is a list of bursts: the keys of one burst are all typed at once,
// while the game waits; the next burst only when it waits again. When the
// script runs out, the window closes.
class ScriptFrontEnd : public FrontEnd {
 public:
  using Burst = std::vector<Key>;

  explicit ScriptFrontEnd(std::vector<Burst> bursts);

  void present(const Screen& screen, Cursor cursor, const ScreenChanges& changed) override;
  KeyEvent next_key(KeyWait wait) override;

  const std::vector<Snapshot>& snapshots() const { return snapshots_; }

 private:
  std::vector<Burst> bursts_;
  std::size_t bursts_begun_ = 0;
  std::size_t next_key_ = 0;  // in the last burst begun
  std::vector<Snapshot> snapshots_;
};

// A burst from text: each character one key (UTF-8), Enter written "\r".
ScriptFrontEnd::Burst keys(std::string_view typed);

}  // namespace hollowmere
