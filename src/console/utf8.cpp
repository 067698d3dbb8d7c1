#include "console/utf8.h"

#include <optional>

namespace hollowmere {

namespace {

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The code point of the well-formed character of `length` bytes at the start
// of `bytes`, or nothing if it is malformed, overlong, a surrogate or beyond
// Unicode.
std::optional<char32_t> decode_one(std::string_view bytes, int length) {
  const auto byte = [&](int i) { return static_cast<unsigned char>(bytes[i]); };
  if (length == 1) return byte(0);
  char32_t code = byte(0) & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    if (!is_continuation(byte(i))) return std::nullopt;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  if (code < smallest[length] || surrogate || code > 0x10FFFF) return std::nullopt;
  return code;
}

}  // namespace

int utf8_sequence_length(unsigned char first_byte) {
  if (first_byte < 0x80) return 1;
  if (first_byte >= 0xC2 && first_byte <= 0xDF) return 2;
  if (first_byte >= 0xE0 && first_byte <= 0xEF) return 3;
  if (first_byte >= 0xF0 && first_byte <= 0xF4) return 4;
  return 0;
}

std::u32string decode_utf8(std::string_view text) {
  std::u32string decoded;
  decoded.reserve(text.size());
  while (!text.empty()) {
    const int length = utf8_sequence_length(static_cast<unsigned char>(text[0]));
    std::optional<char32_t> code;
    if (length > 0 && static_cast<std::size_t>(length) <= text.size()) code = decode_one(text, length);
    // A malformed character gives up only its first byte; the rest are read again.
    decoded.push_back(code.value_or(replacement_character));
    text.remove_prefix(code ? static_cast<std::size_t>(length) : 1);
  }
  return decoded;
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
