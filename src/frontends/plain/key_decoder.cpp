#include "frontends/plain/key_decoder.h"

#include <cstddef>

#include "console/utf8.h"

namespace hollowmere {

namespace {

constexpr char32_t line_feed = 10;
constexpr char32_t carriage_return = 13;

bool is_continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// Whether more bytes could still make the start of `bytes` a valid character:
// it is shorter than its first byte promises and nothing so far rules it out.
bool may_be_completed(std::string_view bytes) {
  const auto length = static_cast<std::size_t>(utf8_sequence_length(static_cast<unsigned char>(bytes[0])));
  if (length <= bytes.size()) return false;
  for (std::size_t i = 1; i < bytes.size(); ++i)
    if (!is_continuation(bytes[i])) return false;
  return true;
}

}  // namespace

void KeyDecoder::add_bytes(std::string_view bytes) {
  unfinished_ += bytes;
  decode_complete_characters();
}

void KeyDecoder::end_of_input() {
  ended_ = true;
  decode_complete_characters();
}

std::optional<Key> KeyDecoder::next_key() {
  if (keys_.empty()) return std::nullopt;
  const Key oldest = keys_.front();
  keys_.pop_front();
  return oldest;
}

void KeyDecoder::decode_complete_characters() {
  std::string_view rest = unfinished_;
  while (!rest.empty() && (ended_ || !may_be_completed(rest))) {
    // The same decoding as for a whole text: a malformed character gives up
    // only its first byte, and the bytes after it are read again.
    const auto length = static_cast<std::size_t>(utf8_sequence_length(static_cast<unsigned char>(rest[0])));
    const std::u32string decoded = decode_utf8(rest.substr(0, length == 0 ? 1 : length));
    const bool whole_character = length > 0 && length <= rest.size() && decoded.size() == 1;
    add_character(decoded.front());
    rest.remove_prefix(whole_character ? length : 1);
  }
  unfinished_.erase(0, unfinished_.size() - rest.size());
}

void KeyDecoder::add_character(char32_t character) {
  const bool second_half_of_crlf = character == line_feed && after_carriage_return_;
  after_carriage_return_ = character == carriage_return;
  if (second_half_of_crlf) return;
  keys_.push_back(Key::typed(character == line_feed ? enter_key : character));
}

}  // namespace hollowmere
