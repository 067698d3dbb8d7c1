// libFuzzer target: a whole game played from an arbitrary byte string taken
// as keys (see frontends/script/key_stream.h), with the game's invariants
// checked after every key. A broken invariant aborts, which the fuzzer
// reports as a crash.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>

#include "console/text_console.h"
#include "console/utf8.h"
#include "frontends/script/key_stream.h"
#include "game/shared/game_state.h"
#include "game/turn_loop/run_game.h"
#include "invariant.h"

namespace hollowmere::fuzz {

namespace {

bool is_zero_or_one(const bool& flag) { return std::bit_cast<std::uint8_t>(flag) <= 1; }

void check_cursor(Cursor cursor) {
  require(cursor.row >= 0 && cursor.row < screen_rows, "cursor row inside the screen");
  require(cursor.column >= 0 && cursor.column < screen_columns, "cursor column inside the screen");
}

// A colour is in range when it sets no bit above its range's top, so the
// bits of all cells together tell in one test. This runs after every key, so
// its reads of the console's fixed array go unchecked by AddressSanitizer,
// which would otherwise spend more time here than in the game.
[[clang::no_sanitize("address")]] void check_screen(const Screen& screen) {
  std::uint8_t foreground_bits = 0;
  std::uint8_t background_bits = 0;
  for (const ScreenRow& row : screen) {
    for (const Cell& cell : row) {
      foreground_bits |= static_cast<std::uint8_t>(cell.foreground);
      background_bits |= static_cast<std::uint8_t>(cell.background);
    }
  }
  require((foreground_bits & ~0x0F) == 0, "every foreground colour 0 to 15");
  require((background_bits & ~0x07) == 0, "every background colour 0 to 7");
}

void check_state(const GameState& state) {
  require(state.current_room >= 1 && state.current_room <= 44, "current room 1 to 44");
  for (const bool* flag :
       {&state.has_diary, &state.has_key, &state.has_music_box, &state.has_photo, &state.ghost_present})
    require(is_zero_or_one(*flag), "every flag 0 or 1");
  require(decode_utf8(state.command).size() <= TextConsole::longest_line,
          "command line at most 255 characters");
}

// Stands between the console and the script: the game asks for a key only
// once it has done everything the last one caused, so that is where the
// invariants are checked. It keeps no screens, so a long input costs no memory.
class InvariantChecker : public FrontEnd {
 public:
  InvariantChecker(ScriptFrontEnd& script, const GameState& state) : script_(script), state_(state) {}

  void watch(const TextConsole& console) { console_ = &console; }

  // The screen shown is the console's own, checked at the next key.
  void present(const Screen&, Cursor cursor, const ScreenChanges&) override { check_cursor(cursor); }

  KeyEvent next_key(KeyWait wait) override {
    check_screen(console_->screen());
    check_cursor(console_->cursor());
    check_state(state_);
    return script_.next_key(wait);
  }

 private:
  ScriptFrontEnd& script_;
  const GameState& state_;
  const TextConsole* console_ = nullptr;
};

}  // namespace

}  // namespace hollowmere::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace hollowmere;
  ScriptFrontEnd script(parse_key_stream(std::as_bytes(std::span(data, size))));
  GameState state;
  fuzz::InvariantChecker checker(script, state);
  TextConsole console(checker);
  checker.watch(console);
  try {
    run_game(console, state);
  } catch (const RunEnded&) {
    // Won, quit or out of keys: each an ordinary end of a run.
  }
  return 0;
}
