#include "game/story/help_and_inventory.h"

#include <array>
#include <string_view>

#include "game/shared/command_texts.h"
#include "game/shared/pause.h"

namespace hollowmere {

namespace {

constexpr CommandTexts help_words = {"HELP", "H", "?"};
constexpr CommandTexts inventory_words = {"INVENTORY", "INV", "ITEMS", "I"};

constexpr std::array<std::string_view, 11> command_help = {
    "LOOK                         - CHECK FOR AVAILABLE EXITS",
    "NORTH, EAST ,SOUTH, AND WEST - MOVE TO AN AVAILABLE LOCATION",
    "EXAMINE (OBJECT)             - EXAMINE AN OBJECT",
    "USE (OBJECT)                 - USE AN OBJECT",
    "READ (OBJECT)                - READ AN OBJECT",
    "UNLOCK (OBJECT)              - UNLOCK AN OBJECT",
    "TAKE (OBJECT)                - TAKE OR MOVE AN OBJECT",
    "TALK                         - TALK TO SOMEONE",
    "INVENTORY                    - VIEW YOUR INVENTORY",
    "HELP                         - VIEW THIS SCREEN",
    "END                          - END GAME",
};

constexpr bool hyphens_line_up() {
  for (std::string_view line : command_help)
    if (line.substr(29, 2) != "- ") return false;
  return true;
}
static_assert(hyphens_line_up(), "every help line has its hyphen in column 30");

struct CarriedItem {
  bool GameState::* carried;
  std::string_view name;
};

constexpr std::array<CarriedItem, 4> items_in_listed_order = {{
    {&GameState::has_music_box, "MUSIC BOX"},
    {&GameState::has_key, "KEY"},
    {&GameState::has_diary, "DIARY"},
    {&GameState::has_photo, "PHOTO"},
}};

void close_with_key_prompt(TextConsole& console) {
  console.print_line();
  console.print_line("PRESS ANY KEY...");
  wait_for_key(console);
}

}  // namespace

bool show_help(TextConsole& console, GameState& state) {
  if (!help_words.contains(state.command)) return false;
  console.clear_screen();
  console.print_line("HERE ARE SOME BASIC COMMANDS THAT CAN BE USED IN THE GAME...");
  console.print_line();
  for (std::string_view line : command_help) console.print_line(line);
  close_with_key_prompt(console);
  return true;
}

bool show_inventory(TextConsole& console, GameState& state) {
  if (!inventory_words.contains(state.command)) return false;
  console.clear_screen();
  console.print_line("INVENTORY...");
  console.print_line();
  for (const CarriedItem& item : items_in_listed_order)
    if (state.*item.carried) console.print_line(item.name);
  close_with_key_prompt(console);
  return true;
}

}  // namespace hollowmere
