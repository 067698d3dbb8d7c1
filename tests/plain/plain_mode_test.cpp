// The game played through pipes, as a script or a log would play it: the
// real executable, its input written ahead, its output read back as text.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "console/utf8.h"
#include "frontends/transcript/transcript.h"
#include "run_binary.h"

namespace hollowmere {
namespace {

using testing::Output;
using testing::PlainSetup;
using testing::run_hollowmere;

const std::string rule = std::string(transcript_rule) + "\n";
const std::string heading = "                           Hollowmere\n";
const std::string closing_row = "Press any key to continue\n";
// The Enter alone that ends a pause, on the row below the screen, as a
// terminal shows it.
const std::string enter_at_a_pause = "\n";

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

// The screen without the empty rows at its foot.
std::string without_empty_rows_at_the_end(std::string text) {
  while (text.ends_with("\n\n")) text.pop_back();
  return text;
}

std::string empty_rows(int count) { return std::string(static_cast<std::size_t>(count), '\n'); }

std::string repeated(std::string_view text, std::size_t times) {
  std::string all;
  for (std::size_t i = 0; i < times; ++i) all += text;
  return all;
}

TEST(PlainModeTest, ShowsEachScreenOnceWithTheCommandsAfterThePrompt) {
  const auto run = run_hollowmere("\nd\ne\nl\n\nq\n\n");
  EXPECT_EQ(run.exit_status, 0);
  const auto screens = screens_of(run.output);
  ASSERT_EQ(screens.size(), 6u) << run.output;
  EXPECT_TRUE(screens[0].starts_with("Hollowmere...\nby\nTamsel\n\nDeep in the forest")) << screens[0];
  EXPECT_TRUE(screens[0].ends_with("and never left.\n" + enter_at_a_pause))
      << "the title, down to its last row";
  const char* commands[] = {"> d", "> e", "> l"};
  for (int turn = 0; turn < 3; ++turn) {
    EXPECT_TRUE(screens[1 + turn].starts_with(heading)) << screens[1 + turn];
    EXPECT_EQ(last_line(screens[1 + turn]), commands[turn]);
  }
  EXPECT_EQ(screens[4], "YOU CAN MOVE WEST OR EAST\n\nPRESS ANY KEY...\n" + enter_at_a_pause);
  EXPECT_TRUE(screens[5].starts_with(heading));
  EXPECT_TRUE(screens[5].ends_with(closing_row + enter_at_a_pause))
      << "the closing row is added on the same screen:\n"
      << screens[5];
  const std::string above_the_closing_row =
      screens[5].substr(0, screens[5].size() - closing_row.size() - enter_at_a_pause.size());
  EXPECT_TRUE(without_empty_rows_at_the_end(above_the_closing_row).ends_with("\n> q\n"));
  EXPECT_EQ(std::count(screens[5].begin(), screens[5].end(), '\n'), 25 + 1) << "the whole screen, the Enter";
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
  EXPECT_EQ(message.find('\n'), message.size() - 1 - enter_at_a_pause.size())
      << "a message of one row: " << message;
  const std::string& ending = screens.back();
  // The closing row is added to the ending's screen, below the Enter that
  // ended the ending's pause.
  EXPECT_TRUE(ending.ends_with("\nThank you for playing -Hollowmere -\n\nWritten by Tamsel.\n" +
                               enter_at_a_pause + empty_rows(15) + closing_row + enter_at_a_pause))
      << ending;
  EXPECT_EQ(std::count(ending.begin(), ending.end(), '\n'), 25 + 2) << "the whole screen, two Enters";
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

// Line ends of different kinds next to each other, at a prompt and then at
// the pause after it, are as many Enters, in every order but CR before LF,
// which is the one line end CR LF.
TEST(PlainModeTest, LineEndsOfEveryKindInEveryOrderAreAnEnterEach) {
  const auto expected = run_hollowmere("\nl\n\nq\n\n");
  ASSERT_EQ(screens_of(expected.output).size(), 4u) << "title, room 1, look screen, room 1 closing";
  const std::pair<const char*, std::string> line_ends[] = {{"LF", "\n"}, {"CR", "\r"}, {"CR LF", "\r\n"}};
  for (const auto& [first_name, first] : line_ends) {
    for (const auto& [second_name, second] : line_ends) {
      if (first == "\r" && second == "\n") continue;
      const std::string input = first + "l" + first + second + "q" + first + second;
      EXPECT_EQ(run_hollowmere(input).output, expected.output) << first_name << " then " << second_name;
    }
  }
}

// A pause (a screen that waits for a key, not a line) takes the whole line
// that ends it, as a player who types a line at a time means it: none of
// it is typed into the next command, and the log shows it on the row below
// the screen, where a terminal would have echoed it. Every line is written
// before the game reads the first.
struct PauseCase {
  const char* where;
  std::string keys_to_the_pause;
  std::size_t screen;            // the pause's screen, the title's 0
  std::string screen_ends_with;  // above the line typed there
};

void PrintTo(const PauseCase& test, std::ostream* out) { *out << test.where; }

class PauseTest : public ::testing::TestWithParam<PauseCase> {};

TEST_P(PauseTest, TakesTheWholeLineAndTheLogShowsIt) {
  const PauseCase& test = GetParam();
  // "n" would move north from room 1, and "l" shows where the player is.
  const auto run = run_hollowmere(test.keys_to_the_pause + "xn\nl\n\n");
  EXPECT_EQ(run.exit_status, 0);
  const auto screens = screens_of(run.output);
  ASSERT_EQ(screens.size(), test.screen + 4) << "then room 1, its look screen, room 1 again:\n" << run.output;
  EXPECT_TRUE(screens[test.screen].ends_with(test.screen_ends_with + "xn\n")) << screens[test.screen];
  EXPECT_TRUE(screens[test.screen + 1].starts_with(heading)) << screens[test.screen + 1];
  EXPECT_EQ(last_line(screens[test.screen + 1]), "> l");
  EXPECT_EQ(screens[test.screen + 2],
            "YOU CAN MOVE NORTH, SOUTH, EAST, OR WEST\n\nPRESS ANY KEY...\n" + enter_at_a_pause)
      << "still in room 1";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Where, PauseTest, ::testing::Values(
    PauseCase{"the_title",              "",                       0, "and never left.\n"},
    PauseCase{"a_message_screen",       "\nexamine cellar door\n", 2, "\n"},
    PauseCase{"press_any_key",          "\nhelp\n",               2, "\nPRESS ANY KEY...\n"}),
    [](const auto& info) { return std::string(info.param.where); });
// clang-format on

// Where the player's terminal shows the typing but the log goes elsewhere,
// or the log is read at a terminal that was not typed at, the log is the
// one written through two pipes: it writes each line typed itself. Only a
// terminal at both ends shows the typing in the log's place.
TEST(PlainModeTest, WithATerminalAtOneEndOnlyTheLogWritesWhatWasTyped) {
  const std::string input = "\nexamine cellar door\nxn\nl\n\nq\n\n";
  const auto through_pipes = run_hollowmere(input);
  const auto typed_at_a_terminal =
      run_hollowmere(PlainSetup{.input = input, .input_typed_at_a_terminal = true});
  EXPECT_EQ(typed_at_a_terminal.exit_status, 0);
  EXPECT_EQ(typed_at_a_terminal.output, through_pipes.output);
  EXPECT_EQ(typed_at_a_terminal.terminal, input) << "the terminal shows what it echoed, and only that";
  const auto read_at_a_terminal = run_hollowmere(PlainSetup{.input = input, .output = Output::terminal});
  EXPECT_EQ(read_at_a_terminal.exit_status, 0);
  EXPECT_EQ(read_at_a_terminal.terminal, through_pipes.output);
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
    EndOfInputCase{"after_a_line_at_the_closing_row", "\nquit\nxn\n", closing_row + "xn\n",               2},
    EndOfInputCase{"after_a_long_line_at_the_closing_row", "\nquit\n" + std::string(300, 'x') + "\n",
                   closing_row + std::string(255, 'x') + "\n",                                           2},
    EndOfInputCase{"in_a_line_at_a_pause",  "\nhelp\nxn",   "\nPRESS ANY KEY...\nxn\n",                     3},
    EndOfInputCase{"in_a_cut_character",    "\nlo\xe2\x82", "\n> lo\xef\xbf\xbd\xef\xbf\xbd\n",            2}),
    [](const auto& info) { return std::string(info.param.where); });
// clang-format on

TEST(PlainModeTest, WritesNoControlCodeButTheLineFeed) {
  std::string typed;
  for (char32_t code = 0; code < 32; ++code) {
    if (code == '\n' || code == '\r') continue;
    typed += static_cast<char>(code);
  }
  // Delete, an escape sequence, C1 controls at both ends and between, a stray byte.
  typed += "\x7f\x1b[2J\xc2\x80\xc2\x9b\xc2\x9f\xff";
  // The line the game got: Backspace (8) took back 6, Tab (9) blanked up to
  // the eighth character, and 7, 11, 12 and 28 to 31 never entered it.
  // Each control code is drawn as the PC's glyph for it (code page 437),
  // and the zero as the symbol for a null.
  const std::string expected_echo =
      "> \u2400\u263a\u263b\u2665\u2666\u2663"                                                // 0 to 5
      "  "                                                                                    // the Tab
      "\u266b\u263c\u25ba\u25c4\u2195\u203c\u00b6\u00a7\u25ac\u21a8\u2191\u2193\u2192\u2190"  // 14 to 27
      "\u2302\u2190[2J\ufffd\ufffd\ufffd\ufffd";  // Delete, Escape, C1 controls, a stray byte

  const auto run = run_hollowmere("\n" + typed + "\nq\n\n");
  EXPECT_EQ(run.exit_status, 0);
  for (unsigned char byte : run.output) ASSERT_TRUE(byte >= 32 || byte == '\n') << "byte " << int{byte};
  EXPECT_TRUE(is_valid_utf8(run.output));
  EXPECT_NE(run.output.find("\n" + expected_echo + "\n"), std::string::npos) << run.output;
}

// The log shows after the prompt the line the game was given, not the keys
// that made it: a script, a log or a screen reader is told what the game did.
struct LoggedLineCase {
  const char* what;
  std::string typed;
  std::string logged;
  std::string next_screen;  // how the screen after the command begins
};

void PrintTo(const LoggedLineCase& test, std::ostream* out) { *out << test.what; }

class LoggedLineTest : public ::testing::TestWithParam<LoggedLineCase> {};

TEST_P(LoggedLineTest, IsTheLineTheGameWasGiven) {
  const LoggedLineCase& test = GetParam();
  const auto run = run_hollowmere("\n" + test.typed + "\n\n");
  EXPECT_EQ(run.exit_status, 0);
  const auto screens = screens_of(run.output);
  ASSERT_GE(screens.size(), 3u) << run.output;
  EXPECT_EQ(last_line(screens[1]), test.logged);
  EXPECT_TRUE(screens[2].starts_with(test.next_screen)) << screens[2];
}

const std::string look_screen = "YOU CAN MOVE";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Edits, LoggedLineTest, ::testing::Values(
    LoggedLineCase{"backspace",         "lx\b",                "> l",                         look_screen},
    LoggedLineCase{"backspace_twice",   "lx\booo\b",           "> loo",                       heading},
    LoggedLineCase{"tab_as_blanks",     "a\tb",                "> a       b",                 heading},
    LoggedLineCase{"refused_codes",     "l\a\x1c\v",           "> l",                         look_screen},
    // A typed zero byte is a character of the line, not an extended key:
    // the game does not take "q" and a zero byte for "q".
    LoggedLineCase{"a_zero_byte",       std::string("q\0", 2), "> q\u2400",                   heading},
    LoggedLineCase{"cut_at_255",        std::string(300, 'x'), "> " + std::string(255, 'x'),  heading}),
    [](const auto& info) { return std::string(info.param.what); });
// clang-format on

// A file of a line that goes on for `length` bytes of zeros, after an
// Enter that leaves the title; removed with the object. The test writes it
// a piece at a time: a child's peak memory counts what its parent held when
// it was started.
class EndlessLineFile {
 public:
  explicit EndlessLineFile(std::size_t length) {
    path_ = (std::filesystem::temp_directory_path() / "hollowmere-endless-line-XXXXXX").string();
    const int descriptor = mkstemp(path_.data());
    const std::string piece(65536, '\0');
    bool written = descriptor >= 0 && write(descriptor, "\n", 1) == 1;
    for (std::size_t done = 0; written && done < length; done += piece.size())
      written = write(descriptor, piece.data(), piece.size()) == static_cast<ssize_t>(piece.size());
    if (descriptor >= 0) close(descriptor);
    if (!written) throw std::runtime_error("cannot write " + path_);
  }
  ~EndlessLineFile() { std::filesystem::remove(path_); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

TEST(PlainModeTest, ALineThatNeverEndsTakesNoMoreMemoryThanAShortOne) {
  // The sanitizers hold freed memory back for a while; with that store
  // kept small, what stays is what the game itself keeps.
  const std::vector<std::string> environment = {"ASAN_OPTIONS=quarantine_size_mb=1"};
  const EndlessLineFile endless_line(4 << 20);
  const auto short_line = run_hollowmere(PlainSetup{.input = "\nlook", .environment = environment});
  const auto endless =
      run_hollowmere(PlainSetup{.input_path = endless_line.path(), .environment = environment});
  EXPECT_EQ(endless.exit_status, 0);
  EXPECT_EQ(last_line(endless.output), "> " + repeated("\u2400", 255));
  EXPECT_LT(endless.peak_memory_kb - short_line.peak_memory_kb, 8192)
      << "peak " << endless.peak_memory_kb << " KB against " << short_line.peak_memory_kb << " KB";
}

// A log that cannot be written, or an input that cannot be read, ends the
// run with a failure and one line that says why, never as a game played to
// its end with success.
struct FailureCase {
  const char* what;
  PlainSetup setup;
  std::string error;
};

void PrintTo(const FailureCase& test, std::ostream* out) { *out << test.what; }

class FailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailureTest, EndsWithStatusOneAndALineOnStandardError) {
  const FailureCase& test = GetParam();
  const auto run = run_hollowmere(test.setup);
  EXPECT_EQ(run.exit_status, 1);
  EXPECT_EQ(run.errors, "hollowmere: " + test.error + "\n");
}

const std::string walkthrough_start = "\nd\ne\nl\n\nq\n\n";
const std::string cannot_write = "cannot write the game's output: ";

// clang-format off
INSTANTIATE_TEST_SUITE_P(Streams, FailureTest, ::testing::Values(
    FailureCase{"output_to_dev_full", {.input = walkthrough_start, .output = Output::full_device},
                cannot_write + "No space left on device"},
    FailureCase{"output_closed",      {.input = walkthrough_start, .output = Output::closed},
                cannot_write + "Bad file descriptor"},
    FailureCase{"output_pipe_closed", {.input = walkthrough_start, .output = Output::pipe_closed_with_sigpipe_ignored},
                cannot_write + "Broken pipe"},
    FailureCase{"input_a_directory",  {.input_path = "/"},
                "cannot read the game's input: Is a directory"}),
    [](const auto& info) { return std::string(info.param.what); });
// clang-format on

}  // namespace
}  // namespace hollowmere
