#include "frontends/terminal_keys/terminal_key_decoder.h"

#include <algorithm>

#include "console/utf8.h"

namespace hollowmere {

namespace {

constexpr unsigned char escape_byte = 0x1B;
constexpr unsigned char bell_byte = 0x07;

// No key's sequence is longer; what is longer is a report, dropped whole,
// so its bytes need only be counted.
constexpr std::size_t longest_kept_sequence = 32;

bool is_final_byte(unsigned char byte) { return byte >= 0x40 && byte <= 0x7E; }
// Parameters and intermediates, in whatever order a terminal sends them.
bool is_parameter_byte(unsigned char byte) { return byte >= 0x20 && byte <= 0x3F; }

// A byte that is a whole key. Enter comes as carriage return, or as line
// feed (Ctrl-J, which Unix programs take as Enter too); Backspace as DEL or BS.
Key ordinary_key(unsigned char byte) {
  if (byte == '\r' || byte == '\n') return Key::typed(enter_key);
  if (byte == 0x7F || byte == 0x08) return Key::typed(backspace_key);
  return Key::typed(byte);
}

std::optional<Key> alt_key(unsigned char byte) {
  if (const auto scan = alt_scan_code(byte)) return Key::extended(*scan);
  return std::nullopt;
}

Key extended(std::uint8_t scan) { return Key::extended(scan); }

// The keys both kinds of sequence end with alike: the arrows, Home and End.
std::optional<Key> cursor_key(char final) {
  switch (final) {
    case 'A': return extended(scan_code::up);
    case 'B': return extended(scan_code::down);
    case 'C': return extended(scan_code::right);
    case 'D': return extended(scan_code::left);
    case 'H': return extended(scan_code::home);
    case 'F': return extended(scan_code::end);
    // rxvt's arrows with Shift (after Esc [) or Ctrl (after Esc O).
    case 'a': return extended(scan_code::up);
    case 'b': return extended(scan_code::down);
    case 'c': return extended(scan_code::right);
    case 'd': return extended(scan_code::left);
    default: return std::nullopt;
  }
}

Key function_key(int number) { return extended(scan_code::function_key(number)); }

struct NumberedKey {
  int number;
  std::uint8_t scan_code;
};

// The vt220's numbered keys, Esc [ n ~ (rxvt ends them with ^ or @ when
// Ctrl is held).
// clang-format off
constexpr NumberedKey numbered_keys[] = {
    {1,  scan_code::home},   {2,  scan_code::insert}, {3,  scan_code::del},
    {4,  scan_code::end},    {5,  scan_code::page_up}, {6, scan_code::page_down},
    {7,  scan_code::home},   {8,  scan_code::end},     // rxvt's Home and End
    {11, scan_code::function_key(1)},  {12, scan_code::function_key(2)},  {13, scan_code::function_key(3)},
    {14, scan_code::function_key(4)},  {15, scan_code::function_key(5)},  {17, scan_code::function_key(6)},
    {18, scan_code::function_key(7)},  {19, scan_code::function_key(8)},  {20, scan_code::function_key(9)},
    {21, scan_code::function_key(10)}, {23, scan_code::function_key(11)}, {24, scan_code::function_key(12)},
};
// clang-format on

std::optional<Key> numbered_key(int number) {
  for (const NumberedKey& key : numbered_keys)
    if (key.number == number) return Key::extended(key.scan_code);
  return std::nullopt;
}

// The keypad in application mode, Esc O and a letter: the character on its key.
std::optional<Key> keypad_key(char final) {
  constexpr std::string_view finals = "jklmnopqrstuvwxy";
  constexpr std::string_view characters = "*+,-./0123456789";
  if (final == 'M') return Key::typed(enter_key);
  if (final == 'I') return Key::typed(tab_key);
  if (final == 'X') return Key::typed(U'=');
  if (final == ' ') return Key::typed(U' ');
  const std::size_t at = finals.find(final);
  if (at == std::string_view::npos) return std::nullopt;
  return Key::typed(static_cast<char32_t>(characters[at]));
}

// xterm's code for the modifiers held with a key: 1 + Shift 1, Alt 2, Ctrl 4,
// Meta 8; 1 alone (none) it never sends.
bool is_xterm_modifier(int code) { return code >= 2 && code <= 16; }

// The numbers of a sequence's parameters, which the keys send only as
// digits and semicolons (a colon too, in some): anything else, a private
// marker or an intermediate, is a report.
std::optional<std::vector<int>> parameter_numbers(std::string_view parameters) {
  std::vector<int> numbers(1, 0);
  for (char c : parameters) {
    if (c == ';' || c == ':') {
      numbers.push_back(0);
    } else if (c >= '0' && c <= '9') {
      numbers.back() = std::min(numbers.back() * 10 + (c - '0'), 9999);
    } else {
      return std::nullopt;
    }
  }
  return numbers;
}

}  // namespace

TerminalKeyDecoder::TerminalKeyDecoder(Encoding encoding, const std::vector<KeySequence>& terminal_sequences)
    : encoding_(encoding) {
  for (const KeySequence& sequence : terminal_sequences) {
    const bool escape_sequence = sequence.bytes.size() >= 2 &&
                                 sequence.bytes.size() <= longest_kept_sequence &&
                                 static_cast<unsigned char>(sequence.bytes[0]) == escape_byte;
    if (!escape_sequence) continue;
    terminal_sequences_.emplace(sequence.bytes, sequence.key);
    for (std::size_t length = 1; length < sequence.bytes.size(); ++length)
      terminal_sequence_starts_.insert(sequence.bytes.substr(0, length));
  }
}

void TerminalKeyDecoder::add_bytes(std::string_view bytes) {
  for (char byte : bytes) add_byte(static_cast<unsigned char>(byte));
}

std::optional<DecodedBytes> TerminalKeyDecoder::next() {
  if (decoded_.empty()) return std::nullopt;
  const DecodedBytes oldest = decoded_.front();
  decoded_.pop_front();
  return oldest;
}

void TerminalKeyDecoder::add_byte(unsigned char byte) {
  if (in_escape_sequence() && !common_forms_only_ && follow_terminal_sequence(byte)) return;
  switch (state_) {
    case State::ground: start(byte); break;
    case State::character: continue_character(byte); break;
    case State::escape: after_escape(byte); break;
    case State::control_sequence: continue_control_sequence(byte); break;
    case State::single_shift: continue_single_shift(byte); break;
    case State::linux_function_key:
      // Esc [ [ and A to E: the Linux console's F1 to F5.
      if (!is_final_byte(byte)) return give_up_before(byte);
      hold(byte);
      finish(byte >= 'A' && byte <= 'E' ? std::optional(function_key(byte - 'A' + 1)) : std::nullopt);
      break;
    case State::terminal_sequence: break;  // followed above
    case State::mouse_report:
      hold(byte);
      if (--mouse_bytes_left_ == 0) finish(std::nullopt);
      break;
    case State::string: continue_string(byte); break;
    case State::string_escape: after_string_escape(byte); break;
  }
}

void TerminalKeyDecoder::start(unsigned char byte) {
  if (byte == escape_byte) return begin(State::escape, byte);
  if (byte < 0x80) return emit(ordinary_key(byte), 1);
  begin(State::character, byte);
  decode_character();
}

void TerminalKeyDecoder::continue_character(unsigned char byte) {
  hold(byte);
  decode_character();
}

void TerminalKeyDecoder::decode_character() {
  const auto character = first_utf8_character(held_, true);
  if (!character) return;  // more bytes may complete it
  if (character->length == held_.size()) {
    const bool readable = encoding_ == Encoding::utf8;
    return finish(Key::typed(readable ? character->code : replacement_character));
  }
  // The first byte starts no character with the bytes after it: it is a
  // replacement key of its own, and those bytes are read again.
  const std::string rest = held_.substr(1);
  reset();
  emit(Key::typed(replacement_character), 1);
  for (char again : rest) add_byte(static_cast<unsigned char>(again));
}

void TerminalKeyDecoder::after_escape(unsigned char byte) {
  switch (byte) {
    case '[': return begin(State::control_sequence, byte);
    case 'O': return begin(State::single_shift, byte);
    // The texts terminals send in reply: OSC (colours, titles), DCS
    // (settings, capabilities) and APC.
    case ']':
    case 'P':
    case '_': return begin(State::string, byte);
    default: break;
  }
  if (byte >= 0x20 && byte < 0x7F) {
    hold(byte);
    return finish(alt_key(byte));
  }
  // A control code or a character of its own after Esc: Esc was a key.
  reset();
  emit(Key::typed(escape_key), 1);
  add_byte(byte);
}

void TerminalKeyDecoder::continue_control_sequence(unsigned char byte) {
  const bool first = held_length_ == 2;
  if (first && byte == '[') return begin(State::linux_function_key, byte);
  if (first && byte == 'M') {
    hold(byte);
    // A mouse report in its first form: three bytes follow, of any value.
    state_ = State::mouse_report;
    mouse_bytes_left_ = 3;
    return;
  }
  if (is_parameter_byte(byte)) return hold(byte);
  if (!is_final_byte(byte)) return give_up_before(byte);
  hold(byte);
  finish(control_sequence_key());
}

void TerminalKeyDecoder::continue_single_shift(unsigned char byte) {
  // Digits and semicolons first: some terminals put the modifiers there.
  if (byte >= 0x30 && byte <= 0x3F) return hold(byte);
  if (!is_final_byte(byte) && byte != ' ') return give_up_before(byte);
  hold(byte);
  finish(single_shift_key());
}

void TerminalKeyDecoder::continue_string(unsigned char byte) {
  if (byte == escape_byte) {
    state_ = State::string_escape;
    return;
  }
  hold(byte);
  if (byte == bell_byte) finish(std::nullopt);
}

void TerminalKeyDecoder::after_string_escape(unsigned char byte) {
  if (byte == '\\') {
    hold(escape_byte);
    hold(byte);
    return finish(std::nullopt);
  }
  // The text ended without its terminator; the Esc begins something new.
  finish(std::nullopt);
  begin(State::escape, escape_byte);
  after_escape(byte);
}

void TerminalKeyDecoder::time_out() {
  switch (state_) {
    case State::ground: return;
    case State::character: {
      const std::size_t bytes = held_length_;
      reset();
      for (std::size_t i = 0; i < bytes; ++i) emit(Key::typed(replacement_character), 1);
      return;
    }
    case State::escape: return finish(Key::typed(escape_key));
    case State::string_escape: hold(escape_byte); return finish(std::nullopt);
    case State::terminal_sequence: {
      if (const auto key = terminal_sequence(held_)) return finish(key);
      read_again_by_common_forms(held_);
      return time_out();
    }
    default:
      // Esc and the one character that would have begun a sequence, typed
      // together: that character with Alt.
      if (held_length_ == 2) return finish(alt_key(static_cast<unsigned char>(held_[1])));
      return finish(std::nullopt);
  }
}

// Holds the byte that begins a character or a sequence, or the next part of one.
void TerminalKeyDecoder::begin(State state, unsigned char byte) {
  hold(byte);
  state_ = state;
}

void TerminalKeyDecoder::hold(unsigned char byte) {
  if (held_.size() < longest_kept_sequence) held_ += static_cast<char>(byte);
  ++held_length_;
}

void TerminalKeyDecoder::reset() {
  state_ = State::ground;
  held_.clear();
  held_length_ = 0;
  common_forms_only_ = false;
}

bool TerminalKeyDecoder::in_escape_sequence() const {
  return state_ == State::escape || state_ == State::control_sequence || state_ == State::single_shift ||
         state_ == State::linux_function_key || state_ == State::terminal_sequence;
}

// The terminal's own sequences come first, even where they break the common
// forms (a VT52's Esc A is Up, not Alt-A): bytes that begin one are followed
// to its end. Gives false when the byte is for the common forms to read.
bool TerminalKeyDecoder::follow_terminal_sequence(unsigned char byte) {
  std::string bytes = held_;
  bytes += static_cast<char>(byte);
  const bool begins_longer = terminal_sequence_starts_.contains(bytes);
  if (const auto key = terminal_sequence(bytes); key && !begins_longer) {
    hold(byte);
    finish(key);
    return true;
  }
  if (begins_longer) {
    hold(byte);
    state_ = State::terminal_sequence;
    return true;
  }
  if (state_ != State::terminal_sequence) return false;
  read_again_by_common_forms(bytes);
  return true;
}

// Bytes that began one of the terminal's own sequences but did not go on as
// it does are read again, from their start, by the common forms alone.
void TerminalKeyDecoder::read_again_by_common_forms(std::string bytes) {
  reset();
  common_forms_only_ = true;
  for (char byte : bytes) add_byte(static_cast<unsigned char>(byte));
}

void TerminalKeyDecoder::finish(std::optional<Key> key) {
  emit(key, held_length_);
  reset();
}

void TerminalKeyDecoder::give_up_before(unsigned char byte) {
  finish(std::nullopt);
  add_byte(byte);
}

void TerminalKeyDecoder::emit(std::optional<Key> key, std::size_t length) {
  decoded_.push_back({key, length});
}

std::optional<Key> TerminalKeyDecoder::terminal_sequence(std::string_view bytes) const {
  const auto found = terminal_sequences_.find(bytes);
  if (found == terminal_sequences_.end()) return std::nullopt;
  return found->second;
}

// Esc [, parameters, a final byte.
std::optional<Key> TerminalKeyDecoder::control_sequence_key() const {
  if (held_length_ > held_.size()) return std::nullopt;
  const char final = held_.back();
  const auto numbers = parameter_numbers(std::string_view(held_).substr(2, held_.size() - 3));
  if (!numbers) return std::nullopt;
  const int first = numbers->front();
  switch (final) {
    case 'Z': return extended(scan_code::shift_tab);
    // F1 to F4 with Shift, Alt, Ctrl or Meta, as xterm sends them: Esc [ 1
    // ; m P, m one more than the modifiers' bits. Anything else ending in R
    // is a cursor report (Esc [ row ; column R), which on row 1 at columns
    // 2 to 16 cannot be told from a key.
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      if (first == 1 && numbers->size() == 2 && is_xterm_modifier(numbers->back()))
        return function_key(final - 'P' + 1);
      return std::nullopt;
    case '~':
    case '^':
    case '@': return numbered_key(first);
    default: return cursor_key(final);
  }
}

// Esc O, perhaps modifiers, a final byte.
std::optional<Key> TerminalKeyDecoder::single_shift_key() const {
  if (held_length_ > held_.size()) return std::nullopt;
  const char final = held_.back();
  if (!parameter_numbers(std::string_view(held_).substr(2, held_.size() - 3))) return std::nullopt;
  if (final >= 'P' && final <= 'S') return function_key(final - 'P' + 1);
  if (const auto key = cursor_key(final)) return key;
  return keypad_key(final);
}

}  // namespace hollowmere
