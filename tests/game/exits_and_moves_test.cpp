// The look screen of every room, and every word that moves the player, each
// given as a command of the turn.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "game/turn_loop/run_game.h"
#include "support/screen_text.h"

namespace hollowmere {
namespace {

using testing::screen_text;

// Each room's exit sentence, character for character, room 1 to 44. Room 1
// does not name its way down, room 10 has one comma fewer than rooms 40 and
// 41, and room 14 misspells NORTH.
constexpr std::array<std::string_view, 44> exit_sentence_of_room = {
    "YOU CAN MOVE NORTH, SOUTH, EAST, OR WEST",  //  1
    "YOU CAN MOVE NORTH OR SOUTH",               //  2
    "YOU CAN MOVE SOUTH, EAST, OR WEST",         //  3
    "YOU CAN MOVE NORTH OR SOUTH",               //  4
    "YOU CAN MOVE NORTH, EAST, OR WEST",         //  5
    "YOU CAN MOVE EAST OR WEST",                 //  6
    "YOU CAN MOVE EAST OR WEST",                 //  7
    "YOU CAN MOVE EAST OR WEST",                 //  8
    "YOU CAN MOVE EAST OR WEST",                 //  9
    "YOU CAN MOVE NORTH, SOUTH OR WEST",         // 10
    "YOU CAN MOVE WEST OR SOUTH",                // 11
    "YOU CAN MOVE EAST OR SOUTH",                // 12
    "YOU CAN MOVE NORTH, EAST, OR SOUTH",        // 13
    "YOU CAN MOVE NORH OR EAST",                 // 14
    "YOU CAN MOVE NORTH OR WEST",                // 15
    "YOU CAN MOVE UP OR EAST",                   // 16
    "YOU CAN MOVE WEST OR EAST",                 // 17
    "YOU CAN MOVE WEST OR SOUTH",                // 18
    "YOU CAN MOVE NORTH OR SOUTH",               // 19
    "YOU CAN MOVE NORTH OR SOUTH",               // 20
    "YOU CAN MOVE NORTH OR EAST",                // 21
    "YOU CAN MOVE WEST OR EAST",                 // 22
    "YOU CAN MOVE WEST OR EAST",                 // 23
    "YOU CAN MOVE WEST, EAST, OR SOUTH",         // 24
    "YOU CAN MOVE WEST OR SOUTH",                // 25
    "YOU CAN MOVE NORTH",                        // 26
    "YOU CAN MOVE NORTH OR SOUTH",               // 27
    "YOU CAN MOVE NORTH OR SOUTH",               // 28
    "YOU CAN MOVE NORTH OR WEST",                // 29
    "YOU CAN MOVE EAST OR WEST",                 // 30
    "YOU CAN MOVE DOWN OR EAST",                 // 31
    "YOU CAN MOVE UP OR SOUTH",                  // 32
    "YOU CAN MOVE NORTH, SOUTH, EAST, OR WEST",  // 33
    "YOU CAN MOVE NORTH, SOUTH, EAST, OR WEST",  // 34
    "YOU CAN MOVE NORTH, EAST, OR WEST",         // 35
    "YOU CAN MOVE NORTH OR EAST",                // 36
    "YOU CAN MOVE NORTH, SOUTH, OR EAST",        // 37
    "YOU CAN MOVE EAST OR SOUTH",                // 38
    "YOU CAN MOVE WEST OR SOUTH",                // 39
    "YOU CAN MOVE NORTH, SOUTH, OR WEST",        // 40
    "YOU CAN MOVE NORTH, SOUTH, OR WEST",        // 41
    "YOU CAN MOVE NORTH OR SOUTH",               // 42
    "YOU CAN MOVE NORTH OR WEST",                // 43
    "YOU CAN MOVE EAST",                         // 44
};

// The command given in the room, with a key ready for any pause: the
// screens the player is shown, and the room the turn ends in.
struct Turn {
  std::vector<Snapshot> screens;
  int room_after;
};

Turn give_command(int room, std::string_view command) {
  ScriptFrontEnd script({keys("x")});
  TextConsole console(script);
  GameState state;
  state.current_room = room;
  state.command = command;
  dispatch_command(console, state);
  return {script.snapshots(), state.current_room};
}

TEST(LookTest, EveryRoomShowsItsExitSentenceAsWritten) {
  for (int room = 1; room <= 44; ++room) {
    const Turn look = give_command(room, "LOOK");
    ASSERT_EQ(look.screens.size(), 1u) << "room " << room;
    EXPECT_EQ(screen_text(look.screens[0].screen),
              std::string(exit_sentence_of_room[room - 1]) + "\n\nPRESS ANY KEY...")
        << "room " << room;
    EXPECT_EQ(look.room_after, room);
  }
}

struct WayOpen {
  std::string_view word;  // as the normalised command
  int from;
  int to;
};

// Every direction word, from a room where that way is open.
// clang-format off
constexpr WayOpen every_direction_word[] = {
    {"GO NORTH", 1, 2},  {"NORTH", 1, 2},  {"N", 1, 2},
    {"GO EAST", 1, 8},   {"EAST", 1, 8},   {"E", 1, 8},
    {"GO SOUTH", 1, 4},  {"SOUTH", 1, 4},  {"S", 1, 4},
    {"GO WEST", 1, 6},   {"WEST", 1, 6},   {"W", 1, 6},
    {"GO UP", 16, 1},    {"UP", 16, 1},    {"U", 16, 1},
    {"GO DOWN", 1, 16},  {"DOWN", 1, 16},  {"D", 1, 16},
};
// clang-format on

TEST(MoveTest, EachOfTheEighteenDirectionWordsMovesThatWaySilently) {
  ASSERT_EQ(std::size(every_direction_word), 18u);
  for (const WayOpen& way : every_direction_word) {
    const Turn move = give_command(way.from, way.word);
    EXPECT_EQ(move.room_after, way.to) << way.word << " from room " << way.from;
    EXPECT_TRUE(move.screens.empty()) << way.word << " shows nothing of its own";
  }
}

TEST(MoveTest, NearMissesOfTheDirectionWordsDoNotMove) {
  for (const WayOpen& way : every_direction_word) {
    if (!way.word.starts_with("GO ")) continue;
    const std::string word(way.word.substr(3));
    for (const std::string& near_miss :
         {"GO " + word.substr(0, 1), "GO  " + word, "GO " + word + " NOW", word + " NOW", "GO" + word,
          word + "S", word.substr(0, 2), "G " + word}) {
      if (near_miss == word) continue;  // "UP" cut to two letters is itself
      const Turn turn = give_command(way.from, near_miss);
      EXPECT_EQ(turn.room_after, way.from) << "\"" << near_miss << "\" from room " << way.from;
      EXPECT_TRUE(turn.screens.empty()) << near_miss;
    }
  }
}

}  // namespace
}  // namespace hollowmere
