#include "console/pc_glyphs.h"

#include <array>

namespace hollowmere {

namespace {

// clang-format off
// Code page 437's glyphs for the codes 0 to 31 (0 draws as a blank).
constexpr std::array<char32_t, 32> control_glyphs = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
};
// clang-format on
constexpr char32_t delete_glyph = U'\u2302';

}  // namespace

char32_t pc_glyph(char32_t character) {
  if (character < control_glyphs.size()) return control_glyphs[character];
  if (character == 127) return delete_glyph;
  return character;
}

}  // namespace hollowmere
