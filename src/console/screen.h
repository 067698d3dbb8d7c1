#pragma once

#include <array>
#include <cstdint>

namespace hollowmere {

inline constexpr int screen_columns = 80;
inline constexpr int screen_rows = 25;

// Colour numbers of the 16-colour CGA text palette. Foregrounds take all
// sixteen; backgrounds only the first eight.
enum class Colour : std::uint8_t {
  black = 0,
  blue = 1,
  green = 2,
  cyan = 3,
  red = 4,
  magenta = 5,
  brown = 6,
  light_grey = 7,
  dark_grey = 8,
  light_blue = 9,
  light_green = 10,
  light_cyan = 11,
  light_red = 12,
  light_magenta = 13,
  yellow = 14,
  white = 15,
};

constexpr int colour_number(Colour colour) { return static_cast<int>(colour); }

struct Cell {
  char32_t character = U' ';
  Colour foreground = Colour::light_grey;
  Colour background = Colour::black;

  friend bool operator==(const Cell&, const Cell&) = default;
};

using ScreenRow = std::array<Cell, screen_columns>;
using Screen = std::array<ScreenRow, screen_rows>;

// Where the text cursor stands, counted from 0, and whether the player sees it
// (only while a line is being typed).
struct Cursor {
  int row = 0;
  int column = 0;
  bool visible = false;

  friend bool operator==(const Cursor&, const Cursor&) = default;
};

}  // namespace hollowmere
