/*
 * Gives the six ways a player can go and the reverse of each. The enumerators also serve as array
 * positions elsewhere, so their order and their number are part of the contract.
 */
#pragma once

namespace hollowmere {

// The values run from 0 for north to 5 for down and index RoomExits::leads_to, so a change of
// order here needs the same change in the columns of the world map.
enum class Direction { north, east, south, west, up, down };

// Sizes both leads_to and direction_words, so it has to grow with the enumeration.
inline constexpr int direction_count = 6;

// Applying it twice gives back the direction it started from: up becomes down, and down becomes
// up.
constexpr Direction opposite(Direction direction) {
  switch (direction) {
    case Direction::north: return Direction::south;
    case Direction::east: return Direction::west;
    case Direction::south: return Direction::north;
    case Direction::west: return Direction::east;
    case Direction::up: return Direction::down;
    case Direction::down: return Direction::up;
  }
  // No enumerator gets this far; a value outside the six comes back unchanged.
  return direction;
}

}  // namespace hollowmere
