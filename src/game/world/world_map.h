#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "game/world/direction.h"

namespace hollowmere {

inline constexpr int room_count = 44;
inline constexpr int no_passage = 0;

struct RoomExits {
  int room;
  std::string_view exit_text;  // what the look command says; not always the whole truth
  // Where each way leads, in the order north, east, south, west, up, down.
  std::array<int, direction_count> leads_to;
};

extern const std::array<RoomExits, room_count> world_map;

// The sentence that tells which ways lead on from a room (1 to 44).
std::string_view exit_text(int room);

// The room a move leads to, or nothing where there is no passage.
std::optional<int> destination(int room, Direction direction);

}  // namespace hollowmere
