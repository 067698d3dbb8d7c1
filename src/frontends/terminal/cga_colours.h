#pragma once

#include <curses.h>

#include <array>

#include "console/screen.h"

namespace hollowmere {

// How a CGA foreground and background look on this terminal: a colour pair
// and the attributes that go with it.
struct CellLook {
  short pair = 0;
  attr_t attributes = A_NORMAL;
};

// The CGA palette on whatever colours the terminal has. With 256 colours it
// uses the palette entries nearest the CGA's own, so the game looks the
// same whatever the user's theme; with 16 the bright ANSI colours; with 8,
// bold for the bright half; without colours, plain text.
class CgaColours {
 public:
  // Starts ncurses' colours; call once the terminal is set up. The usual
  // colours are those most of the screen is drawn in.
  CgaColours(Colour usual_foreground, Colour usual_background);

  CellLook look(Colour foreground, Colour background);

 private:
  enum class Depth { monochrome, eight, sixteen, palette_256 };

  short terminal_colour(int cga) const;

  Depth depth_ = Depth::monochrome;
  static constexpr short no_pair_yet = -1;

  // Pairs are made as the game first uses each combination: a terminal
  // may offer fewer pairs than the 128 there could be.
  std::array<short, 16 * 8> pairs_;
  short next_pair_ = 1;
};

}  // namespace hollowmere
