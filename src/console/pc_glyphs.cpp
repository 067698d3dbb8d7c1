/*
 * Picks what to draw for a cell's character: the table's entry for 0 to 31, one glyph for 127, the
 * replacement character for 128 to 159, and otherwise the character itself. The caller's test of
 * its output then accepts that choice or sends it to a fallback.
 */
#include "console/pc_glyphs.h"

#include <array>

#include "console/utf8.h"

namespace hollowmere {

namespace {

// clang-format off
// Code page 437's glyphs for the codes 1 to 31, and the symbol for a null.
constexpr std::array<char32_t, 32> control_glyphs = {
    U'\u2400', U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
};
// clang-format on
constexpr char32_t delete_glyph = U'\u2302';

bool is_c1_control(char32_t character) { return character >= 0x80 && character <= 0x9F; }

}  // namespace

char32_t drawn_character(char32_t character, ShowsInOneCell shows) {
  char32_t drawn = character;
  if (character < control_glyphs.size()) {
    drawn = control_glyphs[character];
  } else if (character == 127) {
    drawn = delete_glyph;
  } else if (is_c1_control(character)) {
    drawn = replacement_character;
  }
  // The test sees the glyph, not the code typed: for 27 it is asked about U+2190.
  if (shows(drawn)) return drawn;
  return shows(replacement_character) ? replacement_character : U'?';
}

}  // namespace hollowmere
