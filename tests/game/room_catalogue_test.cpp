// Each room's description: its rows, and the two rows that go once their
// item is taken.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <string>

#include "game/world/describe_room.h"
#include "game/world/room_descriptions.h"
#include "support/screen_text.h"

namespace hollowmere {
namespace {

// The rows each room prints while its item still lies there, room by room.
// clang-format off
constexpr std::array<int, 44> rows_of_room = {
    4, 3, 3, 3, 6, 3, 2, 2, 2, 2, 3, 3, 2, 3, 3,
    2, 3, 3, 2, 2, 2, 3, 2, 2, 3, 3, 2, 2, 3, 3, 4,
    3, 2, 1, 2, 2, 2, 2, 2, 2, 2, 3, 1, 5,
};
// clang-format on

// The rows printed for a room, as the screen shows them from row 9.
std::vector<std::string> described(const GameState& state) {
  ScriptFrontEnd no_keys({});
  TextConsole console(no_keys);
  for (int row = 1; row <= 8; ++row) console.print_line();
  describe_room(console, state);
  std::vector<std::string> rows;
  for (int row = 9; row <= console.cursor().row; ++row)
    rows.push_back(testing::row_text(console.screen(), row));
  return rows;
}

TEST(RoomCatalogueTest, EveryRoomPrintsItsOwnRows) {
  for (int room = 1; room <= 44; ++room) {
    GameState state;
    state.current_room = room;
    const auto rows = described(state);
    EXPECT_EQ(rows.size(), static_cast<std::size_t>(rows_of_room[room - 1])) << "room " << room;
    for (const std::string& row : rows) EXPECT_LE(row.size(), 78u) << "room " << room;
  }
}

TEST(RoomCatalogueTest, TheKeyRowGoesOnceTheKeyIsTaken) {
  GameState state;
  state.current_room = 5;
  const auto with_key = described(state);
  ASSERT_EQ(with_key.size(), 6u);
  EXPECT_EQ(with_key[4], "") << "the blank row comes before the key row";
  EXPECT_NE(with_key[5], "");
  state.has_key = true;
  const auto without_key = described(state);
  EXPECT_EQ(without_key, std::vector(with_key.begin(), with_key.end() - 1));
  state.has_music_box = true;
  EXPECT_EQ(described(state), without_key) << "the music box does not lie in room 5";
}

TEST(RoomCatalogueTest, TheMusicBoxRowGoesOnceTheBoxIsTaken) {
  GameState state;
  state.current_room = 31;
  const auto with_box = described(state);
  ASSERT_EQ(with_box.size(), 4u);
  state.has_key = true;
  EXPECT_EQ(described(state), with_box);
  state.has_music_box = true;
  EXPECT_EQ(described(state), std::vector(with_box.begin(), with_box.end() - 1));
}

TEST(RoomCatalogueTest, ANumberThatIsNoRoomPrintsNothing) {
  for (int not_a_room : {0, 45, -1}) {
    GameState state;
    state.current_room = not_a_room;
    EXPECT_TRUE(described(state).empty());
  }
}

// The narration speaks to the player as "you" in every room. "I" is only
// ever the player's own words or thoughts, inside quotation marks with the
// speaker named beside them, so that no reader wonders who is speaking.
TEST(RoomCatalogueTest, TheNarrationSaysYouAndOnlyQuotedWordsSayI) {
  const std::set<std::string> first_person = {"i", "me", "my", "myself", "mine"};
  const std::set<std::string> second_person = {"you", "your", "yourself"};
  for (int room = 1; room <= 44; ++room) {
    GameState state;
    state.current_room = room;
    std::string prose;
    for (const std::string& row : described(state)) prose += row + " ";
    std::vector<std::string> narrated;  // the words outside quotation marks, in lower case
    bool quoted = false;
    std::string word;
    for (char c : prose) {
      if (std::isalpha(static_cast<unsigned char>(c))) {
        word += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        continue;
      }
      if (!word.empty() && !quoted) narrated.push_back(word);
      word.clear();
      if (c == '"') quoted = !quoted;
    }
    EXPECT_FALSE(quoted) << "room " << room << " leaves a quotation open";
    EXPECT_TRUE(
        std::ranges::any_of(narrated, [&](const std::string& w) { return second_person.contains(w); }))
        << "room " << room << " does not speak to you: " << prose;
    for (const std::string& w : narrated)
      EXPECT_FALSE(first_person.contains(w))
          << "room " << room << " says " << w << " outside quotes: " << prose;
  }
}

TEST(RoomCatalogueTest, RowTotals) {
  int text = 0, blank = 0, conditional = 0;
  for (const DescriptionRow& row : room_description_rows) {
    if (row.shown != RowShown::always)
      ++conditional;
    else if (row.text.empty())
      ++blank;
    else
      ++text;
    EXPECT_LE(row.text.size(), std::size_t{78});
    EXPECT_EQ(row.text.find_first_not_of(" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
                                         "abcdefghijklmnopqrstuvwxyz{|}~"),
              std::string_view::npos)
        << "plain ASCII: " << row.text;
  }
  EXPECT_EQ(text, 111);
  EXPECT_EQ(blank, 1);
  EXPECT_EQ(conditional, 2);
}

}  // namespace
}  // namespace hollowmere
