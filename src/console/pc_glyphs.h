#pragma once

namespace hollowmere {

// Whether an output can show a character in exactly one cell. A terminal
// knows this from its locale; a log, the page and the pictures show any.
using ShowsInOneCell = bool (*)(char32_t character);
inline bool shows_any_character(char32_t) { return true; }

// How a cell's character is drawn, wherever the screen is shown: in a
// terminal, in the plain-text log, on the page and in the pictures. No
// control code ever reaches an output as a control.
//  - The control codes 1 to 31 and 127, which a player can type into a line,
//    as the pictures the PC showed for them (a smiley for 1, a left arrow
//    for 27).
//  - 0, which the PC left blank, as the symbol for a null, so that a typed
//    zero does not pass for a blank.
//  - The C1 controls (128 to 159), which the PC never drew and some
//    terminals obey even in UTF-8, as the replacement character.
//  - Every other character as itself.
// What the output cannot show of that becomes the replacement character,
// or '?' where even that cannot be shown.
char32_t drawn_character(char32_t character, ShowsInOneCell shows = shows_any_character);

}  // namespace hollowmere
