#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "console/key.h"

namespace hollowmere {

// A key's escape sequence, as the terminal's terminfo entry gives it.
struct KeySequence {
  std::string bytes;
  Key key;
};

// What a run of bytes from the terminal came to: a key, or none (a sequence
// that is no key of the game's, dropped whole). Every byte the terminal
// sends belongs to exactly one of these.
struct DecodedBytes {
  std::optional<Key> key;
  std::size_t length;
};

// Turns the bytes a terminal sends into the game's keys, as a player at
// that terminal expects them:
// - Each character is one key: UTF-8 in a UTF-8 locale; in any other
//   locale ASCII, and each other character (a whole UTF-8 character as the
//   terminal sends it, or a stray byte) one replacement key. A byte that
//   cannot be part of a character is one replacement key. Nothing waits
//   for bytes that never come.
// - The escape sequence of a key the game knows is that key: the
//   terminal's own sequences first, then the forms that xterm, the vt220,
//   rxvt and the Linux console send (with or without Shift, Ctrl or Alt),
//   and the keypad in its application mode as the characters on its keys.
//   Esc with a letter or a digit is that key with Alt, as on the PC.
// - Every other sequence (a reply to a query, a mouse, focus or paste
//   report, a key the game has no use for) is dropped whole, never typed.
// - Esc alone, and the start of a character or sequence that nothing
//   completes, are known only when no more bytes come within the escape
//   delay: the front end then calls time_out.
class TerminalKeyDecoder {
 public:
  enum class Encoding { utf8, ascii };

  // Of the terminal's own sequences, those that start with Esc are used;
  // the others are control codes, which are read as themselves.
  TerminalKeyDecoder(Encoding encoding, const std::vector<KeySequence>& terminal_sequences);

  void add_bytes(std::string_view bytes);
  // Whether the last bytes may be the start of something the next bytes
  // complete: the wait for them should last no longer than the escape delay.
  bool waits_for_more() const { return state_ != State::ground; }
  // No more bytes came within the escape delay. Esc alone is the Esc key;
  // Esc and one more character, Alt with it; a character cut short gives a
  // replacement key for each of its bytes; a sequence cut short is dropped.
  void time_out();

  // The oldest of what the bytes came to.
  std::optional<DecodedBytes> next();

 private:
  enum class State {
    ground,
    character,           // a UTF-8 character begun
    escape,              // Esc
    control_sequence,    // Esc [
    single_shift,        // Esc O
    linux_function_key,  // Esc [ [
    mouse_report,        // Esc [ M and its three bytes
    string,              // Esc ] (and P, _): a text up to BEL or Esc backslash
    string_escape,       // an Esc in such a text
    terminal_sequence,   // the start of one of the terminal's own sequences
  };

  void add_byte(unsigned char byte);
  void start(unsigned char byte);
  void continue_character(unsigned char byte);
  void decode_character();
  void after_escape(unsigned char byte);
  void continue_control_sequence(unsigned char byte);
  void continue_single_shift(unsigned char byte);
  void continue_string(unsigned char byte);
  void after_string_escape(unsigned char byte);

  bool in_escape_sequence() const;
  bool follow_terminal_sequence(unsigned char byte);
  void read_again_by_common_forms(std::string bytes);

  void begin(State state, unsigned char byte);
  void hold(unsigned char byte);
  void reset();
  // What is held is complete: it comes to this key, or to nothing.
  void finish(std::optional<Key> key);
  // What is held can never be completed: it is dropped, and the byte that
  // showed it is read afresh.
  void give_up_before(unsigned char byte);
  void emit(std::optional<Key> key, std::size_t length);

  std::optional<Key> terminal_sequence(std::string_view bytes) const;
  std::optional<Key> control_sequence_key() const;
  std::optional<Key> single_shift_key() const;

  Encoding encoding_;
  std::map<std::string, Key, std::less<>> terminal_sequences_;
  std::set<std::string, std::less<>> terminal_sequence_starts_;  // every shorter start of one
  State state_ = State::ground;
  bool common_forms_only_ = false;  // for the rest of the sequence begun
  std::string held_;                // the bytes begun, as far as they are kept
  std::size_t held_length_ = 0;     // how many there are, kept or not
  int mouse_bytes_left_ = 0;
  std::deque<DecodedBytes> decoded_;
};

}  // namespace hollowmere
