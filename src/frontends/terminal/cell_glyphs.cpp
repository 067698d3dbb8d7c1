#include "frontends/terminal/cell_glyphs.h"

#include <cwchar>

namespace hollowmere {

namespace {

// The glyphs of the PC's character set for the codes 0 to 31.
// clang-format off
constexpr wchar_t pc_control_glyphs[32] = {
    L' ',    L'\u263A', L'\u263B', L'\u2665', L'\u2666', L'\u2663', L'\u2660', L'\u2022',
    L'\u25D8', L'\u25CB', L'\u25D9', L'\u2642', L'\u2640', L'\u266A', L'\u266B', L'\u263C',
    L'\u25BA', L'\u25C4', L'\u2195', L'\u203C', L'\u00B6', L'\u00A7', L'\u25AC', L'\u21A8',
    L'\u2191', L'\u2193', L'\u2192', L'\u2190', L'\u221F', L'\u2194', L'\u25B2', L'\u25BC',
};
// clang-format on
constexpr wchar_t pc_delete_glyph = L'\u2302';

}  // namespace

wchar_t glyph_for(char32_t character, bool utf8_locale) {
  if (character < 32) return utf8_locale ? pc_control_glyphs[character] : L'?';
  if (character == 127) return utf8_locale ? pc_delete_glyph : L'?';
  if (character < 127) return static_cast<wchar_t>(character);
  const auto wide = static_cast<wchar_t>(character);
  return wcwidth(wide) == 1 ? wide : L'?';
}

}  // namespace hollowmere
