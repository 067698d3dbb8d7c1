// The object commands: each response in its room and state, and the same
// words everywhere else doing nothing at all.
#include "game/story/object_commands.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "game/story/message_texts.h"
#include "game/turn_loop/run_game.h"
#include "game/world/describe_room.h"
#include "support/screen_text.h"

namespace hollowmere {
namespace {

using enum Colour;

using testing::play_game_typing;
using testing::row_text;
using testing::screen_text;

// A row names just the items it is about, as in {.diary = true}; the others stay false.
struct Carried {
  bool diary = false, key = false, music_box = false, photo = false;
};

// What a command left behind, whether it returned or threw. A test has to look at run_ended
// itself, because respond swallows the exception.
struct Outcome {
  std::vector<Snapshot> screens;
  GameState state;
  bool run_ended = false;
};

// Copies all four flags, so the tests do not depend on the defaults GameState has for them. The
// result serves both as the start of a command and as the expected state after it.
GameState state_with(int room, Carried carried) {
  GameState state;
  state.current_room = room;
  state.has_diary = carried.diary;
  state.has_key = carried.key;
  state.has_music_box = carried.music_box;
  state.has_photo = carried.photo;
  return state;
}

// One object command, typed as given, in a room with these items carried.
Outcome respond(int room, Carried carried, const std::string& typed) {
  GameState state = state_with(room, carried);
  // Rows may be typed in lower case or with outer spaces, as "  examine bears " is. A doubled
  // space between words still counts as different words: "EXAMINE  BEARS" is among the ignored
  // rows.
  state.command = normalise_command(typed);
  // One burst of keys for each pause. A message screen pauses once and the ending twice, so two
  // bursts are enough for the longest response.
  ScriptFrontEnd script({keys("x"), keys("y")});
  TextConsole console(script);
  console.set_colours(light_cyan, blue);
  Outcome outcome;
  try {
    // The bool returned here is dropped: these tests judge a command by its screens, its items and
    // whether the run ended.
    handle_object_commands(console, state);
  } catch (const RunEnded&) {
    outcome.run_ended = true;
  }
  // Read after the try block, so that screens shown and flags set before a RunEnded are kept too.
  outcome.screens = script.snapshots();
  outcome.state = state;
  return outcome;
}

// Compares the room and the four items but leaves out the command. respond fills in the command
// and state_with does not, so comparing it would make every outcome look changed.
bool same_items(const GameState& a, const GameState& b) {
  return a.has_diary == b.has_diary && a.has_key == b.has_key && a.has_music_box == b.has_music_box &&
         a.has_photo == b.has_photo && a.current_room == b.current_room;
}

// A readable test name: the words typed and the room, e.g. EXAMINE_BEARS_in_5.
std::string case_name(const char* typed, int room, std::size_t index) {
  // GoogleTest accepts only letters, digits and underscores here, and no name twice. "  examine
  // bears " in room 5 at index 4 becomes EXAMINE_BEARS_in_5_4: the leading blanks add nothing
  // because the name is still empty. The index keeps it apart from the "EXAMINE BEARS" row of the
  // same room.
  std::string name;
  for (const char* c = typed; *c != '\0'; ++c) {
    // The cast matters because isalnum is undefined for a negative char.
    if (std::isalnum(static_cast<unsigned char>(*c)))
      name += static_cast<char>(std::toupper(*c));
    else if (!name.empty() && name.back() != '_')
      name += '_';
  }
  // A trailing space has left an underscore, which would double the one in "_in_".
  if (!name.empty() && name.back() == '_') name.pop_back();
  return name + "_in_" + std::to_string(room) + "_" + std::to_string(index);
}

// Works for any case type with members called typed and room, so a new case struct has to keep
// those two names.
template <typename Case>
std::string name_of(const ::testing::TestParamInfo<Case>& info) {
  return case_name(info.param.typed, info.param.room, info.index);
}

// One command that answers with a message screen and leaves the items as they were. Commands that
// take something belong in TakeCase.
struct ShownCase {
  int room;
  Carried carried;
  const char* typed;
  // A view of an array in message_texts.h, not a copy, so expected and shown text come from the
  // same source. A reworded message needs no change here.
  std::span<const std::string_view> text;  // of the message screen, a line a row
};

// GoogleTest finds this by the argument's namespace, so it has to stay in the same one as the
// struct. Without it a failure would print the raw bytes of the case.
void PrintTo(const ShownCase& c, std::ostream* os) { *os << '"' << c.typed << "\" in room " << c.room; }

class MessageScreenTest : public ::testing::TestWithParam<ShownCase> {};

TEST_P(MessageScreenTest, ShowsItsLinesWithoutAPromptAndChangesNothing) {
  const ShownCase& c = GetParam();
  const Outcome outcome = respond(c.room, c.carried, c.typed);
  // An assertion and not an expectation, because the next line reads the first screen.
  ASSERT_EQ(outcome.screens.size(), 1u) << "one pause";
  const Screen& screen = outcome.screens[0].screen;
  for (std::size_t row = 1; row <= c.text.size(); ++row)
    EXPECT_EQ(row_text(screen, row), c.text[row - 1]) << "row " << row;
  // Screen rows count from 1 and the text from 0, so size() + 1 is the row just below the last
  // line. For a text of three lines that is row 4.
  EXPECT_EQ(row_text(screen, c.text.size() + 1), "") << "no more lines, no PRESS ANY KEY";
  // Searches the whole screen, since a prompt could also stand further down than the row just
  // checked.
  EXPECT_EQ(screen_text(screen).find("PRESS ANY KEY"), std::string::npos);
  EXPECT_FALSE(outcome.screens[0].cursor.visible);
  EXPECT_TRUE(same_items(outcome.state, state_with(c.room, c.carried)));
}

const Carried nothing{};
const Carried key{.key = true};
const Carried music_box{.music_box = true};

// clang-format off
// room, carried, typed, the screen's text
const ShownCase shown_cases[] = {
    {26, nothing,         "EXAMINE DIARY",             diary_cover_text},
    {1,  nothing,         "EXAMINE CELLAR DOOR",       cellar_door_text},
    {1,  nothing,         "EXAMINE CELLAR",            cellar_text},
    {5,  nothing,         "EXAMINE TEDDY BEARS",       teddy_bears_text},
    {5,  nothing,         "  examine bears ",          teddy_bears_text},
    {5,  key,             "EXAMINE BEARS",             teddy_bears_text},
    {26, nothing,         "EXAMINE PICTURE'S OF KIDS", pictures_of_kids_text},
    {26, nothing,         "examine pictures of kids",  pictures_of_kids_text},
    {31, nothing,         "EXAMINE MUSIC BOX",         music_box_text},
    {31, music_box,       "examine music box",         music_box_text},
    {19, nothing,         "EXAMINE MESSAGES",          blood_messages_text},
    {20, nothing,         "EXAMINE HAND PRINTS",       hand_prints_text},
    {5,  nothing,         "EXAMINE KEY",               key_text},
    {44, nothing,         "EXAMINE GHOST",             ghost_text},
    {1,  nothing,         "READ DIARY",                diary_pages_text},
    {26, {.diary = true}, "READ DIARY",                diary_pages_text},
    {44, nothing,         "TALK",                      ghost_talk_text},
    {44, nothing,         "talk to ghost",             ghost_talk_text},
    {1,  key,             "UNLOCK CELLAR DOOR",        rotten_cellar_door_text},
    {1,  key,             "USE KEY",                   rotten_cellar_door_text},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(EachResponse, MessageScreenTest, ::testing::ValuesIn(shown_cases),
                         name_of<ShownCase>);

// Has no field for an expected result, because each row expects the same: no screen, no change and
// a run that goes on.
struct IgnoredCase {
  int room;
  Carried carried;
  const char* typed;
};

void PrintTo(const IgnoredCase& c, std::ostream* os) { *os << '"' << c.typed << "\" in room " << c.room; }

class IgnoredObjectCommandTest : public ::testing::TestWithParam<IgnoredCase> {};

TEST_P(IgnoredObjectCommandTest, ShowsNothingAndChangesNothing) {
  const IgnoredCase& c = GetParam();
  // Passing means no visible effect. Whether the handler also reports the command as not taken is
  // checked in object_rooms_test.cpp.
  const Outcome outcome = respond(c.room, c.carried, c.typed);
  EXPECT_TRUE(outcome.screens.empty());
  EXPECT_FALSE(outcome.run_ended);
  EXPECT_TRUE(same_items(outcome.state, state_with(c.room, c.carried)));
}

// The rows miss in three ways: the wrong room, the wrong items carried, or words that are nearly
// right. "TAKE PHOTO" and "GET PICTURE" are here although "GET PHOTO" and "TAKE PICTURE" work,
// since each pair of verb and noun is matched as a whole. The diary and the music box cannot be
// examined or taken as usual once carried: "TAKE MUSIC BOX" then shows no screen either.
INSTANTIATE_TEST_SUITE_P(
    WrongRoomStateOrWords, IgnoredObjectCommandTest,
    ::testing::Values(IgnoredCase{1, nothing, "EXAMINE GHOST"}, IgnoredCase{20, nothing, "EXAMINE MESSAGES"},
                      IgnoredCase{19, nothing, "EXAMINE HAND PRINTS"},
                      IgnoredCase{4, nothing, "EXAMINE BEARS"}, IgnoredCase{5, nothing, "EXAMINE THE BEARS"},
                      IgnoredCase{5, nothing, "EXAMINE  BEARS"}, IgnoredCase{5, nothing, "LOOK AT BEARS"},
                      IgnoredCase{5, key, "EXAMINE KEY"}, IgnoredCase{26, {.diary = true}, "EXAMINE DIARY"},
                      IgnoredCase{26, {.diary = true}, "TAKE DIARY"},
                      IgnoredCase{26, {.photo = true}, "GET PHOTO"}, IgnoredCase{26, nothing, "TAKE PHOTO"},
                      IgnoredCase{26, nothing, "GET PICTURE"}, IgnoredCase{5, music_box, "EXAMINE MUSIC BOX"},
                      IgnoredCase{31, music_box, "TAKE MUSIC BOX"}, IgnoredCase{44, nothing, "USE MUSIC BOX"},
                      IgnoredCase{43, music_box, "USE MUSIC BOX"},
                      IgnoredCase{44, nothing, "TALK TO THE GHOST"}, IgnoredCase{43, nothing, "TALK"},
                      IgnoredCase{1, nothing, "UNLOCK CELLAR DOOR"}, IgnoredCase{2, key, "USE KEY"},
                      IgnoredCase{5, nothing, "TAKE  KEY"},
                      IgnoredCase{25, nothing, "EXAMINE PICTURES OF KIDS"}),
    name_of<IgnoredCase>);

// One command that picks an item up, with the number of message screens it shows on the way.
struct TakeCase {
  int room;
  Carried carried;
  const char* typed;
  // A pointer to member, so one test body can set the right flag in the expected state for any of
  // the items.
  bool GameState::* taken;
  std::size_t screens;
};

void PrintTo(const TakeCase& c, std::ostream* os) { *os << '"' << c.typed << "\" in room " << c.room; }

class TakeTest : public ::testing::TestWithParam<TakeCase> {};

TEST_P(TakeTest, SetsItsFlagAtOnce) {
  const TakeCase& c = GetParam();
  const Outcome outcome = respond(c.room, c.carried, c.typed);
  GameState expected = state_with(c.room, c.carried);
  // For the last row, "TAKE KEY" with the key already carried, this changes nothing: the flag
  // stays true and no screen is expected.
  expected.*c.taken = true;
  EXPECT_TRUE(same_items(outcome.state, expected)) << "its own flag and no other";
  EXPECT_EQ(outcome.screens.size(), c.screens);
}

// Only the music box shows a screen when taken; the other items are picked up silently.
INSTANTIATE_TEST_SUITE_P(EachItem, TakeTest,
                         ::testing::Values(TakeCase{26, nothing, "take diary", &GameState::has_diary, 0},
                                           TakeCase{26, nothing, "TAKE PICTURE", &GameState::has_photo, 0},
                                           TakeCase{26, nothing, "GET PHOTO", &GameState::has_photo, 0},
                                           TakeCase{31, nothing, "TAKE MUSIC BOX", &GameState::has_music_box,
                                                    1},
                                           TakeCase{5, nothing, "TAKE KEY", &GameState::has_key, 0},
                                           TakeCase{5, nothing, "GET KEY", &GameState::has_key, 0},
                                           TakeCase{5, key, "TAKE KEY", &GameState::has_key, 0}),
                         name_of<TakeCase>);

// TakeTest only counts this screen; here its first row is compared with the text, which differs
// from the one for examining the box.
TEST(TakingMusicBoxTest, TheScreenSaysSomeoneIsWatching) {
  const Outcome outcome = respond(31, nothing, "TAKE MUSIC BOX");
  EXPECT_EQ(row_text(outcome.screens[0].screen, 1), taking_music_box_text[0]);
}

// The answer to "EXAMINE BEARS" does not depend on the key, while "EXAMINE KEY" in the same room
// stops answering once the key is carried. Comparing whole screens catches a change in any row.
TEST(TeddyBearsTest, TheGlintingKeyLineStaysAfterTheKeyIsTaken) {
  const Outcome before = respond(5, nothing, "EXAMINE BEARS");
  const Outcome after = respond(5, key, "EXAMINE BEARS");
  EXPECT_EQ(after.screens[0].screen, before.screens[0].screen);
}

// A command that answers in one room only is found by reading that room: its
// description, as the player first sees it (nothing taken yet), names what the
// command acts on in the command's own words.
struct NamedCase {
  int room;
  Carried carried;  // what the response needs carried
  const char* typed;
  std::vector<std::string_view> named;  // words of the command, as the prose writes them
};

void PrintTo(const NamedCase& c, std::ostream* os) { *os << '"' << c.typed << "\" in room " << c.room; }

// Goes byte by byte, which is enough for the plain English words compared here. The cast keeps
// tolower defined for a negative char.
std::string lower_case(std::string_view text) {
  std::string lower;
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// The room's rows as one line of prose in lower case, so that a name broken
// across two rows still reads as one.
std::string description_of(int room) {
  // No keys are scripted, as describing a room asks for none.
  ScriptFrontEnd no_keys({});
  TextConsole console(no_keys);
  GameState state;
  state.current_room = room;
  describe_room(console, state);
  std::string prose;
  // Reads down to the row the cursor ended on. The space after each row joins "cellar" at the end
  // of one row and "door" at the start of the next into "cellar door".
  for (int row = 1; row <= console.cursor().row; ++row)
    prose += lower_case(row_text(console.screen(), row)) + " ";
  return prose;
}

// The word itself or its plural, not the start of a longer word: "photo" is
// not named by "photographs".
bool names(const std::string& prose, std::string_view word) {
  // A position past the end counts as no letter, so a word that ends the prose is still found.
  const auto is_letter = [&](std::size_t at) {
    return at < prose.size() && std::isalpha(static_cast<unsigned char>(prose[at]));
  };
  // One rejected hit does not settle the matter: the search goes on one character later, so "key"
  // inside "monkey" does not hide a real "key" further on.
  for (std::size_t at = prose.find(word); at != std::string::npos; at = prose.find(word, at + 1)) {
    if (at > 0 && is_letter(at - 1)) continue;
    // For "photo" in "photographs", end lands on the 'g' and the hit is rejected. For "picture" in
    // "pictures.", the 's' is stepped over and the full stop accepts it.
    std::size_t end = at + word.size();
    if (end < prose.size() && prose[end] == 's') ++end;
    if (!is_letter(end)) return true;
  }
  return false;
}

class NamedInItsRoomTest : public ::testing::TestWithParam<NamedCase> {};

TEST_P(NamedInItsRoomTest, TheRoomWhereTheCommandAnswersNamesItsObject) {
  const NamedCase& c = GetParam();
  const Outcome outcome = respond(c.room, c.carried, c.typed);
  // First proves that the row is live: a screen, an ended run or a changed item. A row with the
  // wrong room or items fails here, before its prose is read.
  EXPECT_TRUE(!outcome.screens.empty() || outcome.run_ended ||
              !same_items(outcome.state, state_with(c.room, c.carried)))
      << "the command answers in room " << c.room;
  // Described with nothing carried, even when the command needed an item: "USE KEY" is given with
  // the key, but room 1 has to mention a key without it.
  const std::string prose = description_of(c.room);
  for (std::string_view word : c.named) {
    // Guards the table itself, so that a row cannot pass by naming something its command does not
    // say. The words in named have to be lower case, as both texts are lowered before the search.
    EXPECT_NE(lower_case(c.typed).find(word), std::string::npos) << word << " is not the command's word";
    EXPECT_TRUE(names(prose, word)) << "room " << c.room << " does not name " << word << ":\n" << prose;
  }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(EachCommandOfOneRoom, NamedInItsRoomTest, ::testing::Values(
    NamedCase{1,  nothing,   "EXAMINE CELLAR DOOR",       {"cellar door"}},
    NamedCase{1,  nothing,   "EXAMINE CELLAR",            {"cellar"}},
    NamedCase{1,  key,       "UNLOCK CELLAR DOOR",        {"cellar door"}},
    NamedCase{1,  key,       "USE KEY",                   {"key"}},
    NamedCase{5,  nothing,   "EXAMINE TEDDY BEARS",       {"teddy bears"}},
    NamedCase{5,  nothing,   "EXAMINE BEARS",             {"bears"}},
    NamedCase{5,  nothing,   "EXAMINE KEY",               {"key"}},
    NamedCase{5,  nothing,   "TAKE KEY",                  {"key"}},
    NamedCase{5,  nothing,   "GET KEY",                   {"key"}},
    NamedCase{19, nothing,   "EXAMINE MESSAGES",          {"messages"}},
    NamedCase{20, nothing,   "EXAMINE HAND PRINTS",       {"hand prints"}},
    NamedCase{26, nothing,   "EXAMINE DIARY",             {"diary"}},
    NamedCase{26, nothing,   "TAKE DIARY",                {"diary"}},
    NamedCase{26, nothing,   "EXAMINE PICTURE'S OF KIDS", {"picture", "kids"}},
    NamedCase{26, nothing,   "EXAMINE PICTURES OF KIDS",  {"pictures of kids"}},
    NamedCase{26, nothing,   "TAKE PICTURE",              {"picture"}},
    NamedCase{26, nothing,   "GET PHOTO",                 {"photo"}},
    NamedCase{31, nothing,   "EXAMINE MUSIC BOX",         {"music box"}},
    NamedCase{31, nothing,   "TAKE MUSIC BOX",            {"music box"}},
    NamedCase{44, nothing,   "EXAMINE GHOST",             {"ghost"}},
    NamedCase{44, nothing,   "TALK TO GHOST",             {"ghost"}},
    NamedCase{44, music_box, "USE MUSIC BOX",             {"music box"}}),
    name_of<NamedCase>);
// clang-format on

TEST(MessageTextsTest, EveryLineFitsItsRow) {
  using Lines = std::span<const std::string_view>;
  // The arrays differ in length and so in type; as spans they fit in one list. A new message text
  // has to be added here to be measured.
  for (const Lines lines : {Lines(diary_cover_text), Lines(cellar_door_text), Lines(cellar_text),
                            Lines(teddy_bears_text), Lines(pictures_of_kids_text), Lines(music_box_text),
                            Lines(blood_messages_text), Lines(hand_prints_text), Lines(key_text),
                            Lines(ghost_text), Lines(taking_music_box_text), Lines(diary_pages_text),
                            Lines(ghost_talk_text), Lines(rotten_cellar_door_text), Lines(ending_passage)}) {
    for (std::string_view line : lines) {
      // A blank line inside a text would look like the end of its screen to the tests that check
      // the row below the last line.
      EXPECT_FALSE(line.empty());
      // A line of 79 passes and one of 80 fails. size() counts chars, which equals columns only
      // while each character takes one.
      EXPECT_LE(line.size(), std::size_t{79}) << line;
    }
  }
  // Pins where the longer passages break: four nearly full lines of 69 to 79 characters, then a
  // short last one. Text moved from one line to the next would show up here.
  for (std::size_t i = 0; i < 4; ++i) EXPECT_GE(ending_passage[i].size(), 69u);
  EXPECT_LT(ending_passage[4].size(), 40u);
  EXPECT_LT(ghost_talk_text[2].size(), 40u);
}

}  // namespace
}  // namespace hollowmere
