// libFuzzer target: arbitrary bytes as they come from outside, in pieces cut
// wherever the input says:
// - through the plain mode's key decoder, which must give the keys a whole
//   text's decoding gives, however the bytes are cut;
// - as the input of a whole game in plain mode, whose log must be valid
//   UTF-8 with no control byte but the line feed, and no line longer than
//   a prompt and the 255 characters of a command;
// - through the terminal's key decoder in both encodings, which must
//   account for every byte exactly once (a key or a sequence dropped), give
//   each key what its own bytes say, and wait for nothing once the escape
//   delay has ended.
// A broken invariant aborts, which the fuzzer reports as a crash.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "console/utf8.h"
#include "frontends/plain/plain_front_end.h"
#include "frontends/plain/plain_key_decoder.h"
#include "frontends/terminal_keys/terminal_key_decoder.h"
#include "game/turn_loop/run_game.h"
#include "invariant.h"

namespace hollowmere::fuzz {

namespace {

constexpr char escape = 0x1B;

// Where the input is cut into the pieces that reads would give, and after
// which pieces the escape delay runs out: drawn from the input itself, so
// that a failure replays.
struct Piece {
  std::string_view bytes;
  bool then_times_out;
};

std::vector<Piece> pieces_of(std::string_view bytes) {
  std::minstd_rand draw(static_cast<std::uint_fast32_t>(std::hash<std::string_view>{}(bytes)));
  std::vector<Piece> pieces;
  while (!bytes.empty()) {
    const std::size_t length = std::min<std::size_t>(bytes.size(), 1 + draw() % 24);
    pieces.push_back({bytes.substr(0, length), draw() % 4 == 0});
    bytes.remove_prefix(length);
  }
  return pieces;
}

// The plain mode's rule, stated for a whole text: each character one key,
// each line end (LF, CR, or CR LF) one Enter.
std::vector<Key> plain_keys_of_whole_text(std::string_view bytes) {
  std::vector<Key> keys;
  char32_t previous = 0;
  for (char32_t character : decode_utf8(bytes)) {
    const bool line_feed_after_return = character == '\n' && previous == '\r';
    previous = character;
    if (line_feed_after_return) continue;
    keys.push_back(Key::typed(character == '\n' || character == '\r' ? enter_key : character));
  }
  return keys;
}

void check_plain_key_decoder(std::string_view bytes) {
  PlainKeyDecoder decoder;
  std::vector<Key> keys;
  for (const Piece& piece : pieces_of(bytes)) {
    decoder.add_bytes(piece.bytes);
    while (const auto key = decoder.next_key()) keys.push_back(*key);
  }
  decoder.end_of_input();
  while (const auto key = decoder.next_key()) keys.push_back(*key);
  require(keys == plain_keys_of_whole_text(bytes), "plain keys in pieces are those of the whole text");
}

int file_in_memory(std::string_view bytes) {
  const int file = memfd_create("hollowmere-fuzz", 0);
  require(file >= 0, "a file in memory");
  require(write(file, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()), "the file written");
  lseek(file, 0, SEEK_SET);
  return file;
}

std::string contents(int file) {
  std::string text(static_cast<std::size_t>(lseek(file, 0, SEEK_END)), '\0');
  require(pread(file, text.data(), text.size(), 0) == static_cast<ssize_t>(text.size()), "the log read");
  return text;
}

void check_plain_session(std::string_view bytes) {
  const int input = file_in_memory(bytes);
  const int output = file_in_memory({});
  {
    PlainFrontEnd plain(input, output, true);
    play(plain);
    require(!plain.failure(), "a session in memory does not fail");
  }
  const std::string log = contents(output);
  close(input);
  close(output);
  require(is_valid_utf8(log), "the log is valid UTF-8");
  std::size_t line_length = 0;
  for (char32_t character : decode_utf8(log)) {
    require(character >= 32 || character == '\n', "no control byte in the log but the line feed");
    require(character != 127 && !(character >= 0x80 && character <= 0x9F), "no DEL or C1 control in the log");
    line_length = character == '\n' ? 0 : line_length + 1;
    require(line_length <= 2 + TextConsole::longest_line, "no line longer than a prompt and a command");
  }
}

// A terminal's own sequences that break the common forms, as terminfo has
// them: a VT52's Up and keypad, the Linux console's F1 and Shift-Tab.
const std::vector<KeySequence> terminal_sequences = {
    {"\033A", Key::extended(scan_code::up)},   {"\033?p", Key::typed(U'0')},
    {"\033[[A", Key::extended(scan_code::f1)}, {"\033\t", Key::extended(scan_code::shift_tab)},
    {"\033OM", Key::typed(enter_key)},
};

// What a byte that is a whole key stands for.
char32_t ordinary_character(unsigned char byte) {
  if (byte == '\r' || byte == '\n') return enter_key;
  if (byte == 0x7F || byte == 0x08) return backspace_key;
  return byte;
}

// The decoded key is what its own bytes say.
void check_decoded(std::string_view own, const DecodedBytes& decoded, TerminalKeyDecoder::Encoding encoding) {
  const bool from_escape = own.front() == escape;
  if (!decoded.key || decoded.key->is_extended()) {
    require(from_escape, "only an escape sequence is dropped or an extended key");
    return;
  }
  const char32_t character = decoded.key->character();
  require(character <= 0x10FFFF && !(character >= 0xD800 && character <= 0xDFFF),
          "a key is a Unicode scalar");
  if (from_escape) {
    require(own.size() > 1 || character == escape_key, "Esc alone is the Esc key");
    return;
  }
  const Utf8Character first = *first_utf8_character(own, false);
  require(first.length == own.size(), "a typed key takes one character's bytes");
  const auto byte = static_cast<unsigned char>(own.front());
  const bool shown = byte < 0x80 || encoding == TerminalKeyDecoder::Encoding::utf8;
  const char32_t expected = byte < 0x80 ? ordinary_character(byte)
                            : shown     ? first.code
                                        : replacement_character;
  require(character == expected, "a typed key is its character");
}

std::vector<Key> check_terminal_key_decoder(std::string_view bytes, TerminalKeyDecoder::Encoding encoding,
                                            bool with_time_outs) {
  TerminalKeyDecoder decoder(encoding, terminal_sequences);
  std::vector<Key> keys;
  std::size_t accounted = 0;
  const auto take = [&] {
    while (const auto decoded = decoder.next()) {
      require(decoded->length >= 1 && accounted + decoded->length <= bytes.size(), "no byte invented");
      check_decoded(bytes.substr(accounted, decoded->length), *decoded, encoding);
      accounted += decoded->length;
      if (decoded->key) keys.push_back(*decoded->key);
    }
  };
  for (const Piece& piece : pieces_of(bytes)) {
    decoder.add_bytes(piece.bytes);
    if (with_time_outs && piece.then_times_out) decoder.time_out();
    take();
  }
  decoder.time_out();
  take();
  require(accounted == bytes.size(), "no byte lost");
  require(!decoder.waits_for_more(), "nothing waits once the delay has ended");
  return keys;
}

void check_terminal_key_decoder(std::string_view bytes) {
  for (const auto encoding : {TerminalKeyDecoder::Encoding::utf8, TerminalKeyDecoder::Encoding::ascii}) {
    check_terminal_key_decoder(bytes, encoding, true);
    // Without the delay running out in between, reads cut anywhere give
    // what one read of everything gives.
    TerminalKeyDecoder whole(encoding, terminal_sequences);
    whole.add_bytes(bytes);
    whole.time_out();
    std::vector<Key> keys;
    while (const auto decoded = whole.next())
      if (decoded->key) keys.push_back(*decoded->key);
    require(check_terminal_key_decoder(bytes, encoding, false) == keys,
            "terminal keys however the reads cut");
  }
}

}  // namespace

}  // namespace hollowmere::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace hollowmere::fuzz;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  check_plain_key_decoder(bytes);
  check_plain_session(bytes);
  check_terminal_key_decoder(bytes);
  return 0;
}
