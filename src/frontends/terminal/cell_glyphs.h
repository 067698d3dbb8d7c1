#pragma once

namespace hollowmere {

// What a cell's character is drawn as in this terminal (see
// drawn_character). A control code sent raw would move the cursor or start
// an escape sequence, and a character of two columns or none would shift the
// rest of the row, so every cell takes exactly one column of a character the
// terminal's locale can show.
wchar_t glyph_for(char32_t character);

}  // namespace hollowmere
