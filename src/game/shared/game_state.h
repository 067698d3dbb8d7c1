#pragma once

#include <string>

namespace hollowmere {

// Everything that changes during a run. A run always starts here: in the
// cabin ruins, with nothing carried. Items once taken are never lost.
struct GameState {
  int current_room = 1;        // 1 to 44
  bool has_diary = false;      // taken in room 26
  bool has_key = false;        // taken in room 5
  bool has_music_box = false;  // taken in room 31
  bool has_photo = false;      // taken in room 26
  bool ghost_present = true;   // he never leaves his chamber
  std::string command;         // this turn's command: trimmed, in capitals
};

}  // namespace hollowmere
