// Plays the game through the script front end and prints, as JSON, the screen
// the player sees after each burst of keys: one argument a burst, each
// character one key, a carriage return being Enter. Entry 0 is the screen
// before the first burst; "ended" tells whether the run was over by then.

#include <cstdio>
#include <string>
#include <vector>

#include "console/utf8.h"
#include "frontends/script/script_front_end.h"
#include "game/turn_loop/run_game.h"

namespace hollowmere {

namespace {

std::string json_string(const std::u32string& text) {
  std::string json = "\"";
  for (char32_t character : text) {
    if (character == U'"' || character == U'\\') {
      json += '\\';
      json += static_cast<char>(character);
    } else if (character < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(character));
      json += escaped;
    } else {
      json += encode_utf8(std::u32string(1, character));
    }
  }
  return json + "\"";
}

template <typename Part>
std::string json_rows(const Screen& screen, Part part) {
  std::string json = "[";
  for (const ScreenRow& row : screen) {
    std::u32string text;
    for (const Cell& cell : row) text.push_back(part(cell));
    if (json.size() > 1) json += ',';
    json += json_string(text);
  }
  return json + "]";
}

char32_t hex_digit(int value) { return U"0123456789abcdef"[value]; }

std::string json_snapshot(const Snapshot& snapshot, RunEnded::How how) {
  const Cursor& cursor = snapshot.cursor;
  return "{\"text\":" + json_rows(snapshot.screen, [](const Cell& cell) { return cell.character; }) +
         ",\"foreground\":" +
         json_rows(snapshot.screen,
                   [](const Cell& cell) { return hex_digit(colour_number(cell.foreground)); }) +
         ",\"background\":" +
         json_rows(snapshot.screen,
                   [](const Cell& cell) { return hex_digit(colour_number(cell.background)); }) +
         ",\"cursor\":{\"row\":" + std::to_string(cursor.row) +
         ",\"column\":" + std::to_string(cursor.column) +
         ",\"visible\":" + (cursor.visible ? "true" : "false") +
         "},\"ended\":" + (how == RunEnded::How::finished ? "true" : "false") + "}";
}

}  // namespace

}  // namespace hollowmere

int main(int argc, char** argv) {
  using namespace hollowmere;
  std::vector<ScriptFrontEnd::Burst> bursts;
  for (int argument = 1; argument < argc; ++argument) bursts.push_back(keys(argv[argument]));
  // The screen after burst k is the last one shown by a run given only the
  // first k bursts: when they run out, the game is waiting for the next.
  std::string json = "[";
  for (std::size_t played = 0; played <= bursts.size(); ++played) {
    ScriptFrontEnd script({bursts.begin(), bursts.begin() + static_cast<std::ptrdiff_t>(played)});
    const RunEnded::How how = play(script);
    if (played > 0) json += ",\n";
    json += json_snapshot(script.snapshots().back(), how);
  }
  std::puts((json + "]").c_str());
  return 0;
}
