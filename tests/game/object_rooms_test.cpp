// Every command text of the objects, given in each of the 44 rooms: it
// answers in its own room, with the number of lines its screen has or the
// item it takes, and in every other room it is not taken at all.
#include <gtest/gtest.h>

#include <cctype>
#include <cstddef>
#include <ostream>
#include <string>
#include <vector>

#include "game/story/object_commands.h"
#include "support/screen_text.h"

namespace hollowmere {
namespace {

using testing::row_text;

// Lies outside the rooms 1 to 44 that the test walks through, so it cannot be mistaken for a real
// one.
constexpr int any_room = 0;

// The defaults let a row stop after the last column it needs. A command may have both lines and
// takes, as "TAKE MUSIC BOX" does.
struct Answer {
  const char* command;
  int room;                           // any_room: it answers everywhere
  bool GameState::* needs = nullptr;  // carried for the command to answer
  std::size_t lines = 0;              // of its message screen; 0 for none
  bool GameState::* takes = nullptr;
  // Such a command keeps lines at 0 although it shows screens, because the test counts the screens
  // of the ending separately.
  bool ends_the_run = false;
};

void PrintTo(const Answer& a, std::ostream* os) {
  *os << '"' << a.command << (a.room == any_room ? "\" in any room" : "\" in room " + std::to_string(a.room));
}

// clang-format off
const Answer answers[] = {
    // command                     room      needs                      lines  takes
    {"EXAMINE DIARY",              26,       nullptr,                   1},
    {"EXAMINE CELLAR DOOR",        1,        nullptr,                   1},
    {"EXAMINE CELLAR",             1,        nullptr,                   2},
    {"EXAMINE TEDDY BEARS",        5,        nullptr,                   3},
    {"EXAMINE BEARS",              5,        nullptr,                   3},
    {"EXAMINE PICTURE'S OF KIDS",  26,       nullptr,                   1},
    {"EXAMINE MUSIC BOX",          31,       nullptr,                   2},
    {"EXAMINE MESSAGES",           19,       nullptr,                   3},
    {"EXAMINE HAND PRINTS",        20,       nullptr,                   1},
    {"EXAMINE KEY",                5,        nullptr,                   1},
    {"EXAMINE GHOST",              44,       nullptr,                   2},
    {"TAKE DIARY",                 26,       nullptr,                   0,     &GameState::has_diary},
    {"TAKE PICTURE",               26,       nullptr,                   0,     &GameState::has_photo},
    {"GET PHOTO",                  26,       nullptr,                   0,     &GameState::has_photo},
    {"TAKE MUSIC BOX",             31,       nullptr,                   1,     &GameState::has_music_box},
    {"TAKE KEY",                   5,        nullptr,                   0,     &GameState::has_key},
    {"GET KEY",                    5,        nullptr,                   0,     &GameState::has_key},
    {"READ DIARY",                 any_room, nullptr,                   8},
    {"UNLOCK CELLAR DOOR",         1,        &GameState::has_key,       2},
    {"USE KEY",                    1,        &GameState::has_key,       2},
    {"TALK",                       44,       nullptr,                   3},
    {"TALK TO GHOST",              44,       nullptr,                   3},
    {"USE MUSIC BOX",              44,       &GameState::has_music_box, 0,     nullptr, true},
};
// clang-format on

struct Given {
  // The handler's return value, or true when the run ended.
  bool taken;
  std::vector<Snapshot> screens;
  GameState after;
  bool run_ended = false;
};

// The command in the room, with what it needs carried and a key ready for
// each pause.
Given give(const Answer& answer, int room) {
  GameState state;
  state.current_room = room;
  if (answer.needs != nullptr) state.*answer.needs = true;
  // Set without normalise_command, so the table has to hold the commands in the form the handler
  // compares: upper case with single spaces.
  state.command = answer.command;
  ScriptFrontEnd script({keys("x"), keys("y")});
  TextConsole console(script);
  // The handler works directly on given.after, which starts as a copy of state, so changes made
  // before an exception are still there to compare.
  Given given{false, {}, state};
  try {
    given.taken = handle_object_commands(console, given.after);
  } catch (const RunEnded&) {
    // A thrown RunEnded leaves no return value, yet the command clearly answered.
    given.taken = given.run_ended = true;
  }
  given.screens = script.snapshots();
  return given;
}

// Leaves out the command, which give sets and the test's own before state does not.
bool same_state(const GameState& a, const GameState& b) {
  return a.current_room == b.current_room && a.has_diary == b.has_diary && a.has_key == b.has_key &&
         a.has_music_box == b.has_music_box && a.has_photo == b.has_photo;
}

class ObjectCommandRoomTest : public ::testing::TestWithParam<Answer> {};

// Each command is one test that walks through all the rooms, so the messages name the room that
// failed.
TEST_P(ObjectCommandRoomTest, AnswersInItsOwnRoomAndIsNotTakenInAnyOther) {
  const Answer& answer = GetParam();
  for (int room = 1; room <= 44; ++room) {
    const Given given = give(answer, room);
    // Built afresh and not taken from give, so the comparison does not rest on anything the
    // handler touched.
    GameState before;
    before.current_room = room;
    if (answer.needs != nullptr) before.*answer.needs = true;
    // The needed item is carried in the wrong rooms too, so only the room can be the reason for
    // refusing: "USE KEY" in room 2 is given with the key and still has to be left alone.
    if (answer.room != any_room && room != answer.room) {
      EXPECT_FALSE(given.taken) << "room " << room;
      EXPECT_TRUE(given.screens.empty()) << "room " << room;
      EXPECT_FALSE(given.run_ended) << "room " << room;
      EXPECT_TRUE(same_state(given.after, before)) << "room " << room;
      continue;
    }
    GameState expected = before;
    if (answer.takes != nullptr) expected.*answer.takes = true;
    EXPECT_TRUE(given.taken) << "room " << room;
    EXPECT_TRUE(same_state(given.after, expected)) << "room " << room << ": its own item and no other";
    EXPECT_EQ(given.run_ended, answer.ends_the_run) << "room " << room;
    // Has to come before the test for lines == 0, which is also true of the ending and would then
    // demand no screens at all.
    if (answer.ends_the_run) {
      EXPECT_EQ(given.screens.size(), 2u) << "the ending and the closing row";
    } else if (answer.lines == 0) {
      EXPECT_TRUE(given.screens.empty()) << "room " << room;
    } else {
      // Stops the whole test for this command, later rooms included, because the first screen is
      // read next.
      ASSERT_EQ(given.screens.size(), 1u) << "room " << room;
      const Screen& screen = given.screens[0].screen;
      // Checks only how many lines there are: for "EXAMINE CELLAR", rows 1 and 2 hold text and row
      // 3 is empty. The wording is compared in object_commands_test.cpp.
      for (std::size_t row = 1; row <= answer.lines; ++row)
        EXPECT_NE(row_text(screen, row), "") << "room " << room << ", row " << row;
      EXPECT_EQ(row_text(screen, answer.lines + 1), "") << "room " << room;
    }
  }
}

// Anything but a letter becomes an underscore, so "EXAMINE PICTURE'S OF KIDS" gives
// EXAMINE_PICTURE_S_OF_KIDS. No index is added, so two commands that differ only in spaces or
// punctuation would clash, and GoogleTest does not allow duplicate names.
std::string test_name(const ::testing::TestParamInfo<Answer>& info) {
  std::string name;
  for (const char* c = info.param.command; *c != '\0'; ++c)
    name += std::isalpha(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(EveryCommandText, ObjectCommandRoomTest, ::testing::ValuesIn(answers), test_name);

}  // namespace
}  // namespace hollowmere
