/*
 * Filters one fixed table twice, by the current room and by what the player has taken, and prints
 * what is left in table order. The state is only read, so drawing a room changes nothing.
 */
#include "game/world/describe_room.h"

#include "game/world/room_descriptions.h"

namespace hollowmere {

namespace {

// The tests look at the player's flags alone; the room number was already matched by the caller.
// With has_key true, the key's row in room 5 drops out and the other rows there stay.
bool is_shown(const DescriptionRow& row, const GameState& state) {
  switch (row.shown) {
    case RowShown::always: return true;
    case RowShown::while_key_lies_here: return !state.has_key;
    case RowShown::while_music_box_lies_here: return !state.has_music_box;
  }
  // Reached only by a value with no case above, so a new kind of row stays hidden until it gets
  // one.
  return false;
}

}  // namespace

// Goes through the whole table without stopping after the room's last row, so the rows of a room
// need not be neighbours, but their order is the order on screen.
void describe_room(TextConsole& console, const GameState& state) {
  for (const DescriptionRow& row : room_description_rows)
    if (row.room == state.current_room && is_shown(row, state)) console.print_line(row.text);
}

}  // namespace hollowmere
