#include "game/story/object_commands.h"

#include <array>
#include <span>
#include <string_view>

#include "game/shared/command_texts.h"
#include "game/story/ending.h"
#include "game/story/message_screen.h"
#include "game/story/message_texts.h"

namespace hollowmere {

namespace {

constexpr int any_room = 0;

// A flag that must have a given value for a response to happen.
struct Condition {
  bool GameState::* flag;
  bool value;
};

constexpr Condition no_condition{nullptr, false};
constexpr Condition diary_not_taken{&GameState::has_diary, false};
constexpr Condition photo_not_taken{&GameState::has_photo, false};
constexpr Condition music_box_not_taken{&GameState::has_music_box, false};
constexpr Condition key_not_taken{&GameState::has_key, false};
constexpr Condition key_carried{&GameState::has_key, true};
constexpr Condition music_box_carried{&GameState::has_music_box, true};
constexpr Condition ghost_here{&GameState::ghost_present, true};

constexpr std::span<const std::string_view> no_screen{};

struct Response {
  CommandTexts commands;
  int room;
  Condition condition;
  bool GameState::* takes;  // the item flag that the response sets, if any
  std::span<const std::string_view> screen;
  bool starts_ending = false;
};

// Tried in this order; the first that holds is the one that happens. The
// photographs answer to the plural as well as to the old command's
// "PICTURE'S", which no player types.
// clang-format off
const std::array<Response, 18> responses = {{
    // command texts                                  room      condition            takes                     screen
    {{"EXAMINE DIARY"},                               26,       diary_not_taken,     nullptr,                  diary_cover_text},
    {{"EXAMINE CELLAR DOOR"},                         1,        no_condition,        nullptr,                  cellar_door_text},
    {{"EXAMINE CELLAR"},                              1,        no_condition,        nullptr,                  cellar_text},
    {{"EXAMINE TEDDY BEARS", "EXAMINE BEARS"},        5,        no_condition,        nullptr,                  teddy_bears_text},
    {{"EXAMINE PICTURE'S OF KIDS", "EXAMINE PICTURES OF KIDS"},
                                                      26,       no_condition,        nullptr,                  pictures_of_kids_text},
    {{"EXAMINE MUSIC BOX"},                           31,       no_condition,        nullptr,                  music_box_text},
    {{"EXAMINE MESSAGES"},                            19,       no_condition,        nullptr,                  blood_messages_text},
    {{"EXAMINE HAND PRINTS"},                         20,       no_condition,        nullptr,                  hand_prints_text},
    {{"EXAMINE KEY"},                                 5,        key_not_taken,       nullptr,                  key_text},
    {{"EXAMINE GHOST"},                               44,       no_condition,        nullptr,                  ghost_text},
    {{"TAKE DIARY"},                                  26,       diary_not_taken,     &GameState::has_diary,    no_screen},
    {{"TAKE PICTURE", "GET PHOTO"},                   26,       photo_not_taken,     &GameState::has_photo,    no_screen},
    {{"TAKE MUSIC BOX"},                              31,       music_box_not_taken, &GameState::has_music_box, taking_music_box_text},
    {{"TAKE KEY", "GET KEY"},                         5,        no_condition,        &GameState::has_key,      no_screen},
    {{"READ DIARY"},                                  any_room, no_condition,        nullptr,                  diary_pages_text},
    {{"UNLOCK CELLAR DOOR", "USE KEY"},               1,        key_carried,         nullptr,                  rotten_cellar_door_text},
    {{"TALK", "TALK TO GHOST"},                       44,       ghost_here,          nullptr,                  ghost_talk_text},
    {{"USE MUSIC BOX"},                               44,       music_box_carried,   nullptr,                  no_screen, true},
}};
// clang-format on

bool holds(const Response& response, const GameState& state) {
  if (!response.commands.contains(state.command)) return false;
  if (response.room != any_room && response.room != state.current_room) return false;
  const Condition& condition = response.condition;
  return condition.flag == nullptr || state.*condition.flag == condition.value;
}

}  // namespace

bool handle_object_commands(TextConsole& console, GameState& state) {
  for (const Response& response : responses) {
    if (!holds(response, state)) continue;
    if (response.takes != nullptr) state.*response.takes = true;
    if (!response.screen.empty()) show_message_screen(console, response.screen);
    if (response.starts_ending) show_ending(console);
    return true;
  }
  return false;
}

}  // namespace hollowmere
