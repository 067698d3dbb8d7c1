#include <string_view>

#include "game/turn_loop/screens.h"
#include "game/world/world_map.h"

namespace hollowmere {

namespace {

// The compass letters sit under and beside the centre of the frame row.
constexpr std::string_view compass_indent = "                                      ";  // 38 blanks
constexpr std::string_view frame_left = "*---------------------------------* ";
constexpr std::string_view frame_centre = " + ";
constexpr std::string_view frame_right = " *------------------------------------*";

static_assert(compass_indent.size() == 38);
static_assert(frame_left.size() + 1 + frame_centre.size() + 1 + frame_right.size() == 80,
              "the frame row spans the screen");

// Whether the exit sentence names a way: the word, with these capitals,
// anywhere in it.
bool names(std::string_view exits, std::string_view word) {
  return exits.find(word) != std::string_view::npos;
}

}  // namespace

void draw_main_screen(TextConsole& console, const GameState& state) {
  const std::string_view exits = exit_text(state.current_room);

  console.clear_screen();
  console.print_line("                           Hollowmere");
  console.print_line();
  console.print_text(compass_indent);
  console.print_line(names(exits, "NORTH") ? "N" : "");
  console.print_text(frame_left);
  console.print_text(names(exits, "WEST") ? "W" : " ");
  console.print_text(frame_centre);
  console.print_text(names(exits, "EAST") ? "E" : " ");
  console.print_line(frame_right);
  console.print_text(compass_indent);
  console.print_line(names(exits, "SOUTH") ? "S" : "");
  console.print_line();
  console.print_line("If you are stuck just type HELP.");
  console.print_line();
}

}  // namespace hollowmere
