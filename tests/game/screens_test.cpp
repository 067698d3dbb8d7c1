// The title screen, the main screen of every turn, and what moving and
// looking do to them, as the player sees them.
#include "game/turn_loop/screens.h"

#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>

#include "game/turn_loop/introduction.h"
#include "support/screen_text.h"

namespace hollowmere {
namespace {

using enum Colour;

using testing::play_game_typing;
using testing::row_text;
using testing::screen_text;

// Three bursts make three waits: screens[0] is the title waiting for its key, screens[1] the main
// screen at its prompt, and the last "k" answers the closing pause. Screens are numbered from 0,
// but row_text counts rows from 1.
TEST(TitleScreenTest, TitleCreditAndThreeParagraphsWithAFullRowFifteen) {
  const auto game = play_game_typing({"x", "q\r", "k"});
  const Screen& title = game.screens[0].screen;
  EXPECT_EQ(row_text(title, 1), "Hollowmere...");
  EXPECT_EQ(row_text(title, 2), "by");
  EXPECT_EQ(row_text(title, 3), "Tamsel");
  // The screen rows of the ten introduction rows, three, four and three of them, with rows 8 and
  // 13 left empty between the paragraphs.
  const std::array<int, 10> intro_rows = {5, 6, 7, 9, 10, 11, 12, 14, 15, 16};
  std::array<std::string_view, 10> intro{};
  // The offsets 0, 3 and 7 rest on paragraphs of three, four and three rows. If a paragraph gains
  // or loses a row, they must change together with intro_rows and the array sizes.
  std::copy(introduction_paragraph_1.begin(), introduction_paragraph_1.end(), intro.begin());
  std::copy(introduction_paragraph_2.begin(), introduction_paragraph_2.end(), intro.begin() + 3);
  std::copy(introduction_paragraph_3.begin(), introduction_paragraph_3.end(), intro.begin() + 7);
  for (std::size_t i = 0; i < intro.size(); ++i) EXPECT_EQ(row_text(title, intro_rows[i]), intro[i]);
  for (int empty_row : {4, 8, 13, 17, 25}) EXPECT_EQ(row_text(title, empty_row), "") << "row " << empty_row;
  // Row 15 is the second row of the third paragraph and fills all 80 columns. The loop above finds
  // the following row directly on row 16, so the line end after a full row must not add an empty
  // one.
  EXPECT_EQ(row_text(title, 15).size(), 80u);
  EXPECT_TRUE(testing::all_cells_coloured(title, light_cyan, blue));
  EXPECT_FALSE(game.screens[0].cursor.visible);
  EXPECT_EQ(row_text(game.screens[1].screen, 14), ">") << "the title's key is not kept";
}

TEST(IntroductionTest, RowsHaveTheirLengths) {
  // One length per row, running on through the three paragraphs: 74, 78, 44, then 79, 79, 73, 72,
  // then 73, 80, 79. The index is not reset between paragraphs, so a new row needs its entry at
  // the same place here.
  const std::array<std::size_t, 10> lengths = {74, 78, 44, 79, 79, 73, 72, 73, 80, 79};
  std::size_t i = 0;
  for (const auto& paragraph : {std::span<const std::string_view>(introduction_paragraph_1),
                                std::span<const std::string_view>(introduction_paragraph_2),
                                std::span<const std::string_view>(introduction_paragraph_3)})
    for (std::string_view row : paragraph) EXPECT_EQ(row.size(), lengths[i++]) << row;
}

TEST(MainScreenTest, HeadingCompassFrameAndHintInRoomOne) {
  const auto game = play_game_typing({"\r", "q\r", "k"});
  // The expected eight rows take 235 characters with their line ends, so a cut at 300 keeps them
  // whole and keeps the failure message short.
  const std::string top = screen_text(game.screens[1].screen).substr(0, 300);
  EXPECT_TRUE(top.starts_with(R"(                           Hollowmere

                                      N
*---------------------------------* W + E *------------------------------------*
                                      S

If you are stuck just type HELP.

)")) << top;
  EXPECT_EQ(row_text(game.screens[1].screen, 4).size(), 80u);
}

// Which compass letters each room shows, room by room, in the order N, W, E, S.
// clang-format off
constexpr std::array<std::string_view, 44> compass_of_room = {
    "NWES", "NS", "WES", "NS", "NWE", "WE", "WE", "WE", "WE", "NWS",
    "WS", "ES", "NES", "E", "NW", "E", "WE", "WS", "NS", "NS",
    "NE", "WE", "WE", "WES", "WS", "N", "NS", "NS", "NW", "WE",
    "E", "S", "NWES", "NWES", "NWE", "NE", "NES", "ES", "WS", "NWS",
    "NWS", "NS", "NW", "E",
};
// clang-format on

// Rows 1 to 8 of the main screen with these compass letters: N and S over
// and under the plus sign in column 39, W and E beside its blanks.
std::array<std::string, 8> main_screen_rows(std::string_view letters) {
  // A direction that is missing leaves a blank in its place, so the frame row stays 80 wide: 36
  // cells up to the W, then W, blank, plus sign, blank, E, and 39 cells to the right edge.
  const auto shows = [&](char letter) { return letters.find(letter) != std::string_view::npos; };
  const std::string to_the_plus_sign(38, ' ');
  return {
      "                           Hollowmere",
      "",
      shows('N') ? to_the_plus_sign + "N" : "",
      "*---------------------------------* " + std::string(shows('W') ? "W" : " ") + " + " +
          (shows('E') ? "E" : " ") + " *------------------------------------*",
      shows('S') ? to_the_plus_sign + "S" : "",
      "",
      "If you are stuck just type HELP.",
      "",
  };
}

TEST(MainScreenTest, TheCompassShowsTheWaysTheExitSentenceNames) {
  for (int room = 1; room <= 44; ++room) {
    // The room is drawn straight onto a console without playing a game, so rooms can be checked
    // without a route to them. The script is empty because drawing asks for no key.
    ScriptFrontEnd no_keys({});
    TextConsole console(no_keys);
    GameState state;
    state.current_room = room;
    draw_main_screen(console, state);
    const std::array<std::string, 8> expected = main_screen_rows(compass_of_room[room - 1]);
    for (int row = 1; row <= 8; ++row)
      EXPECT_EQ(row_text(console.screen(), row), expected[row - 1]) << "room " << room << ", row " << row;
    EXPECT_EQ(row_text(console.screen(), 4).size(), 80u) << "room " << room;
    // Cursor rows count from 0, so row 8 here is the ninth row of the screen.
    EXPECT_EQ(console.cursor(), (Cursor{8, 0, false})) << "the description starts on row 9";
  }
}

// Plays a game that moves with the given commands and then looks around.
std::string look_after(const std::vector<std::string>& commands) {
  // The first Enter leaves the title. The script runs out after "look", so the last screen
  // recorded is the one look waits on, with the exit sentence in its first row.
  std::vector<std::string> bursts = {"\r"};
  for (const std::string& command : commands) bursts.push_back(command + "\r");
  bursts.push_back("look\r");
  const auto game = play_game_typing(bursts);
  return row_text(game.screens.back().screen, 1);
}

TEST(MovementTest, TheThreeWordsOfADirectionActAlike) {
  for (const char* north : {"GO NORTH", "north", "  n  ", "go north"})
    EXPECT_EQ(look_after({north}), "YOU CAN MOVE NORTH OR SOUTH") << north << " leads to room 2";
  // Inner blanks and extra words count: these leave the player in room 1, whose exit sentence then
  // shows. Only blanks around the command and the case of its letters are overlooked.
  for (const char* not_a_move : {"GO N", "GO  NORTH", "GO NORTH NOW", "NORTHWARD"})
    EXPECT_EQ(look_after({not_a_move}), "YOU CAN MOVE NORTH, SOUTH, EAST, OR WEST") << not_a_move;
}

TEST(MovementTest, DownFromTheCabinAndBackUp) {
  EXPECT_EQ(look_after({"d"}), "YOU CAN MOVE UP OR EAST");
  EXPECT_EQ(look_after({"go down", "up"}), "YOU CAN MOVE NORTH, SOUTH, EAST, OR WEST");
  EXPECT_EQ(look_after({"u"}), "YOU CAN MOVE NORTH, SOUTH, EAST, OR WEST") << "no way up from the cabin";
}

TEST(MovementTest, ThereIsAWayNorthFromTheMoonlitRuinThoughItsSentenceMisspellsIt) {
  // 1 south 4, south 5, west 14, north 13.
  EXPECT_EQ(look_after({"s", "s", "w"}), "YOU CAN MOVE NORH OR EAST");
  // The move works although the sentence reads "NORH", so the ways out must not be derived from
  // the sentence's spelling.
  EXPECT_EQ(look_after({"s", "s", "w", "n"}), "YOU CAN MOVE NORTH, EAST, OR SOUTH");
}

TEST(MovementTest, ARefusedMoveRedrawsTheSameRoom) {
  // North to room 2 and room 3, where north is refused, then east to room 11.
  const auto game = play_game_typing({"\r", "n\r", "n\r", "n\r", "e\r", "q\r", "k"});
  // Screens 0 to 5 are the title, room 1, room 2, room 3, room 3 again after the refusal, and room
  // 11. Equal cells and an equal cursor mean that the refused command leaves no trace on the
  // screen.
  EXPECT_EQ(game.screens[4].screen, game.screens[3].screen);
  EXPECT_EQ(game.screens[4].cursor, game.screens[3].cursor);
  EXPECT_NE(game.screens[5].screen, game.screens[4].screen);
}

TEST(LookTest, TheExitSentenceAnEmptyRowAndTheKeyPrompt) {
  // Both the long form and a bare "L" look around, and the "x" after each one only dismisses the
  // look screen. Screens 1, 3 and 5 are therefore room 1, and screens 2 and 4 are the look.
  const auto game = play_game_typing({"\r", "look around\r", "x", "L\r", "x", "q\r", "k"});
  const Snapshot& look = game.screens[2];
  EXPECT_EQ(screen_text(look.screen), "YOU CAN MOVE NORTH, SOUTH, EAST, OR WEST\n\nPRESS ANY KEY...");
  EXPECT_FALSE(look.cursor.visible);
  EXPECT_TRUE(testing::all_cells_coloured(look.screen, light_cyan, blue));
  EXPECT_EQ(game.screens[3].screen, game.screens[1].screen) << "back in room 1";
  EXPECT_EQ(game.screens[4].screen, look.screen) << "looking twice shows the same";
}

}  // namespace
}  // namespace hollowmere
