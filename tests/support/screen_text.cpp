/*
 * Turns screens into plain text that tests can compare, and plays scripted games from bursts of
 * keys. Typed text is first converted to key bursts, and both forms then go through one
 * ScriptFrontEnd, whose snapshots are collected after play returns.
 */
#include "support/screen_text.h"

#include <stdexcept>

#include "console/utf8.h"
#include "frontends/script/key_stream.h"
#include "game/turn_loop/run_game.h"

namespace hollowmere::testing {

std::string row_text(const Screen& screen, int row) {
  std::u32string text;
  for (const Cell& cell : screen.at(row - 1)) text.push_back(cell.character);
  // For "ab  " the last non-blank is at 1, so erasing starts at 2. In a blank row the search gives
  // npos, and npos + 1 wraps to 0, which empties the text.
  text.erase(text.find_last_not_of(U' ') + 1);
  return encode_utf8(text);
}

std::string screen_text(const Screen& screen) {
  std::string text;
  for (int row = 1; row <= screen_rows; ++row) text += row_text(screen, row) + "\n";
  // Empty rows above the last filled one stay: "a\n\nb\n\n" becomes "a\n\nb".
  text.erase(text.find_last_not_of('\n') + 1);
  return text;
}

bool all_cells_coloured(const Screen& screen, Colour foreground, Colour background) {
  for (const ScreenRow& row : screen)
    for (const Cell& cell : row)
      if (cell.foreground != foreground || cell.background != background) return false;
  return true;
}

Played play_game(std::vector<ScriptFrontEnd::Burst> bursts) {
  ScriptFrontEnd script(std::move(bursts));
  const RunEnded::How how = play(script);
  return {script.snapshots(), how};
}

Played play_game_typing(const std::vector<std::string>& bursts) {
  std::vector<ScriptFrontEnd::Burst> keyed;
  for (const std::string& burst : bursts) keyed.push_back(keys(burst));
  return play_game(std::move(keyed));
}

std::vector<ScriptFrontEnd::Burst> walkthrough() {
  auto bursts = read_key_file(HOLLOWMERE_WALKTHROUGH);
  if (!bursts) throw std::runtime_error("cannot read " HOLLOWMERE_WALKTHROUGH);
  return *bursts;
}

}  // namespace hollowmere::testing
