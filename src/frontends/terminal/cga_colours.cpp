#include "frontends/terminal/cga_colours.h"

namespace hollowmere {

namespace {

// clang-format off
// CGA number -> ANSI colour: CGA counts blue as 1 where ANSI counts red,
// and CGA's brown is ANSI's yellow.
constexpr short ansi_colour[16] = {
    COLOR_BLACK,     COLOR_BLUE,     COLOR_GREEN,     COLOR_CYAN,
    COLOR_RED,       COLOR_MAGENTA,  COLOR_YELLOW,    COLOR_WHITE,
    8 + COLOR_BLACK, 8 + COLOR_BLUE, 8 + COLOR_GREEN, 8 + COLOR_CYAN,
    8 + COLOR_RED,   8 + COLOR_MAGENTA, 8 + COLOR_YELLOW, 8 + COLOR_WHITE,
};
// CGA number -> the xterm-256 palette entry nearest its true colour.
constexpr short palette_256_colour[16] = {
    16, 19, 34, 37, 124, 127, 130, 248,
    240, 63, 83, 87, 203, 207, 227, 231,
};
// clang-format on

constexpr int bright = 8;

}  // namespace

CgaColours::CgaColours(Colour usual_foreground, Colour usual_background) {
  pairs_.fill(no_pair_yet);
  if (!has_colors() || start_color() == ERR) return;
  if (COLORS >= 256) {
    depth_ = Depth::palette_256;
  } else if (COLORS >= 16) {
    depth_ = Depth::sixteen;
  } else if (COLORS >= 8) {
    depth_ = Depth::eight;
  } else {
    return;
  }
  // After every update ncurses puts the terminal back into pair 0. With
  // pair 0 in the usual colours, that costs nothing, and a typed
  // character goes out as just itself instead of wrapped in colour changes.
  const int foreground = colour_number(usual_foreground) & 0x0F;
  const int background = colour_number(usual_background) & 0x07;
  if (assume_default_colors(terminal_colour(foreground), terminal_colour(background)) == OK)
    pairs_[foreground * 8 + background] = 0;
}

short CgaColours::terminal_colour(int cga) const {
  switch (depth_) {
    case Depth::palette_256: return palette_256_colour[cga];
    case Depth::sixteen: return ansi_colour[cga];
    default: return ansi_colour[cga % bright];
  }
}

CellLook CgaColours::look(Colour foreground_colour, Colour background_colour) {
  const int foreground = colour_number(foreground_colour) & 0x0F;
  const int background = colour_number(background_colour) & 0x07;
  if (depth_ == Depth::monochrome) return {};
  const attr_t attributes = depth_ == Depth::eight && foreground >= bright ? A_BOLD : A_NORMAL;
  short& pair = pairs_[foreground * 8 + background];
  if (pair == no_pair_yet && next_pair_ < COLOR_PAIRS &&
      init_pair(next_pair_, terminal_colour(foreground), terminal_colour(background)) == OK) {
    pair = next_pair_++;
  }
  return {pair == no_pair_yet ? short{0} : pair, attributes};
}

}  // namespace hollowmere
