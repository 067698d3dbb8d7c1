#include "frontends/terminal/cell_glyphs.h"

#include <cwchar>

#include "console/pc_glyphs.h"

namespace hollowmere {

wchar_t glyph_for(char32_t character, bool utf8_locale) {
  const bool control = character < 32 || character == 127;
  if (control) return utf8_locale ? static_cast<wchar_t>(pc_glyph(character)) : L'?';
  if (character < 127) return static_cast<wchar_t>(character);
  const auto wide = static_cast<wchar_t>(character);
  return wcwidth(wide) == 1 ? wide : L'?';
}

}  // namespace hollowmere
