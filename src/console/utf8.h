#pragma once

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

// How many bytes the character that starts with this byte takes: 1 to 4, or
// 0 for a byte that cannot start one.
int utf8_sequence_length(unsigned char first_byte);

}  // namespace hollowmere
