// Plays one whole game from a key file (see frontends/script/key_stream.h)
// through the script front end, with no terminal: the instrument for
// counting the instructions of a turn, for the memory checker, and, with
// --screens, for the two references of the bytes-per-turn benchmark.
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "console/utf8.h"
#include "frontends/script/key_stream.h"
#include "game/turn_loop/run_game.h"

namespace hollowmere::bench {

namespace {

// What a terminal must be sent, at the least, to turn one screen into the
// next: one byte for every cell that differs.
int cells_changed(const Screen& before, const Screen& after) {
  int changed = 0;
  for (int row = 0; row < screen_rows; ++row)
    for (int column = 0; column < screen_columns; ++column)
      if (before[row][column] != after[row][column]) ++changed;
  return changed;
}

std::string sgr(const Cell& cell) {
  // CGA counts blue as 1 where ANSI counts red; bright colours as bold.
  constexpr int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
  const int foreground = colour_number(cell.foreground);
  const int background = colour_number(cell.background);
  return "\x1b[" + std::string(foreground >= 8 ? "1;" : "0;") + std::to_string(30 + ansi[foreground % 8]) +
         ";" + std::to_string(40 + ansi[background % 8]) + "m";
}

// A front end that sends the whole screen at every pause: clear, then every
// row from its first column, a colour change wherever the colours change,
// then the cursor.
std::size_t naive_bytes(const Screen& screen, Cursor cursor) {
  std::size_t bytes = std::string_view("\x1b[H\x1b[2J").size();
  const Cell* previous = nullptr;
  for (int row = 0; row < screen_rows; ++row) {
    bytes += ("\x1b[" + std::to_string(row + 1) + ";1H").size();
    for (const Cell& cell : screen[row]) {
      if (previous == nullptr || cell.foreground != previous->foreground ||
          cell.background != previous->background)
        bytes += sgr(cell).size();
      bytes += encode_utf8(std::u32string(1, cell.character)).size();
      previous = &cell;
    }
  }
  bytes += ("\x1b[" + std::to_string(cursor.row + 1) + ";" + std::to_string(cursor.column + 1) + "H").size();
  return bytes;
}

// Hands on the script's keys, and shows nothing unless asked to report
// every screen; it keeps no screens, so that a long game costs no memory.
class KeyFilePlayer : public FrontEnd {
 public:
  KeyFilePlayer(std::vector<ScriptFrontEnd::Burst> bursts, bool report_screens)
      : script_(std::move(bursts)), report_screens_(report_screens) {}

  void present(const Screen& screen, Cursor cursor, const ScreenChanges&) override {
    if (!report_screens_) return;
    std::printf("%d %zu\n", cells_changed(shown_, screen), naive_bytes(screen, cursor));
    shown_ = screen;
  }

  KeyEvent next_key(KeyWait wait) override { return script_.next_key(wait); }

 private:
  ScriptFrontEnd script_;
  bool report_screens_;
  Screen shown_{};  // a terminal starts as the console does: blank, grey on black
};

}  // namespace

}  // namespace hollowmere::bench

int main(int argc, char** argv) {
  using namespace hollowmere;
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  const bool report_screens = !arguments.empty() && arguments.front() == "--screens";
  if (arguments.size() != (report_screens ? 2u : 1u)) {
    std::cerr << "usage: hollowmere-play-keys [--screens] KEY-FILE\n"
                 "  exit status 0 if the game ended by itself (won or quit), 1 if the keys ran out\n"
                 "  --screens: for every pause, the cells changed since the last one and\n"
                 "             the bytes a front end repainting the whole screen would send\n";
    return 2;
  }
  auto bursts = read_key_file(std::string(arguments.back()));
  if (!bursts) {
    std::cerr << "hollowmere-play-keys: cannot read " << arguments.back() << "\n";
    return 2;
  }
  bench::KeyFilePlayer player(std::move(*bursts), report_screens);
  const RunEnded::How how = play(player);
  // Tells the two endings apart, so that a check can insist the game was won.
  return how == RunEnded::How::finished ? 0 : 1;
}
