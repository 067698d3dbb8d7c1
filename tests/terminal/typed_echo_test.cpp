// Which changes of a key typed at the prompt the terminal is sent at once,
// and which wait for ncurses' update of the whole screen.
#include "frontends/terminal/typed_echo.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace hollowmere {

void PrintTo(const TypedEcho& echo, std::ostream* os) {
  *os << "kind " << static_cast<int>(echo.kind) << ", row " << echo.row << ", columns " << echo.first
      << " to " << echo.last;
}

namespace {

using Kind = TypedEcho::Kind;

struct RowChange {
  int row;
  int first;
  int last;
};

struct EchoCase {
  const char* name;
  Cursor before;
  Cursor after;
  std::vector<RowChange> changed;
  std::optional<TypedEcho> echo;
};

void PrintTo(const EchoCase& c, std::ostream* os) { *os << c.name; }

constexpr Cursor typing_at(int row, int column) { return {row, column, true}; }

const ScreenChanges every_row = ScreenChanges::everything();

class TypedEchoTest : public ::testing::TestWithParam<EchoCase> {};

TEST_P(TypedEchoTest, SendsAtOnceOnlyWhatItCanDrawRight) {
  ScreenChanges changed;
  for (const RowChange& change : GetParam().changed) changed.add(change.row, change.first, change.last);
  EXPECT_EQ(typed_echo(GetParam().before, GetParam().after, changed), GetParam().echo);
}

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
  EXPECT_EQ(typed_echo(typing_at(24, 2), typing_at(24, 3), every_row), std::nullopt) << "on the same row";
}

}  // namespace
}  // namespace hollowmere
