// Which changes of a key typed at the prompt the terminal is sent at once,
// and which wait for ncurses' update of the whole screen; and the bytes
// that send them.
#include "frontends/terminal/typed_echo.h"

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace hollowmere {

// GoogleTest calls this when echoes compared turn out different. It stands outside the unnamed
// namespace because the lookup goes by the namespace of TypedEcho and would not search an unnamed
// one inside it.
void PrintTo(const TypedEcho& echo, std::ostream* os) {
  *os << "kind " << static_cast<int>(echo.kind) << ", row " << echo.row << ", columns " << echo.first
      << " to " << echo.last;
}

namespace {

using Kind = TypedEcho::Kind;

// Columns run from first up to but not including last: {12, 2, 3} is column 2 of row 12 alone, and
// a last of 80 takes in column 79.
struct RowChange {
  int row;
  int first;
  int last;
};

// An echo of nullopt means that the change waits for the update. Kind::nothing is a different
// answer: the key is dealt with, and there is nothing to draw.
struct EchoCase {
  const char* name;
  Cursor before;
  Cursor after;
  std::vector<RowChange> changed;
  std::optional<TypedEcho> echo;
};

void PrintTo(const EchoCase& c, std::ostream* os) { *os << c.name; }

// A visible cursor; the cases that need a hidden one spell it out with false.
constexpr Cursor typing_at(int row, int column) { return {row, column, true}; }

const ScreenChanges every_row = ScreenChanges::everything();

class TypedEchoTest : public ::testing::TestWithParam<EchoCase> {};

TEST_P(TypedEchoTest, SendsAtOnceOnlyWhatItCanDrawRight) {
  ScreenChanges changed;
  for (const RowChange& change : GetParam().changed) changed.add(change.row, change.first, change.last);
  EXPECT_EQ(typed_echo(GetParam().before, GetParam().after, changed), GetParam().echo);
}

// A typed echo is expected when the cursor moves right within its row and the one change covers
// just the columns it passed, as from 2 to 9 with {12, 2, 9}. If it goes from 2 to 3 but {12, 2,
// 4} changed, a cell beyond the cursor changed too, and the echo is refused. Each name becomes
// part of a test's name, so it must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, TypedEchoTest,
    ::testing::Values(
        EchoCase{
            "a_letter", typing_at(12, 2), typing_at(12, 3), {{12, 2, 3}}, TypedEcho{Kind::typed, 12, 2, 3}},
        EchoCase{
            "a_paste", typing_at(12, 2), typing_at(12, 9), {{12, 2, 9}}, TypedEcho{Kind::typed, 12, 2, 9}},
        EchoCase{"up_to_the_last_column",
                 typing_at(12, 78),
                 typing_at(12, 79),
                 {{12, 78, 79}},
                 TypedEcho{Kind::typed, 12, 78, 79}},
        EchoCase{"backspace",
                 typing_at(12, 5),
                 typing_at(12, 4),
                 {{12, 4, 5}},
                 TypedEcho{Kind::rubbed_out, 12, 4, 5}},
        EchoCase{
            "a_key_that_changes_nothing", typing_at(12, 5), typing_at(12, 5), {}, TypedEcho{Kind::nothing}},
        // The cursor is held on the last column after a character written there.
        EchoCase{"into_the_last_column", typing_at(12, 79), typing_at(12, 79), {{12, 79, 80}}, std::nullopt},
        EchoCase{"backspace_from_the_last_column",
                 typing_at(12, 79),
                 typing_at(12, 78),
                 {{12, 78, 79}},
                 std::nullopt},
        EchoCase{"onto_the_next_row", typing_at(12, 79), typing_at(13, 1), {{13, 0, 1}}, std::nullopt},
        EchoCase{"backspace_back_onto_the_row_above",
                 typing_at(13, 0),
                 typing_at(12, 79),
                 {{12, 79, 80}},
                 std::nullopt},
        EchoCase{"another_row_changed_too",
                 typing_at(12, 2),
                 typing_at(12, 3),
                 {{12, 2, 3}, {3, 0, 80}},
                 std::nullopt},
        EchoCase{
            "typed_and_rubbed_out_at_once", typing_at(12, 2), typing_at(12, 3), {{12, 2, 4}}, std::nullopt},
        EchoCase{"two_backspaces_at_once", typing_at(12, 5), typing_at(12, 3), {{12, 3, 5}}, std::nullopt},
        EchoCase{"after_a_pause", {12, 2, false}, typing_at(12, 3), {{12, 2, 3}}, std::nullopt},
        EchoCase{"a_line_ended", typing_at(12, 5), {13, 0, false}, {}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TypedEchoScrollTest, AScrolledScreenWaitsForTheUpdate) {
  EXPECT_EQ(typed_echo(typing_at(24, 79), typing_at(24, 1), every_row), std::nullopt);
  // By its cursor alone this would pass for a letter typed at column 2; the changes on every row
  // are what rule it out.
  EXPECT_EQ(typed_echo(typing_at(24, 2), typing_at(24, 3), every_row), std::nullopt) << "on the same row";
}

// The bytes of an echo: a row of the game's usual colours (light cyan on
// blue), a terminal whose cursor_left is xterm's (^H), in a UTF-8 locale
// (or none).
struct EchoBytesCase {
  const char* name;
  std::u32string typed;  // from column 2, after the prompt
  TypedEcho echo;
  std::optional<std::string> bytes;
  const char* cursor_left = "\b";
  const char* locale = "C.UTF-8";
};

void PrintTo(const EchoBytesCase& c, std::ostream* os) { *os << c.name; }

constexpr Colour usual_foreground = Colour::light_cyan;
constexpr Colour usual_background = Colour::blue;

// Typed character i lands in column 2 + i, so "look" fills columns 2 to 5 and its echo runs from 2
// to 6. The text must fit the row, as nothing here cuts it short.
ScreenRow prompt_row(const std::u32string& typed) {
  ScreenRow row;
  row.fill(Cell{U' ', usual_foreground, usual_background});
  row[0].character = U'>';
  for (std::size_t i = 0; i < typed.size(); ++i) row[2 + i].character = typed[i];
  return row;
}

bool in_usual_colours(const Cell& cell) {
  return cell.foreground == usual_foreground && cell.background == usual_background;
}

class EchoBytesTest : public ::testing::TestWithParam<EchoBytesCase> {};

TEST_P(EchoBytesTest, AreWhatTheTerminalWouldHaveBeenSent) {
  const char* before = std::setlocale(LC_ALL, nullptr);
  // Copied, since the next setlocale may overwrite the string that the pointer leads to.
  const std::string restore = before != nullptr ? before : "C";
  // A locale that is not installed ends the test here. The failed call has changed nothing, so
  // there is nothing to restore.
  ASSERT_NE(std::setlocale(LC_ALL, GetParam().locale), nullptr) << GetParam().locale;
  // EXPECT rather than ASSERT, so that a mismatch still reaches the line that restores the locale.
  EXPECT_EQ(
      echo_bytes(GetParam().echo, prompt_row(GetParam().typed), in_usual_colours, GetParam().cursor_left),
      GetParam().bytes);
  // The locale belongs to the whole process and would otherwise carry over into later tests.
  std::setlocale(LC_ALL, restore.c_str());
}

TEST(EchoBytesColoursTest, ACellInOtherColoursIsLeftForTheUpdate) {
  ScreenRow row = prompt_row(U"ab");
  // Column 3 holds the b. The echo of columns 2 to 4 takes it in and is refused whole; that of 2
  // to 3 stops before it and still sends the a.
  row[3].foreground = Colour::yellow;
  EXPECT_EQ(echo_bytes(TypedEcho{Kind::typed, 12, 2, 4}, row, in_usual_colours, "\b"), std::nullopt);
  EXPECT_EQ(echo_bytes(TypedEcho{Kind::typed, 12, 2, 3}, row, in_usual_colours, "\b"), "a");
}

// In the backspace case the h is in column 2 and the rubbed-out column is 3, so the cursor starts
// at 4: back to 3, a blank that moves it to 4 again, and back to 3. One character that cannot be
// sent holds back its whole paste.
INSTANTIATE_TEST_SUITE_P(
    Keys, EchoBytesTest,
    ::testing::Values(
        EchoBytesCase{"a_letter", U"h", TypedEcho{Kind::typed, 12, 2, 3}, "h"},
        EchoBytesCase{"a_paste", U"look", TypedEcho{Kind::typed, 12, 2, 6}, "look"},
        EchoBytesCase{"a_blank", U"a ", TypedEcho{Kind::typed, 12, 3, 4}, " "},
        EchoBytesCase{"the_last_of_ascii", U"~", TypedEcho{Kind::typed, 12, 2, 3}, "~"},
        // What is left where a character was rubbed out is a blank.
        EchoBytesCase{"backspace", U"h", TypedEcho{Kind::rubbed_out, 12, 3, 4}, "\b \b"},
        EchoBytesCase{"backspace_without_a_way_back", U"h", TypedEcho{Kind::rubbed_out, 12, 3, 4},
                      std::nullopt, ""},
        // Drawn as a PC glyph (a smiley), which is no ASCII.
        EchoBytesCase{"a_control_code", U"\x01", TypedEcho{Kind::typed, 12, 2, 3}, std::nullopt},
        EchoBytesCase{"delete_drawn_as_a_house", U"\x7f", TypedEcho{Kind::typed, 12, 2, 3}, std::nullopt},
        EchoBytesCase{"a_character_beyond_ascii", U"\u00e9", TypedEcho{Kind::typed, 12, 2, 3}, std::nullopt},
        EchoBytesCase{"a_paste_ending_beyond_ascii", U"caf\u00e9", TypedEcho{Kind::typed, 12, 2, 6},
                      std::nullopt},
        // Outside UTF-8 the terminal shows such a character as a question mark.
        EchoBytesCase{"a_character_beyond_ascii_outside_utf8", U"\u00e9", TypedEcho{Kind::typed, 12, 2, 3},
                      "?", "\b", "C"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hollowmere
