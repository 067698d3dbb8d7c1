// The help and inventory screens, and a whole game won from the title screen
// to the last key.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/turn_loop/run_game.h"
#include "support/screen_text.h"

namespace hollowmere {
namespace {

using enum Colour;

using testing::play_game_typing;
using testing::row_text;
using testing::screen_text;

// Screens are indexed by the bursts typed before them: 0 is the title, 1 is room 1 after the first
// Enter, 2 is what the command shows, and 3 follows the key that ends the pause.
TEST(HelpScreenTest, ListsTheCommandsWithTheHyphensInColumnThirty) {
  // The padded and lower-case spellings show that case and outer spaces do not matter.
  for (const char* help : {"help", " HELP ", "h", "?"}) {
    const auto game = play_game_typing({"\r", std::string(help) + "\r", "x", "q\r", "k"});
    EXPECT_EQ(screen_text(game.screens[2].screen),
              R"(HERE ARE SOME BASIC COMMANDS THAT CAN BE USED IN THE GAME...

LOOK                         - CHECK FOR AVAILABLE EXITS
NORTH, EAST ,SOUTH, AND WEST - MOVE TO AN AVAILABLE LOCATION
EXAMINE (OBJECT)             - EXAMINE AN OBJECT
USE (OBJECT)                 - USE AN OBJECT
READ (OBJECT)                - READ AN OBJECT
UNLOCK (OBJECT)              - UNLOCK AN OBJECT
TAKE (OBJECT)                - TAKE OR MOVE AN OBJECT
TALK                         - TALK TO SOMEONE
INVENTORY                    - VIEW YOUR INVENTORY
HELP                         - VIEW THIS SCREEN
END                          - END GAME

PRESS ANY KEY...)")
        << help;
    // Cursor rows count from 0. The text fills 15 rows, 0 to 14, so row 15 is the one just below
    // the prompt.
    EXPECT_EQ(game.screens[2].cursor, (Cursor{15, 0, false})) << "resting below the prompt";
    EXPECT_EQ(game.screens[3].screen, game.screens[1].screen) << "back to room 1";
  }
  // The whole command must match, not its first word. No "x" is typed here, because an unknown
  // command brings no pause; the next screen is room 1 again.
  const auto not_help = play_game_typing({"\r", "help me\r", "q\r", "k"});
  EXPECT_EQ(not_help.screens[2].screen, not_help.screens[1].screen);
}

// One blank row follows the heading and one precedes the prompt. With no item between them the two
// meet, which gives three line feeds in a row.
TEST(InventoryScreenTest, NothingCarriedLeavesTwoBlankRows) {
  const auto game = play_game_typing({"\r", "i\r", "x", "q\r", "k"});
  EXPECT_EQ(screen_text(game.screens[2].screen), "INVENTORY...\n\n\nPRESS ANY KEY...");
}

TEST(InventoryScreenTest, EveryInventoryWordShowsItAndNearMissesDoNot) {
  for (const char* inventory : {"INVENTORY", "inv", "Items", " i "}) {
    const auto game = play_game_typing({"\r", std::string(inventory) + "\r", "x", "q\r", "k"});
    EXPECT_EQ(row_text(game.screens[2].screen, 1), "INVENTORY...") << inventory;
  }
  // These bring no pause, so the key that would end one is left out. The heading's own text, with
  // its dots, is not a command either.
  for (const char* not_inventory : {"INVENTORY...", "INVENTORIES", "ITEM", "INVENT", "I NV", "SHOW ITEMS"}) {
    const auto game = play_game_typing({"\r", std::string(not_inventory) + "\r", "q\r", "k"});
    EXPECT_EQ(game.screens[2].screen, game.screens[1].screen) << not_inventory;
  }
}

// Sets one flag directly and dispatches the command, with no walk to the item. The exact text also
// proves that the three other items stay unlisted.
TEST(InventoryScreenTest, EachItemCarriedAloneIsListedByItsName) {
  const struct {
    bool GameState::* carried;
    const char* name;
  } items[] = {
      {&GameState::has_music_box, "MUSIC BOX"},
      {&GameState::has_key, "KEY"},
      {&GameState::has_diary, "DIARY"},
      {&GameState::has_photo, "PHOTO"},
  };
  for (const auto& item : items) {
    ScriptFrontEnd script({keys("x")});
    TextConsole console(script);
    GameState state;
    // The member access binds tighter than the pointer-to-member operator, so this reads
    // item.carried first and then sets that flag in state.
    state.*item.carried = true;
    // Dispatching directly skips the typed line, so the command is given in upper case with no
    // outer spaces.
    state.command = "I";
    dispatch_command(console, state);
    ASSERT_EQ(script.snapshots().size(), 1u);
    EXPECT_EQ(screen_text(script.snapshots()[0].screen),
              std::string("INVENTORY...\n\n") + item.name + "\n\nPRESS ANY KEY...");
  }
}

// The items are taken as photo, diary, music box, key, which is neither the listed order nor its
// reverse, so a list kept in order of taking would fail.
TEST(InventoryScreenTest, ItemsAreListedInTheirOwnOrderWhateverTheOrderTaken) {
  // Photo and diary in room 26, the key in room 5, the music box in room 31.
  const std::vector<std::string> to_room_26 = {"d\r", "e\r", "e\r", "s\r", "s\r", "s\r",
                                               "e\r", "e\r", "e\r", "e\r", "s\r"};
  // Seven moves lead on to the music box. The way back to the key takes sixteen, through room 16
  // and up to room 1, then south twice.
  const std::vector<std::string> from_26_to_31 = {"n\r", "w\r", "s\r", "s\r", "s\r", "w\r", "w\r"};
  std::vector<std::string> bursts = {"\r"};
  bursts.insert(bursts.end(), to_room_26.begin(), to_room_26.end());
  for (const char* command : {"get photo\r", "take diary\r", "inventory\r", "x"}) bursts.push_back(command);
  bursts.insert(bursts.end(), from_26_to_31.begin(), from_26_to_31.end());
  // Taking the music box shows a message that waits for a key, hence the "x" after it. Taking the
  // other three items does not pause.
  for (const char* command : {"take music box\r",
                              "x",
                              "e\r",
                              "e\r",
                              "n\r",
                              "n\r",
                              "n\r",
                              "w\r",
                              "w\r",
                              "w\r",
                              "n\r",
                              "n\r",
                              "n\r",
                              "w\r",
                              "w\r",
                              "u\r",
                              "s\r",
                              "s\r",
                              "take key\r",
                              "items\r",
                              "x",
                              "q\r",
                              "k"})
    bursts.push_back(command);
  const auto game = play_game_typing(bursts);
  std::vector<std::string> inventories;
  // Picks the inventory screens by their heading, as their index would shift with each move added
  // to the route.
  for (const Snapshot& shot : game.screens)
    if (row_text(shot.screen, 1) == "INVENTORY...") inventories.push_back(screen_text(shot.screen));
  // Stops the test here if a screen is missing, since both are indexed below.
  ASSERT_EQ(inventories.size(), 2u);
  EXPECT_EQ(inventories[0], "INVENTORY...\n\nDIARY\nPHOTO\n\nPRESS ANY KEY...");
  EXPECT_EQ(inventories[1], "INVENTORY...\n\nMUSIC BOX\nKEY\nDIARY\nPHOTO\n\nPRESS ANY KEY...");
}

TEST(EndingTest, TheMusicBoxUsedInTheGhostsChamberEndsTheGameInYellow) {
  const auto game = testing::play_game(testing::walkthrough());
  EXPECT_EQ(game.how, RunEnded::How::finished);
  ASSERT_GE(game.screens.size(), 3u);

  // The last two screens are the ending and the same screen with the closing line added, so the
  // ending is counted from the back.
  const Snapshot& ending = game.screens[game.screens.size() - 2];
  const Snapshot& closing = game.screens.back();
  EXPECT_EQ(row_text(ending.screen, 6), "");
  EXPECT_EQ(row_text(ending.screen, 7), "Thank you for playing -Hollowmere -");
  EXPECT_EQ(row_text(ending.screen, 8), "");
  EXPECT_EQ(row_text(ending.screen, 9), "Written by Tamsel.");
  EXPECT_EQ(row_text(ending.screen, 10), "");
  EXPECT_TRUE(testing::all_cells_coloured(ending.screen, yellow, blue));
  EXPECT_FALSE(ending.cursor.visible);

  EXPECT_EQ(row_text(closing.screen, 25), "Press any key to continue");
  // The closing prompt takes row 25 alone and must leave the 24 rows above it as they were.
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(row_text(closing.screen, row), row_text(ending.screen, row));
  EXPECT_TRUE(testing::all_cells_coloured(closing.screen, yellow, blue));
}

TEST(EndingTest, TheMusicBoxDoesNothingElsewhereAndQuittingShowsNoEnding) {
  // The walkthrough as far as the stair head, where the music box is taken.
  std::vector<ScriptFrontEnd::Burst> bursts = testing::walkthrough();
  const auto taken = std::find(bursts.begin(), bursts.end(), keys("take music box\r"));
  ASSERT_NE(taken, bursts.end());
  // Keeps the burst that takes the box and the one after it. Without that second key, the next
  // command would meet the message's pause.
  bursts.erase(taken + 2, bursts.end());  // and the key that ends its message
  for (const char* typed : {"use music box\r", "quit\r", "k"}) bursts.push_back(keys(typed));
  const auto game = testing::play_game(std::move(bursts));
  // Quitting is reported as finished, just like winning, so only the screen tells the two apart.
  EXPECT_EQ(game.how, RunEnded::How::finished);
  const Snapshot& closing = game.screens.back();
  EXPECT_EQ(row_text(closing.screen, 25), "Press any key to continue");
  EXPECT_EQ(row_text(closing.screen, 1), "                           Hollowmere");
  // The cells are indexed from 0 while row_text counts rows from 1: this is the first letter after
  // the 27 spaces of row 1.
  EXPECT_EQ(closing.screen[0][27].foreground, light_cyan);
}

}  // namespace
}  // namespace hollowmere
