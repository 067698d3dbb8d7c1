// How a cell's character is drawn: the decision every front end and picture
// takes from the console, at both ends of each range it treats alike.
#include "console/pc_glyphs.h"

#include <gtest/gtest.h>

namespace hollowmere {
namespace {

bool shows_only_ascii(char32_t character) { return character >= 32 && character < 127; }
bool shows_no_symbol_for_null(char32_t character) { return character != U'\u2400'; }

TEST(DrawnCharacterTest, ControlCodesAsThePcDrewThemAndC1ControlsAsTheReplacement) {
  // clang-format off
  const struct {
    char32_t character;
    char32_t drawn;
  } cases[] = {
      {0,    U'\u2400'}, {1,    U'\u263A'}, {8,    U'\u25D8'}, {27,   U'\u2190'}, {31,  U'\u25BC'},
      {32,   U' '},      {126,  U'~'},      {127,  U'\u2302'},
      {0x80, U'\uFFFD'}, {0x9B, U'\uFFFD'}, {0x9F, U'\uFFFD'}, {0xA0, U'\u00A0'},
      {U'\u00E9', U'\u00E9'}, {U'\uFFFD', U'\uFFFD'}, {U'\U0001F47B', U'\U0001F47B'},
  };
  // clang-format on
  for (const auto& c : cases)
    EXPECT_EQ(drawn_character(c.character), c.drawn)
        << "U+" << std::hex << static_cast<unsigned>(c.character);
}

TEST(DrawnCharacterTest, WhatAnOutputCannotShowIsTheReplacementOrAQuestionMark) {
  EXPECT_EQ(drawn_character(U'\u00E9', shows_only_ascii), U'?');
  EXPECT_EQ(drawn_character(27, shows_only_ascii), U'?') << "its glyph cannot be shown either";
  EXPECT_EQ(drawn_character(0x9F, shows_only_ascii), U'?');
  EXPECT_EQ(drawn_character(U'a', shows_only_ascii), U'a');
  EXPECT_EQ(drawn_character(0, shows_no_symbol_for_null), U'\uFFFD');
  EXPECT_EQ(drawn_character(1, shows_no_symbol_for_null), U'\u263A');
}

}  // namespace
}  // namespace hollowmere
