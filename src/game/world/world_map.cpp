/*
 * Keeps the map as a constant table and answers two questions from it: what the look command says
 * about a room, and where a step from it leads. Both lookups go straight to position room - 1, so
 * the table has to list the rooms in order, and this is checked while compiling. The sentences are
 * not worked out from the numbers beside them, so a changed passage needs both edited. Passages
 * run both ways: room 1 leads down to 16, and 16 leads up to 1. An edit at one end needs its match
 * at the other to keep that.
 */
#include "game/world/world_map.h"

namespace hollowmere {

namespace {
// A short name that keeps the columns aligned. Its value, 0, cannot be mistaken for a room because
// the rooms start at 1.
constexpr int none = no_passage;
}  // namespace

// Room 1 does not mention its way down into the tunnels, and room 14's
// sentence misspells NORTH, so its compass shows no N though the way is open.
// clang-format off
constexpr std::array<RoomExits, room_count> world_map = {{
    // room  exit sentence                               north east south west  up  down
    { 1, "YOU CAN MOVE NORTH, SOUTH, EAST, OR WEST", {   2,    8,    4,    6, none,   16}},
    { 2, "YOU CAN MOVE NORTH OR SOUTH",              {   3, none,    1, none, none, none}},
    { 3, "YOU CAN MOVE SOUTH, EAST, OR WEST",        {none,   11,    2,   12, none, none}},
    { 4, "YOU CAN MOVE NORTH OR SOUTH",              {   1, none,    5, none, none, none}},
    { 5, "YOU CAN MOVE NORTH, EAST, OR WEST",        {   4,   15, none,   14, none, none}},
    { 6, "YOU CAN MOVE EAST OR WEST",                {none,    1, none,    7, none, none}},
    { 7, "YOU CAN MOVE EAST OR WEST",                {none,    6, none,   13, none, none}},
    { 8, "YOU CAN MOVE EAST OR WEST",                {none,    9, none,    1, none, none}},
    { 9, "YOU CAN MOVE EAST OR WEST",                {none,   10, none,    8, none, none}},
    {10, "YOU CAN MOVE NORTH, SOUTH OR WEST",        {  11, none,   15,    9, none, none}},
    {11, "YOU CAN MOVE WEST OR SOUTH",               {none, none,   10,    3, none, none}},
    {12, "YOU CAN MOVE EAST OR SOUTH",               {none,    3,   13, none, none, none}},
    {13, "YOU CAN MOVE NORTH, EAST, OR SOUTH",       {  12,    7,   14, none, none, none}},
    {14, "YOU CAN MOVE NORH OR EAST",                {  13,    5, none, none, none, none}},
    {15, "YOU CAN MOVE NORTH OR WEST",               {  10, none, none,    5, none, none}},
    {16, "YOU CAN MOVE UP OR EAST",                  {none,   17, none, none,    1, none}},
    {17, "YOU CAN MOVE WEST OR EAST",                {none,   18, none,   16, none, none}},
    {18, "YOU CAN MOVE WEST OR SOUTH",               {none, none,   19,   17, none, none}},
    {19, "YOU CAN MOVE NORTH OR SOUTH",              {  18, none,   20, none, none, none}},
    {20, "YOU CAN MOVE NORTH OR SOUTH",              {  19, none,   21, none, none, none}},
    {21, "YOU CAN MOVE NORTH OR EAST",               {  20,   22, none, none, none, none}},
    {22, "YOU CAN MOVE WEST OR EAST",                {none,   23, none,   21, none, none}},
    {23, "YOU CAN MOVE WEST OR EAST",                {none,   24, none,   22, none, none}},
    {24, "YOU CAN MOVE WEST, EAST, OR SOUTH",        {none,   25,   27,   23, none, none}},
    {25, "YOU CAN MOVE WEST OR SOUTH",               {none, none,   26,   24, none, none}},
    {26, "YOU CAN MOVE NORTH",                       {  25, none, none, none, none, none}},
    {27, "YOU CAN MOVE NORTH OR SOUTH",              {  24, none,   28, none, none, none}},
    {28, "YOU CAN MOVE NORTH OR SOUTH",              {  27, none,   29, none, none, none}},
    {29, "YOU CAN MOVE NORTH OR WEST",               {  28, none, none,   30, none, none}},
    {30, "YOU CAN MOVE EAST OR WEST",                {none,   29, none,   31, none, none}},
    {31, "YOU CAN MOVE DOWN OR EAST",                {none,   30, none, none, none,   32}},
    {32, "YOU CAN MOVE UP OR SOUTH",                 {none, none,   33, none,   31, none}},
    {33, "YOU CAN MOVE NORTH, SOUTH, EAST, OR WEST", {  32,   39,   34,   38, none, none}},
    {34, "YOU CAN MOVE NORTH, SOUTH, EAST, OR WEST", {  33,   40,   35,   37, none, none}},
    {35, "YOU CAN MOVE NORTH, EAST, OR WEST",        {  34,   41, none,   36, none, none}},
    {36, "YOU CAN MOVE NORTH OR EAST",               {  37,   35, none, none, none, none}},
    {37, "YOU CAN MOVE NORTH, SOUTH, OR EAST",       {  38,   34,   36, none, none, none}},
    {38, "YOU CAN MOVE EAST OR SOUTH",               {none,   33,   37, none, none, none}},
    {39, "YOU CAN MOVE WEST OR SOUTH",               {none, none,   40,   33, none, none}},
    {40, "YOU CAN MOVE NORTH, SOUTH, OR WEST",       {  39, none,   41,   34, none, none}},
    {41, "YOU CAN MOVE NORTH, SOUTH, OR WEST",       {  40, none,   42,   35, none, none}},
    {42, "YOU CAN MOVE NORTH OR SOUTH",              {  41, none,   43, none, none, none}},
    {43, "YOU CAN MOVE NORTH OR WEST",               {  42, none, none,   44, none, none}},
    {44, "YOU CAN MOVE EAST",                        {none,   43, none, none, none, none}},
}};
// clang-format on

namespace {

// The lookups never compare the room field with the number they were asked for, so a swapped pair
// of rows would silently give the wrong exits. Position 0 must hold room 1 and position 43 room
// 44. A row left out fails as well: the array's last element would then be filled with room 0.
constexpr bool rooms_in_order() {
  for (int i = 0; i < room_count; ++i)
    if (world_map[i].room != i + 1) return false;
  return true;
}

// Tests the opening words and the length, not whether the ways named are open or spelt correctly.
// The limit is exact for the longest sentence: "YOU CAN MOVE NORTH, SOUTH, EAST, OR WEST" has 40
// characters, so one more would fail.
constexpr bool every_sentence_starts_alike() {
  for (const RoomExits& exits : world_map)
    if (!exits.exit_text.starts_with("YOU CAN MOVE") || exits.exit_text.size() > 40) return false;
  return true;
}

// Both checks run in the compiler, which is why the table is constexpr here although the header
// declares it const. A bad row stops the build and costs the running game nothing.
static_assert(rooms_in_order(), "the map lists rooms 1 to 44 in order");
static_assert(every_sentence_starts_alike(), "every exit sentence is one short YOU CAN MOVE row");

}  // namespace

// The view points into a string literal, so it stays valid for the whole run. A room outside 1 to
// 44 makes at() throw std::out_of_range; room 0 does so too, as -1 turns into a huge unsigned
// index.
std::string_view exit_text(int room) { return world_map.at(room - 1).exit_text; }

std::optional<int> destination(int room, Direction direction) {
  // The direction's numeric value picks the column, which ties the table's columns to the order of
  // the enumerators. For room 1 and down this reads position 0, column 5, and finds 16.
  const int leads_to = world_map.at(room - 1).leads_to[static_cast<int>(direction)];
  // Turns the table's 0 into an empty optional, so callers test for a passage and never handle 0
  // as a room. Room 2 and east gives nothing; room 2 and north gives 3.
  if (leads_to == no_passage) return std::nullopt;
  return leads_to;
}

}  // namespace hollowmere
