#pragma once

#include <array>
#include <string_view>

namespace hollowmere {

// When a description row is printed. Two rows mention an item that can be
// taken away; they vanish once the player carries it.
enum class RowShown {
  always,
  while_key_lies_here,        // room 5, until the key is taken
  while_music_box_lies_here,  // room 31, until the music box is taken
};

struct DescriptionRow {
  int room;
  RowShown shown;
  std::string_view text;  // empty for a blank row
};

// Every room's description, row by row and room by room, as it stands under
// the main screen. The prose is in room_descriptions.cpp.
extern const std::array<DescriptionRow, 114> room_description_rows;

}  // namespace hollowmere
