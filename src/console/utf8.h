#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace hollowmere {

// Stands in for every byte that is not part of a valid UTF-8 character.
inline constexpr char32_t replacement_character = U'\uFFFD';

// Each valid UTF-8 character becomes one code point; each byte that is not
// part of one becomes a replacement character of its own.
std::u32string decode_utf8(std::string_view text);

void append_utf8(std::string& out, char32_t character);
std::string encode_utf8(std::u32string_view text);

// Whether every byte of the text belongs to a valid UTF-8 character.
bool is_valid_utf8(std::string_view text);

// The character at the start of a text, and the bytes it takes.
struct Utf8Character {
  char32_t code;
  std::size_t length;
};

// The first character of `bytes` (which are not empty), as decode_utf8
// reads it: a valid character, or a replacement character for its first
// byte alone. With more_may_follow, bytes that more bytes could still make
// a valid character give nothing yet.
std::optional<Utf8Character> first_utf8_character(std::string_view bytes, bool more_may_follow);

}  // namespace hollowmere
