#include "console/utf8.h"

#include <algorithm>

namespace hollowmere {

namespace {

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// How many bytes the character that starts with this byte takes: 1 to 4, or
// 0 for a byte that cannot start one.
std::size_t sequence_length(unsigned char first_byte) {
  if (first_byte < 0x80) return 1;
  if (first_byte >= 0xC2 && first_byte <= 0xDF) return 2;
  if (first_byte >= 0xE0 && first_byte <= 0xEF) return 3;
  if (first_byte >= 0xF0 && first_byte <= 0xF4) return 4;
  return 0;
}

// Whether the byte after the first may follow it. The second byte alone
// rules out the overlong forms, the surrogates and what lies beyond Unicode,
// so that a character that can never be valid is known as soon as it can be.
bool may_be_second(unsigned char first, unsigned char second) {
  if (first == 0xE0) return second >= 0xA0 && second <= 0xBF;
  if (first == 0xED) return second >= 0x80 && second <= 0x9F;
  if (first == 0xF0) return second >= 0x90 && second <= 0xBF;
  if (first == 0xF4) return second >= 0x80 && second <= 0x8F;
  return is_continuation(second);
}

}  // namespace

std::optional<Utf8Character> first_utf8_character(std::string_view bytes, bool more_may_follow) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  const std::size_t length = sequence_length(byte(0));
  const Utf8Character stray{replacement_character, 1};
  if (length == 0) return stray;
  if (length == 1) return Utf8Character{byte(0), 1};
  const std::size_t present = std::min(length, bytes.size());
  for (std::size_t i = 1; i < present; ++i) {
    const bool fits = i == 1 ? may_be_second(byte(0), byte(1)) : is_continuation(byte(i));
    if (!fits) return stray;
  }
  if (present < length) return more_may_follow ? std::nullopt : std::optional(stray);
  char32_t code = byte(0) & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) code = (code << 6) | (byte(i) & 0x3F);
  return Utf8Character{code, length};
}

std::u32string decode_utf8(std::string_view text) {
  std::u32string decoded;
  decoded.reserve(text.size());
  while (!text.empty()) {
    // A malformed character gives up only its first byte; the rest are read again.
    const Utf8Character character = *first_utf8_character(text, false);
    decoded.push_back(character.code);
    text.remove_prefix(character.length);
  }
  return decoded;
}

bool is_valid_utf8(std::string_view text) {
  while (!text.empty()) {
    const Utf8Character character = *first_utf8_character(text, false);
    const bool stray = character.code == replacement_character && character.length == 1;
    if (stray) return false;
    text.remove_prefix(character.length);
  }
  return true;
}

void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string encode_utf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) append_utf8(out, c);
  return out;
}

}  // namespace hollowmere
