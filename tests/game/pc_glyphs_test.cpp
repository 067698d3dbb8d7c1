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

// Code page 437's pictures for the control codes 1 to 31 and 127, laid out
// as the PC's reference tables give them. Their neighbours 0, 32, 126 and
// 128 are above.
TEST(DrawnCharacterTest, EveryControlCodeAsThePcsGlyph) {
  // clang-format off
  const struct {
    char32_t code;
    char32_t glyph;
  } pc_glyphs[] = {
      {1, U'\u263A'}, {9,  U'\u25CB'}, {17, U'\u25C4'}, {25,  U'\u2193'},
      {2, U'\u263B'}, {10, U'\u25D9'}, {18, U'\u2195'}, {26,  U'\u2192'},
      {3, U'\u2665'}, {11, U'\u2642'}, {19, U'\u203C'}, {27,  U'\u2190'},
      {4, U'\u2666'}, {12, U'\u2640'}, {20, U'\u00B6'}, {28,  U'\u221F'},
      {5, U'\u2663'}, {13, U'\u266A'}, {21, U'\u00A7'}, {29,  U'\u2194'},
      {6, U'\u2660'}, {14, U'\u266B'}, {22, U'\u25AC'}, {30,  U'\u25B2'},
      {7, U'\u2022'}, {15, U'\u263C'}, {23, U'\u21A8'}, {31,  U'\u25BC'},
      {8, U'\u25D8'}, {16, U'\u25BA'}, {24, U'\u2191'}, {127, U'\u2302'},
  };
  // clang-format on
  for (const auto& c : pc_glyphs)
    EXPECT_EQ(drawn_character(c.code), c.glyph) << "code " << static_cast<unsigned>(c.code);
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
