// The console's contract: where text lands, how it wraps and scrolls, how a
// typed line is edited, and how a run ends.
#include "console/text_console.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "support/screen_text.h"

namespace hollowmere {
namespace {

using enum Colour;

using testing::row_text;

class TextConsoleTest : public ::testing::Test {
 protected:
  // Members are built in the order they are declared, so the front end must stand before the
  // console that is made from it.
  ScriptFrontEnd no_keys{{}};
  TextConsole console{no_keys};
};

TEST_F(TextConsoleTest, StartsBlankGreyOnBlackWithTheCursorHome) {
  EXPECT_TRUE(testing::all_cells_coloured(console.screen(), light_grey, black));
  EXPECT_EQ(testing::screen_text(console.screen()), "");
  EXPECT_EQ(console.cursor(), (Cursor{0, 0, false}));
}

// The line end after the 80th character uses up the wrap that the full row left pending. If the
// console wrapped at once, "next" would land on row 3 with an empty row above it.
TEST_F(TextConsoleTest, AFullRowFollowedByALineEndTakesOneRow) {
  const std::string full_row(80, 'x');
  console.print_line(full_row);
  console.print_line("next");
  EXPECT_EQ(row_text(console.screen(), 1), full_row);
  EXPECT_EQ(row_text(console.screen(), 2), "next");
  EXPECT_EQ(console.cursor().row, 2);
}

TEST_F(TextConsoleTest, TextAfterAFullRowStartsOnTheNextRow) {
  console.print_text(std::string(80, 'x'));
  EXPECT_EQ(console.cursor(), (Cursor{0, 79, false})) << "held on the last cell";
  // An empty text must not carry out the pending wrap or add a row. Only the "y" does that: it
  // goes into the first cell of row 2 and leaves the cursor in column 1, counted from 0.
  console.print_text("");
  console.print_text("y");
  EXPECT_EQ(row_text(console.screen(), 2), "y");
  EXPECT_EQ(console.cursor(), (Cursor{1, 1, false}));
}

TEST_F(TextConsoleTest, TextThatWouldRunPastTheRowStartsOnTheNext) {
  console.print_text(std::string(70, '.'));
  console.print_text("eleven char");  // 70 + 11 > 80
  EXPECT_EQ(row_text(console.screen(), 1), std::string(70, '.'));
  EXPECT_EQ(row_text(console.screen(), 2), "eleven char");

  // Row 2 already holds 11 characters, and 11 + 59 + 10 is exactly 80, so the last text stays on
  // the row. Moving to the next row is right only when the sum is greater than 80.
  console.print_text(std::string(59, '.'));
  console.print_text("ten chars!");  // ends exactly in column 80
  EXPECT_EQ(row_text(console.screen(), 2), "eleven char" + std::string(59, '.') + "ten chars!");
}

// No row can hold this text whole, so it is split at the edge instead of being moved down as a
// shorter one would be.
TEST_F(TextConsoleTest, TextLongerThanARowWrapsAtColumnEighty) {
  console.print_text(std::string(80, 'a') + "bcd");
  EXPECT_EQ(row_text(console.screen(), 1), std::string(80, 'a'));
  EXPECT_EQ(row_text(console.screen(), 2), "bcd");
}

TEST_F(TextConsoleTest, AnEmptyLineLeavesAnEmptyRow) {
  console.print_line("one");
  console.print_line();
  console.print_line("three");
  EXPECT_EQ(testing::screen_text(console.screen()), "one\n\nthree");
}

TEST_F(TextConsoleTest, ALineEndOnTheLastRowScrollsInABlankRowOfTheCurrentColours) {
  // The 25th line end comes on the last row and scrolls once: "row 1" is lost, rows 2 to 25 move
  // up by one, and the cursor stays on an empty row 25.
  for (int row = 1; row <= 25; ++row) console.print_text("row " + std::to_string(row)), console.print_line();
  EXPECT_EQ(row_text(console.screen(), 1), "row 2");
  EXPECT_EQ(row_text(console.screen(), 24), "row 25");
  console.set_colours(yellow, blue);
  console.print_line("row 26");
  EXPECT_EQ(row_text(console.screen(), 24), "row 26");
  // "row 26" was written on the last row and then scrolled up to row 24. The blank row that came
  // in takes the colours now set, while older rows carry their own colours with them: index 22 is
  // "row 25", still grey on black.
  EXPECT_EQ(console.screen()[24][0], (Cell{U' ', yellow, blue}));
  EXPECT_EQ(console.screen()[23][0], (Cell{U'r', yellow, blue}));
  EXPECT_EQ(console.screen()[22][0], (Cell{U'r', light_grey, black}));
}

// Setting colours repaints nothing by itself. Clearing the screen does repaint every cell, and it
// also sends the cursor home.
TEST_F(TextConsoleTest, ColoursApplyToWhatIsWrittenAfterThem) {
  console.print_text("a");
  console.set_colours(light_cyan, blue);
  console.print_text("b");
  EXPECT_EQ(console.screen()[0][0], (Cell{U'a', light_grey, black}));
  EXPECT_EQ(console.screen()[0][1], (Cell{U'b', light_cyan, blue}));
  console.clear_screen();
  EXPECT_TRUE(testing::all_cells_coloured(console.screen(), light_cyan, blue));
  EXPECT_EQ(console.cursor(), (Cursor{0, 0, false}));
}

// The PC's text cells keep four bits of foreground and three of background,
// so a background number 8 to 15 shows as the dark colour 8 below it; every
// foreground number shows as itself.
TEST_F(TextConsoleTest, BackgroundsAreTheEightDarkColoursAndForegroundsAllSixteen) {
  const struct {
    int number;
    Colour as_foreground;
    Colour as_background;
  } colours[] = {
      {0, black, black},
      {1, blue, blue},
      {2, green, green},
      {3, cyan, cyan},
      {4, red, red},
      {5, magenta, magenta},
      {6, brown, brown},
      {7, light_grey, light_grey},
      {8, dark_grey, black},
      {9, light_blue, blue},
      {10, light_green, green},
      {11, light_cyan, cyan},
      {12, light_red, red},
      {13, light_magenta, magenta},
      {14, yellow, brown},
      {15, white, light_grey},
  };
  // Clearing and writing are checked apart, since both put colours into cells. For 14, the
  // foreground stays yellow and the background becomes 14 - 8 = 6, brown. Clearing sends the
  // cursor home, so the "x" lands in the first cell each time round.
  for (const auto& c : colours) {
    const Colour numbered = static_cast<Colour>(c.number);
    console.set_colours(numbered, numbered);
    console.clear_screen();
    EXPECT_TRUE(testing::all_cells_coloured(console.screen(), c.as_foreground, c.as_background))
        << "colour " << c.number << " cleared";
    console.print_text("x");
    EXPECT_EQ(console.screen()[0][0], (Cell{U'x', c.as_foreground, c.as_background}))
        << "colour " << c.number << " written";
  }
}

// Keys typed into read_line after "> ", one burst.
struct LineCase {
  // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
  // underscores.
  const char* name;
  ScriptFrontEnd::Burst typed;
  std::string line;   // what read_line returns
  // Blanks at the end of the row are left off here, even where the returned line keeps them.
  std::string shown;  // what stands on the prompt's row afterwards
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in LineCase's namespace.
// Without it a failure would print the raw bytes of the case.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

// Joins two runs of keys into one burst, so that a case can put extended keys between typed
// characters without a second wait.
ScriptFrontEnd::Burst operator+(ScriptFrontEnd::Burst a, const ScriptFrontEnd::Burst& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const Key up = Key::extended(scan_code::up);
const Key f1 = Key::extended(scan_code::f1);

class ReadLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ReadLineTest, EditsTheLineAsTyped) {
  ScriptFrontEnd typing({GetParam().typed});
  TextConsole console(typing);
  console.print_text("> ");
  EXPECT_EQ(console.read_line(), GetParam().line);
  EXPECT_EQ(row_text(console.screen(), 1), GetParam().shown);
  EXPECT_EQ(console.cursor(), (Cursor{1, 0, false})) << "Enter moves to the start of the next row";
}

// Tab stops count from the start of the typed line, not of the screen: "ab" and a Tab give six
// blanks, though the prompt has already taken two cells. The string of refused codes is split
// before its "b" because a hex escape would otherwise swallow that letter as another digit. The
// two UTF-8 bytes after "caf" make one key, so one Backspace removes them.
INSTANTIATE_TEST_SUITE_P(
    Keys, ReadLineTest,
    ::testing::Values(
        LineCase{"kept_exactly_as_typed", keys(" Look, \"around\" \r"), " Look, \"around\" ",
                 ">  Look, \"around\""},
        LineCase{"backspace_removes_the_last", keys("nort\bth\r"), "north", "> north"},
        LineCase{"backspace_on_an_empty_line_does_nothing", keys("\b\bn\r"), "n", "> n"},
        LineCase{"tab_to_the_next_multiple_of_eight", keys("ab\tc\r"), "ab      c", "> ab      c"},
        LineCase{"tab_on_a_multiple_of_eight_adds_eight", keys("12345678\tx\r"), "12345678        x",
                 "> 12345678        x"},
        LineCase{"backspace_takes_back_one_blank_of_a_tab", keys("a\t\bb\r"), "a      b", "> a      b"},
        LineCase{"refused_control_codes",
                 keys("a\a\n\v\f\x1c\x1d\x1e\x1f"
                      "b\r"),
                 "ab", "> ab"},
        LineCase{"extended_keys_are_not_added", keys("a") + ScriptFrontEnd::Burst{up, f1} + keys("b\r"), "ab",
                 "> ab"},
        LineCase{"other_control_codes_are_added", keys("\x1b\x01\r"), "\x1b\x01", "> \x1b\x01"},
        LineCase{"one_key_for_a_non_ascii_character", keys("caf\xc3\xa9\b\r"), "caf", "> caf"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadLineLimitTest, TakesAtMost255CharactersButStillEditsAndEnds) {
  ScriptFrontEnd typing({keys(std::string(300, 'x') + "\byz\r")});
  TextConsole console(typing);
  console.print_text("> ");
  // Of the 300 characters 255 are taken and 45 refused. Backspace leaves 254, "y" fills the last
  // place, "z" is refused, and Enter still ends the line.
  EXPECT_EQ(console.read_line(), std::string(254, 'x') + "y");
  EXPECT_EQ(row_text(console.screen(), 4), std::string(16, 'x') + "y")
      << "2 + 255 cells fill 3 rows and 17 cells";
}

// A Tab near the end of the line adds blanks only up to the 255th character:
// the next multiple of 8 (256) is one past it.
TEST(ReadLineLimitTest, ATabNearTheLimitStopsAt255) {
  // After 247 characters the next multiple, 248, is within the limit, so one blank is right. After
  // 248 a Tab would add eight, but only seven fit.
  const struct {
    std::size_t typed;   // characters before the Tab
    std::size_t blanks;  // that the Tab adds
  } cases[] = {{247, 1}, {248, 7}, {250, 5}, {254, 1}, {255, 0}};
  for (const auto& c : cases) {
    ScriptFrontEnd typing({keys(std::string(c.typed, 'x') + "\tyz\r")});
    TextConsole console(typing);
    console.print_text("> ");
    const std::string expected = std::string(c.typed, 'x') + std::string(c.blanks, ' ') + "yz";
    // The cut stands for the refused keys: after 247 and a Tab, "yz" still fits and the line has
    // 250 characters; in the other cases the line is already full and both letters are lost.
    EXPECT_EQ(console.read_line(), expected.substr(0, 255)) << c.typed << " characters, then a Tab";
  }
  // The Tab adds five blanks and reaches 255. Each Backspace takes one back, which leaves three
  // blanks and room for the "y".
  ScriptFrontEnd erased({keys(std::string(250, 'x') + "\t\b\by\r")});
  TextConsole console(erased);
  EXPECT_EQ(console.read_line(), std::string(250, 'x') + "   y") << "Backspace still works at the limit";
}

TEST(ReadLineWrapTest, EchoWrapsAtColumnEightyAndBackspaceFollowsItBack) {
  // The prompt's two cells and 78 characters fill row 1 exactly, so "bc" is echoed on row 2.
  ScriptFrontEnd typing({keys(std::string(78, 'a') + "bc")});
  TextConsole console(typing);
  console.print_text("> ");
  EXPECT_THROW(console.read_line(), RunEnded);  // the script ends before Enter
  EXPECT_EQ(row_text(console.screen(), 2), "bc");

  // The three Backspaces erase "c", "b" and then the last "a", which stands in column 80 of the
  // row above. The "z" must take that very cell.
  ScriptFrontEnd wrapped_then_erased({keys(std::string(78, 'a') + "bc\b\b\b" + "z\r")});
  TextConsole second(wrapped_then_erased);
  second.print_text("> ");
  EXPECT_EQ(second.read_line(), std::string(77, 'a') + "z");
  EXPECT_EQ(row_text(second.screen(), 1), "> " + std::string(77, 'a') + "z");
  EXPECT_EQ(row_text(second.screen(), 2), "");
}

TEST(ReadLineWrapTest, EchoOnTheLastRowScrollsAndStillErasesBack) {
  // The prompt and 85 characters need 87 cells: 80 on the last row and 7 on the row scrolled in
  // below it. Ten Backspaces clear those 7 and 3 more on the row above, so the console must allow
  // for the text having moved up.
  ScriptFrontEnd typing({keys(std::string(85, 'w') + std::string(10, '\b') + "\r")});
  TextConsole console(typing);
  for (int row = 1; row < 25; ++row) console.print_line("filler");
  console.print_text("> ");
  EXPECT_EQ(console.read_line(), std::string(75, 'w'));
  EXPECT_EQ(row_text(console.screen(), 24), "> " + std::string(75, 'w')) << "scrolled up by the wrap";
  EXPECT_EQ(row_text(console.screen(), 25), "");
  // Typing ended on row 24, so Enter moves down to row 25, index 24, without scrolling again.
  EXPECT_EQ(console.cursor().row, 24);
}

TEST(ReadLineCursorTest, TheCursorIsShownAtTheTypingPositionWhileWaiting) {
  // A snapshot is taken at each wait for a burst: the first with only the prompt shown, the second
  // once "ab" has been echoed.
  ScriptFrontEnd typing({keys("ab"), keys("\r")});
  TextConsole console(typing);
  console.print_text("> ");
  console.read_line();
  ASSERT_EQ(typing.snapshots().size(), 2u);
  EXPECT_EQ(typing.snapshots()[0].cursor, (Cursor{0, 2, true}));
  EXPECT_EQ(typing.snapshots()[1].cursor, (Cursor{0, 4, true}));
}

TEST(PollKeyTest, GivesKeysOldestFirstAndNothingWhenNoneWaits) {
  ScriptFrontEnd typing({{Key::typed(U'a'), Key::extended(scan_code::left)}});
  TextConsole console(typing);
  // Waiting brings in the whole burst but takes no key from it, so the first poll still finds the
  // "a".
  console.await_key();
  EXPECT_EQ(console.poll_key(), Key::typed(U'a'));
  EXPECT_EQ(console.poll_key(), Key::extended(scan_code::left));
  EXPECT_EQ(console.poll_key(), std::nullopt);
}

TEST(EndProgramTest, ShowsTheClosingRowThrowsAwayWaitingKeysAndEndsOnANewKey) {
  // read_line stops at the Enter and leaves "typed ahead" waiting. end_program must drop those
  // keys before it pauses, or the "t" would end the pause at once and no second snapshot would be
  // taken.
  ScriptFrontEnd typing({keys("abc\rtyped ahead"), keys("k")});
  TextConsole console(typing);
  console.set_colours(light_cyan, blue);
  console.clear_screen();
  console.print_line("what stays on the screen");
  console.print_text("> ");
  EXPECT_EQ(console.read_line(), "abc");
  console.set_colours(yellow, blue);
  // end_program does not return: it leaves by throwing RunEnded, whose "how" tells a key at the
  // last pause from a closed window.
  try {
    console.end_program();
  } catch (const RunEnded& ended) {
    EXPECT_EQ(ended.how, RunEnded::How::finished);
  }
  ASSERT_EQ(typing.snapshots().size(), 2u) << "the keys typed ahead do not end the last pause";
  const Snapshot& last = typing.snapshots().back();
  EXPECT_EQ(row_text(last.screen, 25), "Press any key to continue");
  // The closing text is 25 characters long, yet column 80 has the new colours too, so the row is
  // painted along its whole width. The rows above it keep theirs.
  EXPECT_EQ(last.screen[24][79], (Cell{U' ', yellow, blue}));
  EXPECT_EQ(row_text(last.screen, 1), "what stays on the screen");
  EXPECT_EQ(last.screen[0][0].foreground, light_cyan);
  EXPECT_FALSE(last.cursor.visible);
}

TEST(EndProgramTest, ClosingTheWindowAtTheLastPauseEndsTheRunAtOnce) {
  ScriptFrontEnd typing({keys("q")});
  TextConsole console(typing);
  // This wait and the poll use up the only burst. The script has nothing left at the final pause,
  // which counts as the window being closed.
  console.await_key();
  console.poll_key();
  try {
    console.end_program();
    FAIL() << "end_program returned";
  } catch (const RunEnded& ended) {
    EXPECT_EQ(ended.how, RunEnded::How::window_closed);
  }
}

// A front end that keeps its own copy of the screen and redraws only the
// cells each screen says may have changed gets every screen whole.
void expect_each_screen_whole_from_its_changes(const std::vector<Snapshot>& screens) {
  Screen kept;
  for (auto& row : kept) row.fill({U'\uFFFF', white, red});  // what no console cell is
  // The order matters, as each set of changes is relative to the screen before it. The first has
  // to cover every cell, because the copy starts out with none of the right ones.
  for (std::size_t shown = 0; shown < screens.size(); ++shown) {
    const Snapshot& snapshot = screens[shown];
    for (int row = 0; row < screen_rows; ++row) {
      // The span runs from first up to, but not including, last, so a row with an empty span
      // copies nothing and must already be right.
      const ScreenChanges::Span span = snapshot.changed.row(row);
      std::copy(snapshot.screen[row].begin() + span.first, snapshot.screen[row].begin() + span.last,
                kept[row].begin() + span.first);
    }
    // Stops at the first difference, since later screens would be built on a copy that is already
    // wrong.
    ASSERT_EQ(kept, snapshot.screen) << "screen " << shown << ":\n" << testing::screen_text(snapshot.screen);
  }
}

TEST(ScreenChangesTest, TheWholeGameRedrawnFromItsChanges) {
  expect_each_screen_whole_from_its_changes(testing::play_game(testing::walkthrough()).screens);
}

TEST(ScreenChangesTest, ScrollingClearingEditingAcrossAWrapAndTheClosingRow) {
  // Ten bursts give ten snapshots, each taken before its burst is delivered: three pauses, the
  // bare prompt, the 78 letters, "b", two Backspaces, "c" with a Tab, and the closing row. After
  // the Backspaces the line has 77 letters; "c" makes 78, and the Tab adds two blanks to reach 80,
  // which crosses the wrap again.
  ScriptFrontEnd typing({keys("x"), keys("x"), keys("x"), keys(std::string(78, 'a')), keys("b"), keys("\b"),
                         keys("\b"), keys("c\t"), keys("\r"), keys("x")});
  TextConsole console(typing);
  // await_key leaves its key in the queue, so poll_key has to take it, or it would still be
  // waiting at the next pause.
  const auto pause = [&] {
    console.await_key();
    console.poll_key();
  };
  // Leaves the cursor on row 25, so that the next line end scrolls.
  for (int row = 1; row <= 24; ++row) console.print_line("filler");
  pause();
  console.set_colours(light_cyan, blue);
  console.print_line("scrolled in");  // from the last row
  pause();
  console.clear_screen();
  pause();
  console.print_text("> ");
  console.read_line();
  console.set_colours(yellow, blue);
  try {
    console.end_program();
  } catch (const RunEnded&) {
  }
  ASSERT_EQ(typing.snapshots().size(), 10u);
  expect_each_screen_whole_from_its_changes(typing.snapshots());
  // A key's change is its own cell: the character wrapped onto row 2 and
  // rubbed out, then the one before it, back on row 1.
  for (const auto& [shown, changed_row, span] :
       {std::tuple{6, 1, ScreenChanges::Span{0, 1}}, std::tuple{7, 0, ScreenChanges::Span{79, 80}}}) {
    // Screen 6 follows the Backspace over "b" in the first cell of row 2, and screen 7 the one
    // over the "a" in column 80 of row 1. Other rows must report an empty span: redrawing more
    // than needed would pass the check above but fails here.
    const ScreenChanges& changed = typing.snapshots()[shown].changed;
    for (int row = 0; row < screen_rows; ++row)
      EXPECT_EQ(changed.row(row), row == changed_row ? span : ScreenChanges::Span{}) << "screen " << shown;
  }
}

}  // namespace
}  // namespace hollowmere
