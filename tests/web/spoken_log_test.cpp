// What the page says to a screen reader each time the game waits, and the
// line it keeps in its text input: games played through the script front
// end, each screen handed to the spoken log as the page hands it.

#include "frontends/transcript/spoken_log.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "frontends/script/script_front_end.h"
#include "game/turn_loop/run_game.h"
#include "support/screen_text.h"

namespace hollowmere {
namespace {

using testing::row_text;

// The script front end that also keeps, at every pause, what the spoken
// log says and the line typed so far.
class SpeakingFrontEnd : public ScriptFrontEnd {
 public:
  using ScriptFrontEnd::ScriptFrontEnd;

  void present(const Screen& screen, Cursor cursor, const ScreenChanges& changed) override {
    ScriptFrontEnd::present(screen, cursor, changed);
    speeches.push_back(spoken_.speech(screen, cursor));
    lines.push_back(line_);
  }
  void line_so_far(std::u32string_view line) override { line_ = line; }
  void line_read(std::u32string_view line, LineEnd end) override {
    line_.clear();
    spoken_.line_read(line, end);
  }

  std::vector<std::string> speeches;
  std::vector<std::u32string> lines;

 private:
  SpokenLog spoken_;
  std::u32string line_;
};

// What the game says at the pause after each burst (one pause a burst).
std::vector<std::string> speeches_after(const std::vector<std::string>& bursts) {
  std::vector<ScriptFrontEnd::Burst> keyed;
  for (const std::string& burst : bursts) keyed.push_back(keys(burst));
  SpeakingFrontEnd front_end(keyed);
  play(front_end);
  return front_end.speeches;
}

// The rows from..to (1 to 25) of the screen that say something, one a line,
// as the player reads them.
std::string rows_said(const Screen& screen, int from, int to) {
  std::string text;
  for (int row = from; row <= to; ++row) {
    const std::string words = row_text(screen, row);
    if (words.empty()) continue;
    text += (text.empty() ? "" : "\n") + words;
  }
  return text;
}

// The room's rows of a main screen: from row 9 to the row above the prompt.
std::string room_rows(const Snapshot& turn) { return rows_said(turn.screen, 9, turn.cursor.row); }

Snapshot screen_after(const std::vector<std::string>& bursts) {
  return testing::play_game_typing(bursts).screens.back();
}

TEST(SpokenLogTest, SpeaksTheTitleAsItIsWritten) {
  const std::string title = speeches_after({}).at(0);
  EXPECT_EQ(title, rows_said(screen_after({}).screen, 1, 25));
  EXPECT_TRUE(title.starts_with("Hollowmere...\nby\nTamsel\n")) << title;
}

TEST(SpokenLogTest, SpeaksTheFirstTurnWithItsCompassInWords) {
  const Snapshot room_1 = screen_after({"\r"});
  EXPECT_EQ(speeches_after({"\r"}).at(1),
            "Hollowmere\nNorth, west, east, south.\nIf you are stuck just type HELP.\n" + room_rows(room_1) +
                "\n>");
}

// In room 16 the only way on the compass is east; north is refused.
struct RedrawnTurn {
  const char* name;
  const char* command;

  friend void PrintTo(const RedrawnTurn& turn, std::ostream* out) { *out << turn.name; }
};

class SpokenAgainTest : public ::testing::TestWithParam<RedrawnTurn> {};

TEST_P(SpokenAgainTest, SpeaksTheWaysAndTheRoomAgainWithoutTheHeadingOrTheHint) {
  const std::vector<std::string> bursts = {"\r", "d\r", GetParam().command};
  const std::vector<std::string> speeches = speeches_after(bursts);
  const std::string room_16 = room_rows(screen_after({"\r", "d\r"}));
  EXPECT_EQ(speeches.at(2), "East.\n" + room_16 + "\n>") << "on arriving";
  EXPECT_EQ(speeches.at(3), speeches.at(2)) << "after the command";
}

INSTANTIATE_TEST_SUITE_P(Commands, SpokenAgainTest,
                         ::testing::Values(RedrawnTurn{"refused_move", "n\r"},
                                           RedrawnTurn{"empty_line", "\r"},
                                           RedrawnTurn{"unknown_word", "dance\r"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SpokenLogTest, SpeaksAScreenOfItsOwnWholeAndTheHeadingAgainAfterIt) {
  const std::vector<std::string> speeches = speeches_after({"\r", "help\r", "\r"});
  const Snapshot help = screen_after({"\r", "help\r"});
  EXPECT_EQ(speeches.at(2), rows_said(help.screen, 1, 25));
  EXPECT_TRUE(speeches.at(3).starts_with("Hollowmere\nNorth, west, east, south.\nIf you are stuck"))
      << speeches.at(3);
}

TEST(SpokenLogTest, NeverSpeaksTheTypingOrACompassDrawing) {
  SpeakingFrontEnd typing({keys("\r"), keys("l"), keys("o"), keys("\b"), keys("\r")});
  play(typing);
  // The title, room 1, a pause at each key of the line, the look screen.
  ASSERT_EQ(typing.speeches.size(), 6u);
  for (std::size_t pause : {2u, 3u, 4u})
    EXPECT_EQ(typing.speeches.at(pause), "") << "while typing, at pause " << pause;
  EXPECT_TRUE(typing.speeches.at(5).starts_with("YOU CAN MOVE")) << typing.speeches.at(5);

  SpeakingFrontEnd winning(testing::walkthrough());
  play(winning);
  for (const std::string& speech : winning.speeches) {
    EXPECT_EQ(speech.find("*-"), std::string::npos) << speech;
    EXPECT_EQ(speech.find(" + "), std::string::npos) << speech;
  }
  EXPECT_TRUE(winning.speeches.back().ends_with("Press any key to continue")) << winning.speeches.back();
}

TEST(SpokenLogTest, TheLineSoFarIsTheLineTheGameHasAndEmptyOnceRead) {
  SpeakingFrontEnd front_end({keys("\r"), keys("a"), keys("b"), keys("\b"), keys("c\t"), keys("\r")});
  play(front_end);
  // The title, room 1 at each key, then room 1 again.
  EXPECT_EQ(front_end.lines, (std::vector<std::u32string>{U"", U"", U"a", U"ab", U"a", U"ac      ", U""}));
}

}  // namespace
}  // namespace hollowmere
