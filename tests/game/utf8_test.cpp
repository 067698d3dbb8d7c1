// Text from outside: every valid character one code point, every stray byte
// one replacement character of its own.
#include "console/utf8.h"

#include <gtest/gtest.h>

namespace hollowmere {
namespace {

TEST(Utf8Test, DecodesEachValidCharacterAndReplacesEachStrayByte) {
  const struct {
    std::string_view bytes;
    std::u32string characters;
  } cases[] = {
      {"plain", U"plain"},
      {"caf\xC3\xA9 \xE2\x86\x90 \xF0\x9F\x91\xBB", U"caf\u00E9 \u2190 \U0001F47B"},
      {"\xEF\xBF\xBD", U"\uFFFD"},                        // a real replacement character is one
      {"a\x80z", U"a\uFFFDz"},                            // a lone continuation byte
      {"\xC3(", U"\uFFFD("},                              // a character cut short
      {"\xE2\x86", U"\uFFFD\uFFFD"},                      // cut short at the end
      {"\xC0\xAF", U"\uFFFD\uFFFD"},                      // an overlong form
      {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},            // a surrogate
      {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond Unicode
      {"\xFF", U"\uFFFD"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decode_utf8(c.bytes), c.characters) << ::testing::PrintToString(std::string(c.bytes));
  }
}

TEST(Utf8Test, EncodingRoundTrips) {
  const std::u32string text = U"x\u00E9\u2190\U0001F47B\u263A";
  EXPECT_EQ(decode_utf8(encode_utf8(text)), text);
}

}  // namespace
}  // namespace hollowmere
