// A turn: the prompt, the command as the player typed it, and the handler
// that takes it, seen through whole games played from a script.
#include <gtest/gtest.h>

#include <string>

#include "game/turn_loop/run_game.h"
#include "support/screen_text.h"

namespace hollowmere {
namespace {

using enum Colour;

using testing::play_game_typing;
using testing::row_text;
using testing::screen_text;

// Blanks are trimmed at both ends only, so the two blanks inside "go  north" stay. A tab does not
// count as a blank, and the two bytes of é pass through unchanged because letters outside ASCII
// are not capitalised.
TEST(NormaliseCommandTest, CapitalisesLettersAndTrimsOnlyBlanksAtTheEnds) {
  EXPECT_EQ(normalise_command("  look around  "), "LOOK AROUND");
  EXPECT_EQ(normalise_command("go  north"), "GO  NORTH");
  EXPECT_EQ(normalise_command("\ttake key\t"), "\tTAKE KEY\t");
  EXPECT_EQ(normalise_command("caf\xc3\xa9 ?"), "CAF\xc3\xa9 ?");
  EXPECT_EQ(normalise_command("   "), "");
}

class QuitWordTest : public ::testing::TestWithParam<const char*> {};

// Each string of the script is one burst of keys, and screens[i] is what stood on the screen when
// burst i was typed. So screen 0 meets the Enter that leaves the title, screen 1 the quit word,
// and screen 2 the x that ends the closing row.
TEST_P(QuitWordTest, EndsTheRunOnTheFirstTurn) {
  const auto game = play_game_typing({"\r", std::string(GetParam()) + "\r", "x"});
  EXPECT_EQ(game.how, RunEnded::How::finished);
  ASSERT_EQ(game.screens.size(), 3u) << "title, first turn, closing row";
  EXPECT_EQ(row_text(game.screens[2].screen, 25), "Press any key to continue");
  EXPECT_EQ(row_text(game.screens[2].screen, 1), row_text(game.screens[1].screen, 1))
      << "the main screen stays";
}

INSTANTIATE_TEST_SUITE_P(AnyCaseWithBlanks, QuitWordTest,
                         ::testing::Values("quit", "Quit", "  q  ", "end", "EXIT", "Q"));

class IgnoredCommandTest : public ::testing::TestWithParam<const char*> {};

// The ignored command costs one more turn, which is why a fourth screen is expected: title, room
// 1, room 1 redrawn, closing row. A word wrongly taken as quit would end the game a burst early.
TEST_P(IgnoredCommandTest, JustRedrawsTheSameScreen) {
  const auto game = play_game_typing({"\r", std::string(GetParam()) + "\r", "q\r", "x"});
  ASSERT_EQ(game.screens.size(), 4u);
  EXPECT_EQ(game.screens[2].screen, game.screens[1].screen);
  EXPECT_EQ(game.screens[2].cursor, game.screens[1].cursor);
}

// Near misses of real commands: a quit word with letters missing or added, and "look  around",
// whose inner blanks survive normalising and so keep it from matching.
INSTANTIATE_TEST_SUITE_P(NotQuitWords, IgnoredCommandTest,
                         ::testing::Values("QUIT GAME", "QU", "QQ", "END GAME", "EXITS", "", "   ",
                                           "look  around", "LOOKAROUND", "LOOK AT", "HELPME", "examine ghost",
                                           "go n"));

// The second burst has no Enter, so screen 2 shows a command half typed. The six backspaces then
// take back its six characters, leaving just the q to be run.
TEST(TurnLoopTest, ThePromptStandsBelowAnEmptyRowAfterTheDescription) {
  const auto game = play_game_typing({"\r", "look a", "\b\b\b\b\b\bq\r", "x"});
  const Snapshot& typing = game.screens[2];
  EXPECT_EQ(row_text(typing.screen, 13), "");
  EXPECT_EQ(row_text(typing.screen, 14), "> look a");
  // The cursor counts from 0 while row_text counts from 1, so row 13 here is row 14 above. Column
  // 8 is the two columns of "> " plus the six of "look a".
  EXPECT_EQ(typing.cursor, (Cursor{13, 8, true}));
  EXPECT_NE(row_text(typing.screen, 12), "") << "room 1's description ends on row 12";
}

TEST(TurnLoopTest, TheGameIsLightCyanOnBlue) {
  const auto game = play_game_typing({"\r", "q\r", "x"});
  EXPECT_TRUE(testing::all_cells_coloured(game.screens[0].screen, light_cyan, blue));
  EXPECT_TRUE(testing::all_cells_coloured(game.screens[1].screen, light_cyan, blue));
}

TEST(TurnLoopTest, AKeyTypedAheadEndsAPauseAndTheNextStartsTheCommand) {
  // The look screen's pause is ended by the x; "q" and Enter are the next command.
  const auto game = play_game_typing({"\r", "l\r", "xq\r", "k"});
  EXPECT_EQ(game.how, RunEnded::How::finished);
  // Room 1 is drawn again between the x and the q, but no burst starts there, so it is not among
  // the four screens.
  ASSERT_EQ(game.screens.size(), 4u) << "title, room 1, look screen, closing row";
  EXPECT_EQ(row_text(game.screens[3].screen, 25), "Press any key to continue");
}

// The title is ended with a q on purpose: if that key leaked into the command line, the prompt
// would read "> q" and the cursor would stand at column 3.
TEST(TurnLoopTest, TheKeyThatEndsTheTitleIsNotPartOfTheFirstCommand) {
  const auto game = play_game_typing({"q", "q\r", "x"});
  EXPECT_EQ(game.how, RunEnded::How::finished);
  EXPECT_EQ(row_text(game.screens[1].screen, 14), ">");
  EXPECT_EQ(game.screens[1].cursor, (Cursor{13, 2, true}));
}

// A script that runs out stands for the closed window. The first game stops in the middle of a
// command, the second at the pause of the help screen.
TEST(TurnLoopTest, ClosingTheWindowEndsTheRunWithoutTheClosingRow) {
  const auto at_prompt = play_game_typing({"\r", "half a comm"});
  EXPECT_EQ(at_prompt.how, RunEnded::How::window_closed);
  const auto at_pause = play_game_typing({"\r", "help\r"});
  EXPECT_EQ(at_pause.how, RunEnded::How::window_closed);
  for (const auto& screen : at_pause.screens) EXPECT_EQ(row_text(screen.screen, 25), "");
}

}  // namespace
}  // namespace hollowmere
