#include "game/turn_loop/run_game.h"

#include <array>

#include "game/shared/command_texts.h"
#include "game/story/help_and_inventory.h"
#include "game/story/object_commands.h"
#include "game/turn_loop/screens.h"
#include "game/world/describe_room.h"
#include "game/world/look_screen.h"
#include "game/world/movement.h"

namespace hollowmere {

namespace {

constexpr CommandTexts quit_words = {"END", "QUIT", "EXIT", "Q"};

// The quit words end the run at once, without a word of the game's own.
bool handle_quit(TextConsole& console, GameState& state) {
  if (!quit_words.contains(state.command)) return false;
  console.end_program();
}

// Offered the command in this order; the first that takes it ends the turn.
// No command is one of two handlers', so only the quit words' coming first
// can be seen.
constexpr std::array<CommandHandler, 6> handlers = {
    handle_quit, show_help, handle_look, show_inventory, handle_move, handle_object_commands,
};

}  // namespace

std::string normalise_command(std::string_view line) {
  std::string command(line);
  for (char& c : command)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  command.erase(command.find_last_not_of(' ') + 1);
  command.erase(0, command.find_first_not_of(' '));
  return command;
}

void read_command(TextConsole& console, GameState& state) {
  console.print_line();
  console.print_text("> ");
  state.command = normalise_command(console.read_line());
}

void dispatch_command(TextConsole& console, GameState& state) {
  for (CommandHandler handler : handlers)
    if (handler(console, state)) return;
}

void run_game(TextConsole& console) {
  GameState state;
  run_game(console, state);
}

void run_game(TextConsole& console, GameState& state) {
  console.set_colours(Colour::light_cyan, Colour::blue);
  console.clear_screen();
  show_title_screen(console);
  for (;;) {
    draw_main_screen(console, state);
    describe_room(console, state);
    read_command(console, state);
    dispatch_command(console, state);
  }
}

RunEnded::How play(FrontEnd& front_end) {
  TextConsole console(front_end);
  try {
    run_game(console);
  } catch (const RunEnded& ended) {
    return ended.how;
  }
}

}  // namespace hollowmere
