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

using Handler = void (*)(TextConsole&, GameState&);

template <Direction direction>
void move(TextConsole&, GameState& state) {
  handle_move(state, direction);
}

void quit(TextConsole& console, GameState&) { console.end_program(); }
void help(TextConsole& console, GameState&) { show_help(console); }
void inventory(TextConsole& console, GameState& state) { show_inventory(console, state); }

struct DispatchRow {
  CommandTexts commands;
  Handler handler;
};

// Every other command goes to the object commands.
constexpr std::array<DispatchRow, 10> dispatch_table = {{
    {{"END", "QUIT", "EXIT", "Q"}, quit},
    {{"HELP", "H", "?"}, help},
    {{"LOOK AROUND", "LOOK", "L"}, handle_look},
    {{"INVENTORY", "INV", "ITEMS", "I"}, inventory},
    {{"GO NORTH", "NORTH", "N"}, move<Direction::north>},
    {{"GO EAST", "EAST", "E"}, move<Direction::east>},
    {{"GO SOUTH", "SOUTH", "S"}, move<Direction::south>},
    {{"GO WEST", "WEST", "W"}, move<Direction::west>},
    {{"GO UP", "UP", "U"}, move<Direction::up>},
    {{"GO DOWN", "DOWN", "D"}, move<Direction::down>},
}};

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
  for (const DispatchRow& row : dispatch_table) {
    if (row.commands.contains(state.command)) {
      row.handler(console, state);
      return;
    }
  }
  handle_object_commands(console, state);
}

void run_game(TextConsole& console) {
  GameState state;
  run_game(console, state);
}

void run_game(TextConsole& console, GameState& state) {
  console.set_colours(light_cyan, blue);
  console.clear_screen();
  // The exit sentences are a constant table: there is nothing to fill in.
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
