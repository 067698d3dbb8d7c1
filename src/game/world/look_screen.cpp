/*
 * Takes the look words and replaces the turn's screen with the exit sentence from the world map
 * until a key is pressed. The player stays in the same room, and the run loop then starts the next
 * turn.
 */
#include "game/world/look_screen.h"

#include "game/shared/command_texts.h"
#include "game/shared/pause.h"
#include "game/world/world_map.h"

namespace hollowmere {

namespace {

constexpr CommandTexts look_words = {"LOOK AROUND", "LOOK", "L"};

}  // namespace

bool handle_look(TextConsole& console, GameState& state) {
  // False passes the command on to the next handler, before anything has been cleared or printed.
  if (!look_words.contains(state.command)) return false;
  console.clear_screen();
  console.print_line(exit_text(state.current_room));
  console.print_line();
  console.print_line("PRESS ANY KEY...");
  // The run loop draws the main screen as soon as this turn ends, so without the wait the sentence
  // could not be read in peace.
  wait_for_key(console);
  return true;
}

}  // namespace hollowmere
