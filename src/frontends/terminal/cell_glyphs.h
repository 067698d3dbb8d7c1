#pragma once

namespace hollowmere {

// What a cell's character is drawn as. A control code sent raw would move
// the cursor or start an escape sequence, and a character of two columns or
// none would shift the rest of the row; the PC's own glyph (in a UTF-8
// locale) or '?' stands in for them, so every cell takes exactly one column.
wchar_t glyph_for(char32_t character, bool utf8_locale);

}  // namespace hollowmere
