// The shape of the world: every passage, both ways, and nothing else.
#include "game/world/world_map.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <queue>
#include <set>

namespace hollowmere {
namespace {

// Short names keep each row of the table below readable as room, way, room.
constexpr Direction N = Direction::north, E = Direction::east, S = Direction::south, W = Direction::west,
                    U = Direction::up, D = Direction::down;

struct Passage {
  int from;
  Direction way;
  int to;
};

// The 51 passages of the map, each listed once; the way back is implied.
// clang-format off
constexpr std::array<Passage, 51> passages = {{
    {1, N, 2}, {1, E, 8}, {1, S, 4}, {1, W, 6}, {1, D, 16},
    {2, N, 3}, {3, E, 11}, {3, W, 12}, {4, S, 5}, {5, E, 15}, {5, W, 14},
    {6, W, 7}, {7, W, 13}, {8, E, 9}, {9, E, 10}, {10, N, 11}, {10, S, 15},
    {12, S, 13}, {13, S, 14},
    {16, E, 17}, {17, E, 18}, {18, S, 19}, {19, S, 20}, {20, S, 21}, {21, E, 22}, {22, E, 23},
    {23, E, 24}, {24, E, 25}, {25, S, 26}, {24, S, 27}, {27, S, 28}, {28, S, 29}, {29, W, 30},
    {30, W, 31}, {31, D, 32},
    {32, S, 33}, {33, E, 39}, {33, S, 34}, {33, W, 38}, {34, E, 40}, {34, S, 35}, {34, W, 37},
    {35, E, 41}, {35, W, 36}, {36, N, 37}, {37, N, 38}, {39, S, 40}, {40, S, 41}, {41, S, 42},
    {42, S, 43}, {43, W, 44},
}};
// clang-format on

TEST(WorldMapTest, EveryMoveIsOneOfThePassagesInOneDirectionOrTheOther) {
  // Keyed by room and way, so one exit can lead to one room only. {1, N, 2} becomes (1, north) to
  // 2 and (2, south) to 1.
  std::map<std::pair<int, Direction>, int> expected;
  for (const Passage& passage : passages) {
    expected[{passage.from, passage.way}] = passage.to;
    expected[{passage.to, opposite(passage.way)}] = passage.from;
  }
  // 51 passages give two exits each. A repeated passage, or two that claim the same exit, would
  // overwrite an entry and leave fewer than 102.
  ASSERT_EQ(expected.size(), 102u) << "no passage is listed twice";
  for (int room = 1; room <= room_count; ++room) {
    // All six ways are asked in each room, so an exit that the table lacks must give no
    // destination.
    for (Direction way : {N, E, S, W, U, D}) {
      const auto found = expected.find({room, way});
      const std::optional<int> want =
          found == expected.end() ? std::nullopt : std::optional<int>(found->second);
      EXPECT_EQ(destination(room, way), want) << "room " << room << ", way " << static_cast<int>(way);
    }
  }
}

TEST(WorldMapTest, OppositesPairUp) {
  for (Direction way : {N, E, S, W, U, D}) {
    EXPECT_NE(opposite(way), way);
    EXPECT_EQ(opposite(opposite(way)), way);
  }
  // The loop alone would also accept north paired with east. These three pin the actual pairs, and
  // the loop's round trip supplies the other half of each.
  EXPECT_EQ(opposite(N), S);
  EXPECT_EQ(opposite(E), W);
  EXPECT_EQ(opposite(U), D);
}

// A breadth-first search from room 1, independent of the table above.
TEST(WorldMapTest, EveryRoomIsReachableAndTheGhostIsTwentyTwoMovesAway) {
  std::map<int, int> moves_to{{1, 0}};
  std::queue<int> frontier({1});
  while (!frontier.empty()) {
    const int room = frontier.front();
    frontier.pop();
    for (Direction way : {N, E, S, W, U, D}) {
      const auto next = destination(room, way);
      // emplace succeeds only the first time a room is met, so moves_to also marks visited rooms.
      // The queue hands out nearer rooms first, which makes that first count the shortest.
      if (next && moves_to.emplace(*next, moves_to[room] + 1).second) frontier.push(*next);
    }
  }
  EXPECT_EQ(moves_to.size(), 44u);
  // Room 24 is 9 moves away, room 32 is 15 by way of room 27, room 33 is 16, and 39, 40, 41, 42,
  // 43 and 44 follow.
  EXPECT_EQ(moves_to[44], 22);
}

}  // namespace
}  // namespace hollowmere
