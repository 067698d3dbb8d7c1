/*
 * Chooses the wide character for a cell by giving drawn_character a width test that follows the
 * current locale.
 */
#include "frontends/terminal/cell_glyphs.h"

#include <cwchar>

#include "console/pc_glyphs.h"

namespace hollowmere {

namespace {

bool takes_one_column(char32_t character) { return wcwidth(static_cast<wchar_t>(character)) == 1; }

}  // namespace

wchar_t glyph_for(char32_t character) {
  return static_cast<wchar_t>(drawn_character(character, takes_one_column));
}

}  // namespace hollowmere
