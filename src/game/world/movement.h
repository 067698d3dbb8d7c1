#pragma once

#include <array>

#include "game/shared/command_handler.h"
#include "game/shared/command_texts.h"
#include "game/world/direction.h"

namespace hollowmere {

struct DirectionWords {
  CommandTexts words;
  Direction direction;
};

// The words that move the player, by the way they go.
inline constexpr std::array<DirectionWords, direction_count> direction_words = {{
    {{"GO NORTH", "NORTH", "N"}, Direction::north},
    {{"GO EAST", "EAST", "E"}, Direction::east},
    {{"GO SOUTH", "SOUTH", "S"}, Direction::south},
    {{"GO WEST", "WEST", "W"}, Direction::west},
    {{"GO UP", "UP", "U"}, Direction::up},
    {{"GO DOWN", "DOWN", "D"}, Direction::down},
}};

// A direction word: the player moves if a passage leads that way, and a
// refused move says nothing. Either way the command is taken.
bool handle_move(TextConsole& console, GameState& state);

}  // namespace hollowmere
