// The game played through pipes, as a script or a log would play it: the
// real executable, its input written ahead, its output read back as text.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "console/pc_glyphs.h"
#include "console/utf8.h"
#include "frontends/plain/transcript.h"
#include "run_binary.h"

namespace hollowmere {
namespace {

using testing::run_hollowmere;

const std::string rule = std::string(transcript_rule) + "\n";
const std::string heading = "                           Hollowmere\n";
const std::string closing_row = "Press any key to continue\n";

// The log cut at its rules: one text per screen.
std::vector<std::string> screens_of(const std::string& log) {
  std::vector<std::string> screens;
  std::size_t start = 0;
  for (std::size_t found; (found = log.find(rule, start)) != std::string::npos; start = found + rule.size())
    screens.push_back(log.substr(start, found - start));
  screens.push_back(log.substr(start));
  return screens;
}

std::string last_line(const std::string& text) {
  const std::size_t end = text.size() - (text.ends_with('\n') ? 1 : 0);
  const std::size_t start = text.rfind('\n', end - 1);
  return text.substr(start == std::string::npos ? 0 : start + 1,
                     end - (start == std::string::npos ? 0 : start + 1));
}

// decode_utf8 reads each byte of a bad character as a replacement character,
// and an encoded replacement character as three.
bool is_valid_utf8(std::string text) {
  for (std::size_t found; (found = text.find("\xEF\xBF\xBD")) != std::string::npos;) text.erase(found, 3);
  return decode_utf8(text).find(replacement_character) == std::u32string::npos;
}

// The screen without the empty rows at its foot.
std::string without_empty_rows_at_the_end(std::string text) {
  while (text.ends_with("\n\n")) text.pop_back();
  return text;
}

std::string empty_rows(int count) { return std::string(static_cast<std::size_t>(count), '\n'); }

TEST(PlainModeTest, ShowsEachScreenOnceWithTheCommandsAfterThePrompt) {
  const auto run = run_hollowmere("\nd\ne\nl\n\nq\n\n");
  EXPECT_EQ(run.exit_status, 0);
  const auto screens = screens_of(run.output);
  ASSERT_EQ(screens.size(), 6u) << run.output;
  EXPECT_TRUE(screens[0].starts_with("Hollowmere...\nby\nTamsel\n\nDeep in the forest")) << screens[0];
  EXPECT_TRUE(screens[0].ends_with("and never left.\n")) << "the title, down to its last row";
  const char* commands[] = {"> d", "> e", "> l"};
  for (int turn = 0; turn < 3; ++turn) {
    EXPECT_TRUE(screens[1 + turn].starts_with(heading)) << screens[1 + turn];
    EXPECT_EQ(last_line(screens[1 + turn]), commands[turn]);
  }
  EXPECT_EQ(screens[4], "YOU CAN MOVE WEST OR EAST\n\nPRESS ANY KEY...\n");
  EXPECT_TRUE(screens[5].starts_with(heading));
  EXPECT_TRUE(screens[5].ends_with(closing_row)) << "the closing row is added on the same screen:\n"
                                                 << screens[5];
  const std::string above_the_closing_row = screens[5].substr(0, screens[5].size() - closing_row.size());
  EXPECT_TRUE(without_empty_rows_at_the_end(above_the_closing_row).ends_with("\n> q\n"));
  EXPECT_EQ(std::count(screens[5].begin(), screens[5].end(), '\n'), 25) << "the whole screen";
}

// The walkthrough (a burst of keys a line, each ending in a carriage return)
// as lines of plain input, and the commands among them: the other lines are
// the Enter alone that ends a pause.
struct Walkthrough {
  std::string input;
  std::vector<std::string> route;
};

Walkthrough walkthrough() {
  std::ifstream file(HOLLOWMERE_WALKTHROUGH, std::ios::binary);
  Walkthrough walkthrough;
  for (std::string burst; std::getline(file, burst);) {
    const std::string line = burst.substr(0, burst.find('\r'));
    walkthrough.input += line + "\n";
    if (!line.empty()) walkthrough.route.push_back(line);
  }
  return walkthrough;
}

TEST(PlainModeTest, WalksFromTheTitleToTheEnding) {
  const auto [input, route] = walkthrough();
  ASSERT_FALSE(route.empty()) << "cannot read " HOLLOWMERE_WALKTHROUGH;

  const auto run = run_hollowmere(input);
  EXPECT_EQ(run.exit_status, 0);
  const auto screens = screens_of(run.output);
  // The title, a turn per command, the music box's message, the ending.
  ASSERT_EQ(screens.size(), 1 + route.size() + 1 + 1) << run.output;
  std::size_t screen = 1;
  for (const std::string& command : route) {
    EXPECT_TRUE(screens[screen].starts_with(heading)) << screens[screen];
    EXPECT_EQ(last_line(screens[screen]), "> " + command);
    screen += command == "take music box" ? 2 : 1;
  }
  const auto music_box = std::find(route.begin(), route.end(), "take music box");
  ASSERT_NE(music_box, route.end());
  const std::string& message = screens.at(1 + static_cast<std::size_t>(music_box - route.begin()) + 1);
  EXPECT_EQ(std::count(message.begin(), message.end(), '\n'), 1) << "a message of one row: " << message;
  const std::string& ending = screens.back();
  EXPECT_TRUE(ending.ends_with("\nThank you for playing -Hollowmere -\n\nWritten by Tamsel.\n" +
                               empty_rows(15) + closing_row))
      << ending;
  EXPECT_EQ(std::count(ending.begin(), ending.end(), '\n'), 25) << "the whole screen";
}

TEST(PlainModeTest, EachKindOfLineEndIsOneEnter) {
  const std::string with_line_feeds = "\nd\nq\n\n";
  const auto expected = run_hollowmere(with_line_feeds);
  ASSERT_EQ(screens_of(expected.output).size(), 3u) << "title, room 1, room 16";
  for (const std::string line_end : {"\r", "\r\n"}) {
    std::string input;
    for (char c : with_line_feeds) input += c == '\n' ? line_end : std::string(1, c);
    EXPECT_EQ(run_hollowmere(input).output, expected.output)
        << "with " << (line_end == "\r" ? "CR" : "CR LF");
  }
}

struct EndOfInputCase {
  const char* where;
  std::string input;
  std::string last_screen_ends_with;
  std::size_t screens;
};

void PrintTo(const EndOfInputCase& test, std::ostream* out) { *out << test.where; }

class EndOfInputTest : public ::testing::TestWithParam<EndOfInputCase> {};

TEST_P(EndOfInputTest, EndsTheRunAtOnceWithSuccess) {
  const EndOfInputCase& test = GetParam();
  const auto run = run_hollowmere(test.input);
  EXPECT_EQ(run.exit_status, 0);
  const auto screens = screens_of(run.output);
  ASSERT_EQ(screens.size(), test.screens) << run.output;
  EXPECT_TRUE(screens.back().ends_with(test.last_screen_ends_with)) << screens.back();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Where, EndOfInputTest, ::testing::Values(
    EndOfInputCase{"at_the_title",          "",           "and never left.\n",                             1},
    EndOfInputCase{"at_the_prompt",         "\n",         "\n\n> \n",                                      2},
    EndOfInputCase{"in_the_middle_of_a_command", "\nlook ar", "\n\n> look ar\n",                           2},
    EndOfInputCase{"at_a_pause",            "\nhelp\n",   "END                          - END GAME\n\nPRESS ANY KEY...\n", 3},
    EndOfInputCase{"at_the_closing_row",    "\nquit\n",   "\n> quit\n" + empty_rows(10) + closing_row,     2},
    EndOfInputCase{"in_a_cut_character",    "\nlo\xe2\x82", "\n> lo\xef\xbf\xbd\xef\xbf\xbd\n",            2}),
    [](const auto& info) { return std::string(info.param.where); });
// clang-format on

TEST(PlainModeTest, WritesNoControlCodeButTheLineFeed) {
  std::string typed;
  std::string expected_echo = "> ";
  for (char32_t code = 0; code < 32; ++code) {
    if (code == '\n' || code == '\r') continue;
    typed += static_cast<char>(code);
    append_utf8(expected_echo, drawn_character(code));
  }
  // Delete, an escape sequence, C1 controls at both ends and between, a stray byte.
  typed += "\x7f\x1b[2J\xc2\x80\xc2\x9b\xc2\x9f\xff";
  expected_echo += "\u2302\u2190[2J\ufffd\ufffd\ufffd\ufffd";

  const auto run = run_hollowmere("\n" + typed + "\nq\n\n");
  EXPECT_EQ(run.exit_status, 0);
  for (unsigned char byte : run.output) ASSERT_TRUE(byte >= 32 || byte == '\n') << "byte " << int{byte};
  EXPECT_TRUE(is_valid_utf8(run.output));
  EXPECT_NE(run.output.find("\n" + expected_echo + "\n"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace hollowmere
