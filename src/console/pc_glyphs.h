#pragma once

namespace hollowmere {

// How the PC's character set draws a character: the control codes 0 to 31
// and 127, which a player can type into a line, as the pictures the PC
// showed for them (a smiley for 1, a left arrow for 27); every other
// character as itself. Front ends draw cells through this, so that no
// control code ever reaches a terminal or a page as a control.
char32_t pc_glyph(char32_t character);

}  // namespace hollowmere
