/*
 * Checks how raw bytes become bursts of keys by comparing whole burst lists: a newline closes a
 * burst, and a zero byte turns the byte after it into an extended key.
 */
#include "frontends/script/key_stream.h"

#include <gtest/gtest.h>

#include <string_view>

namespace hollowmere {
namespace {

using Bursts = std::vector<ScriptFrontEnd::Burst>;

Bursts parsed(std::string_view bytes) { return parse_key_stream(std::as_bytes(std::span(bytes))); }

// The explicit lengths keep zero bytes that a plain literal would stop at. After a zero, 10 is a
// key and ends no burst; a lone final zero adds nothing.
TEST(KeyStream, ReadsBurstsKeysAndExtendedKeys) {
  // clang-format off
  const struct { std::string_view bytes; Bursts bursts; } cases[] = {
      {"",                    {{}}},
      {"n\r",                 {{Key::typed(U'n'), Key::typed(enter_key)}}},
      {" \nq\r",              {{Key::typed(U' ')}, {Key::typed(U'q'), Key::typed(enter_key)}}},
      {"\n\n",                {{}, {}, {}}},
      {std::string_view("\0H\0\n", 4), {{Key::extended(scan_code::up), Key::extended(10)}}},
      {std::string_view("a\0", 2), {{Key::typed(U'a')}}},
      {"\x08\t\x1b\xe9",      {{Key::typed(backspace_key), Key::typed(tab_key), Key::typed(escape_key), Key::typed(U'é')}}},
  };
  // clang-format on
  for (const auto& [bytes, bursts] : cases)
    EXPECT_EQ(parsed(bytes), bursts) << ::testing::PrintToString(bytes);
}

}  // namespace
}  // namespace hollowmere
