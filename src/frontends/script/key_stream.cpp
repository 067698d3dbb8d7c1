/*
 * Turns a byte string into bursts of keys; a key file is loaded whole and goes through the same
 * parser.
 */
#include "frontends/script/key_stream.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace hollowmere {

std::vector<ScriptFrontEnd::Burst> parse_key_stream(std::span<const std::byte> bytes) {
  constexpr std::byte end_of_burst{0x0A};
  constexpr std::byte extended_prefix{0x00};
  // One burst exists from the start, so back() is valid before any line feed: empty input gives
  // one empty burst, and "a\n" gives two, the second empty.
  std::vector<ScriptFrontEnd::Burst> bursts(1);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == end_of_burst) {
      bursts.emplace_back();
    } else if (bytes[i] == extended_prefix) {
      // Taking the second byte here makes 00 0A the extended key 0x0A, not the end of a burst.
      if (++i < bytes.size()) bursts.back().push_back(Key::extended(std::to_integer<std::uint8_t>(bytes[i])));
    } else {
      bursts.back().push_back(Key::typed(std::to_integer<char32_t>(bytes[i])));
    }
  }
  return bursts;
}

std::optional<std::vector<ScriptFrontEnd::Burst>> read_key_file(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  const std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  return parse_key_stream(std::as_bytes(std::span(bytes)));
}

}  // namespace hollowmere
