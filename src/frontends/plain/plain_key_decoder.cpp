#include "frontends/plain/plain_key_decoder.h"

#include "console/utf8.h"

namespace hollowmere {

namespace {

constexpr char32_t line_feed = 10;
constexpr char32_t carriage_return = 13;

}  // namespace

void PlainKeyDecoder::add_bytes(std::string_view bytes) {
  unfinished_ += bytes;
  decode_complete_characters();
}

void PlainKeyDecoder::end_of_input() {
  ended_ = true;
  decode_complete_characters();
}

std::optional<Key> PlainKeyDecoder::next_key() {
  if (keys_.empty()) return std::nullopt;
  const Key oldest = keys_.front();
  keys_.pop_front();
  return oldest;
}

void PlainKeyDecoder::decode_complete_characters() {
  std::string_view rest = unfinished_;
  // The same decoding as for a whole text: a malformed character gives up
  // only its first byte, and the bytes after it are read again.
  while (!rest.empty()) {
    const auto character = first_utf8_character(rest, !ended_);
    if (!character) break;
    add_character(character->code);
    rest.remove_prefix(character->length);
  }
  unfinished_.erase(0, unfinished_.size() - rest.size());
}

void PlainKeyDecoder::add_character(char32_t character) {
  const bool second_half_of_crlf = character == line_feed && after_carriage_return_;
  after_carriage_return_ = character == carriage_return;
  if (second_half_of_crlf) return;
  keys_.push_back(Key::typed(character == line_feed ? enter_key : character));
}

}  // namespace hollowmere
